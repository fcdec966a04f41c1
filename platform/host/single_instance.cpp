/*
 * Keys the single-instance lock to the resolved settings folder, raises a running copy's window
 * when one is found, and drives the timer tick that paints, answers raise requests and shows
 * put-back notices.
 */
#include "platform/host/single_instance.h"

#include "platform/host/put_back_report.h"

#include "app/Paths.h"
#include "base/PathBytes.h"
#include "notus/platform/ownerdrawWin32/paint_timer.h"
#include "winapi/device.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace host {

std::wstring InstanceScope() {
  const std::wstring folder = MakeSettingsDirectory();
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(NativePath(folder), error);
  // If resolving fails or yields nothing, the unresolved folder string serves as the scope.
  if (error || resolved.empty()) return folder;
  std::wstring scope = PathFromBytes(resolved.native());
  // Adds a '/' only when missing, so every resolved scope ends in one.
  if (scope.back() != L'/') scope += L'/';
  return scope;
}

void ScopeInstanceToSettingsFolder() { winapi::device::SetInstanceScope(InstanceScope()); }

bool RaisedRunningInstance(const wchar_t* window_class, const wchar_t* title) {
  const HWND running = FindWindowW(window_class, title);
  if (running == nullptr) return false;
  // The low bit set on the handle brings the running window's owned windows forward with it.
  SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(running) | 1));
  return true;
}

void CALLBACK PaintAndAnswerLaterStarts(HWND window, UINT message, UINT_PTR id, DWORD time) {
  notus::impl::details::PaintTimerProc(window, message, id, time);
  winapi::device::AnswerRaiseRequests();
  ShowPutBackNotices();
}

}  // namespace host
