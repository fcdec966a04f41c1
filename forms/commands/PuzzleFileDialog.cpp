#include "forms/commands/PuzzleFileDialog.h"

#include <cerrno>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "app/ResourceManager.h"
#include "forms/dialogs/OkDialog.h"
#include "notus/platform/ownerdrawWin32/app.h"
#include "notus/platform/ownerdrawWin32/native_control.h"
#include "winapi/path_prompt.h"
#include "winapi/windows.h"

namespace puzzle_file {

namespace {

// Name / pattern pairs, the list ended by a second NUL.
constexpr wchar_t kFilter[] = L"All\0*.*\0Text\0*.TXT\0";

// The texts of our own path prompt and the dialogs' titles.  The buttons of
// the boxes the prompt shows take their texts when a language loads.
constexpr int kPromptLabel = 430, kPromptOk = 431, kPromptCancel = 432, kPromptIsFolder = 433, kPromptExists = 434,
              kPromptReplace = 435, kPromptNotFound = 436, kOpenTitle = 437, kSaveTitle = 438;

// A path of PATH_MAX bytes, and its NUL.  A wide character holds a whole
// code point, or one byte that is not UTF-8, so a path never needs more of
// them than it has bytes.
constexpr std::size_t kPathUnits = PATH_MAX + 1;

// The words for a failed dialog's CDERR_* or FNERR_* code.
int ReasonForDialogError(DWORD error) {
  switch (error) {
    case FNERR_BUFFERTOOSMALL: return kPathTooLong;
    case FNERR_INVALIDFILENAME: return kBadName;
    default: return kNoDialog;
  }
}

// The words for the errno value of a file that could not be read or
// written.
int ReasonForError(int error) {
  switch (error) {
    case ENAMETOOLONG: return kPathTooLong;
    case ENOENT:
    case ENOTDIR: return kNoSuchFile;
    case EACCES:
    case EPERM: return kNoPermission;
    case EISDIR: return kIsAFolder;
    case EINVAL:
    case ENXIO:
    case ENODEV: return kNotAFile;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EROFS: return kReadOnlyDisk;
    case EILSEQ: return kBadName;
    default: return kSystemFailure;
  }
}

HWND MainWindow() { return notus::impl::details::app::instance().main_window(); }

// Set before each dialog: the player may have changed the language since.
void SetPromptTexts() {
  winapi::PathPromptTexts texts;
  texts.label = ResourceManager::GetString(kPromptLabel);
  texts.ok = ResourceManager::GetString(kPromptOk);
  texts.cancel = ResourceManager::GetString(kPromptCancel);
  texts.isFolder = ResourceManager::GetString(kPromptIsFolder);
  texts.exists = ResourceManager::GetString(kPromptExists);
  texts.replace = ResourceManager::GetString(kPromptReplace);
  texts.notFound = ResourceManager::GetString(kPromptNotFound);
  winapi::SetPathPromptTexts(std::move(texts));
}

// Our own file prompt is a text entry too: on a device that types through a
// soft keyboard, it takes no letter unless the keyboard is asked for.
class SoftKeyboardWhileAsking {
 public:
  SoftKeyboardWhileAsking() : m_hooks(notus::impl::details::installed_native_edit_hooks()) {
    if (m_hooks.before_create) m_hooks.before_create();
  }
  ~SoftKeyboardWhileAsking() {
    if (m_hooks.after_destroy) m_hooks.after_destroy();
  }
  SoftKeyboardWhileAsking(const SoftKeyboardWhileAsking&) = delete;
  SoftKeyboardWhileAsking& operator=(const SoftKeyboardWhileAsking&) = delete;

 private:
  notus::impl::details::native_edit_hooks m_hooks;
};

}  // namespace

std::optional<std::wstring> AskForPuzzleFile(DialogKind kind) {
  std::vector<wchar_t> file(kPathUnits, L'\0');
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = MainWindow();
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  const std::wstring title = ResourceManager::GetString(kind == DialogKind::open ? kOpenTitle : kSaveTitle);
  ofn.lpstrTitle = title.c_str();
  SetPromptTexts();
  BOOL chosen = FALSE;
  DWORD error = 0;
  {
    const SoftKeyboardWhileAsking keyboard;
    chosen = kind == DialogKind::open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    error = GetLastError();
  }
  if (chosen) return std::wstring(file.data());
  if (error != 0) ShowFileProblem(ReasonForDialogError(error));
  return std::nullopt;
}

void ShowFileProblem(int messageId, const std::wstring& detail) {
  ShowOkDialog(ResourceManager::GetString(kProblemTitle), ResourceManager::GetString(messageId) + detail);
}

void ShowFileError(int messageId, const std::wstring& path, int error) {
  ShowFileProblem(messageId, FileNameToShow(path) + L"\n" + ResourceManager::GetString(ReasonForError(error)));
}

std::wstring FileNameToShow(const std::wstring& path) {
  std::wstring name = path;
  while (name.size() > 1 && name.back() == L'/') name.pop_back();
  if (const std::size_t slash = name.rfind(L'/'); slash != std::wstring::npos && name.size() > 1)
    name.erase(0, slash + 1);
  // The path codec keeps a byte that is not UTF-8 as U+DC80..U+DCFF, which
  // no font draws.
  for (wchar_t& c : name)
    if (c >= 0xDC80 && c <= 0xDCFF) c = 0xFFFD;
  return name;
}

}  // namespace puzzle_file
