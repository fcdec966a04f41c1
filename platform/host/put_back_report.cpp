#include "platform/host/put_back_report.h"

#include "app/ResourceManager.h"
#include "base/utf.h"
#include "notus/platform/ownerdrawWin32/app.h"
#include "platform/host/host_common.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>

namespace host {

namespace {

constexpr int kPutBack = 452;
constexpr int kMissingPutBack = 453;
constexpr std::wstring_view kFileMark = L"%1";
constexpr std::wstring_view kKeptMark = L"%2";
constexpr const wchar_t* kEnglishPutBack =
    L"%1 was found changed and has been put back from its copy. What it held is kept in %2.";
constexpr const wchar_t* kEnglishMissingPutBack = L"%1 was missing and has been put back from its copy.";
constexpr int kFileGoneOnFrom = 455;
constexpr const wchar_t* kEnglishFileGoneOnFrom =
    L"%1 and its copy held different saves. The game goes on from the file, the newer one; what the copy held is "
    L"kept in %2.";

struct Collected {
  std::mutex mutex;
  std::vector<KeptFilePutBack> notices;
};

Collected& Waiting() {
  static auto* collected = new Collected;  // reporters may outlive static objects
  return *collected;
}

// A translation that lost a mark would hide a path: English then.
std::wstring Paragraph(const KeptFilePutBack& notice) {
  const bool kept = !notice.keptAsidePath.empty();
  const bool fromFile = notice.goneOnFrom == KeptFilePutBack::From::file;
  const int id = fromFile ? kFileGoneOnFrom : kept ? kPutBack : kMissingPutBack;
  const wchar_t* english = fromFile ? kEnglishFileGoneOnFrom : kept ? kEnglishPutBack : kEnglishMissingPutBack;
  std::wstring text = ResourceManager::GetStringOr(id, english);
  if (text.find(kFileMark) == std::wstring::npos || (kept && text.find(kKeptMark) == std::wstring::npos))
    text = english;
  // The kept path first: the file's path could hold "%2".
  if (kept)
    text.replace(text.find(kKeptMark), kKeptMark.size(), utf8_to_wide(notice.keptAsidePath, utf_errors::lenient));
  return text.replace(text.find(kFileMark), kFileMark.size(), utf8_to_wide(notice.path, utf_errors::lenient));
}

bool g_showing = false;

}  // namespace

std::wstring PutBackText(const std::vector<KeptFilePutBack>& notices) {
  std::wstring text;
  for (const KeptFilePutBack& notice : notices) {
    if (!text.empty()) text += L"\n\n";
    text += Paragraph(notice);
  }
  return text;
}

void InstallPutBackReporter() {
  {
    std::lock_guard lock(Waiting().mutex);
    Waiting().notices.clear();
  }
  SetKeptFilePutBackReporter([](const KeptFilePutBack& notice) {
    Collected& waiting = Waiting();
    std::lock_guard lock(waiting.mutex);
    const bool told = std::any_of(waiting.notices.begin(), waiting.notices.end(), [&](const KeptFilePutBack& other) {
      return other.path == notice.path && other.keptAsidePath == notice.keptAsidePath &&
             other.goneOnFrom == notice.goneOnFrom;
    });
    if (!told) waiting.notices.push_back(notice);
  });
}

void ShowPutBackNotices() {
  if (g_showing) return;
  std::vector<KeptFilePutBack> notices;
  {
    // The paint timer calls in every few milliseconds: with nothing waiting
    // it costs a lock and nothing else.
    std::lock_guard lock(Waiting().mutex);
    if (Waiting().notices.empty()) return;
    // Start-up reads the files before it knows the player's language; the
    // texts of one are loaded from then on.
    if (ResourceManager::GetStringOr(kPutBack, L"").empty()) return;
    notices.swap(Waiting().notices);
  }
  g_showing = true;
  const HWND main = notus::impl::details::app::instance().main_window();
  MessageBoxW(IsWindow(main) ? main : nullptr, PutBackText(notices).c_str(), message_caption, MB_OK | MB_ICONWARNING);
  g_showing = false;
}

}  // namespace host
