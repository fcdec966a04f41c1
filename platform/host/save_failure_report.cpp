#include "platform/host/save_failure_report.h"

#include "app/ResourceManager.h"
#include "base/KeptFile.h"
#include "base/SmallFile.h"
#include "base/utf.h"
#include "notus/platform/ownerdrawWin32/app.h"
#include "platform/host/host_common.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace host {

namespace {

constexpr int kSaveFailed = 451;
// Where the folder goes in the text.
constexpr std::wstring_view kFolderMark = L"%1";
constexpr const wchar_t* kEnglish = L"Tavlin could not save its files in %1.";
constexpr int kFailedSaveMayComeBack = 454;
constexpr const wchar_t* kEnglishMayComeBack =
    L"The save that failed could not be taken back either: the next start may go on from it.";

}  // namespace

std::wstring SaveFailureText(const std::string& folderBytes, bool mayComeBack) {
  std::wstring text = ResourceManager::GetStringOr(kSaveFailed, kEnglish);
  std::size_t mark = text.find(kFolderMark);
  // A translation that lost the mark would hide where the files are.
  if (mark == std::wstring::npos) {
    text = kEnglish;
    mark = text.find(kFolderMark);
  }
  text.replace(mark, kFolderMark.size(), utf8_to_wide(folderBytes, utf_errors::lenient));
  if (mayComeBack) text += L" " + ResourceManager::GetStringOr(kFailedSaveMayComeBack, kEnglishMayComeBack);
  return text;
}

std::function<void(const std::string& folderBytes)> MakeSaveFailureReporter() {
  // Shared by every copy of the function, and set before the box shows: the
  // box's own message loop may run a save that fails again.  What was told:
  // nothing, the failure, or the failure and that it may come back; a later
  // failure that has more to tell shows a box again, once.
  enum Told { nothing, failed, mayComeBack };
  auto told = std::make_shared<std::atomic<int>>(nothing);
  return [told](const std::string& folderBytes) {
    const bool comesBack = KeptFileFailedSaveMayComeBack();
    const int tell = comesBack ? mayComeBack : failed;
    int before = told->load();
    do {
      if (before >= tell) return;
    } while (!told->compare_exchange_weak(before, tell));
    const HWND main = notus::impl::details::app::instance().main_window();
    MessageBoxW(IsWindow(main) ? main : nullptr, SaveFailureText(folderBytes, comesBack).c_str(), message_caption,
                MB_OK | MB_ICONWARNING);
  };
}

void InstallSaveFailureReporter() { SetReplaceFailureReporter(MakeSaveFailureReporter()); }

}  // namespace host
