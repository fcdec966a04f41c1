/*
 * Implements the headless Backend as one never-destroyed object whose fields hold the clock, the
 * hooks, the recorded boxes, dialogs and opens, and a state entry for each window the layer
 * reported as created. The free functions of headless.h reach those fields through Instance(),
 * while the window layer drives the overrides. WaitForInput moves or sleeps the clock, the
 * MessageBox, FileDialog and OpenExternal overrides log to stderr, record the request and consult
 * a hook, and the Window and Surface callbacks keep cursor, shown sizes and drawn area. Injection
 * only posts through PostInputMessage, so nothing is delivered until the program's message loop
 * runs.
 */
#include "winapi/headless/headless.h"

#include "base/utf.h"
#include "winapi/close_signals.h"
#include "winapi/device.h"
#include "winapi/message_box.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <map>
#include <thread>
#include <utility>

namespace winapi::headless {
namespace {

// Used both as the member's starting value and by Reset, so a backend that was never Reset starts
// at the same size.
constexpr SIZE kDefaultScreen{1024, 768};

// The answer of an unhooked box: MB_TYPEMASK drops icon and default-button bits, so MB_YESNO |
// MB_ICONQUESTION gives IDYES, and MB_OK and MB_OKCANCEL fall to IDOK.
int FirstButton(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

// Kept from WindowCreated to WindowDestroyed; a drawn rectangle with no area means nothing was
// reported since the last take.
struct TopLevelState {
  HCURSOR cursor = nullptr;
  RECT drawn{0, 0, 0, 0};
  std::vector<SIZE> shownSizes;
};

SIZE ClientSize(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

class HeadlessBackend final : public Backend {
 public:
  // Under the real clock now_ is recomputed from the steady clock on each call, so it reads 0
  // right after UseRealClock and wraps like any DWORD count.
  DWORD TickCount() override {
    if (realClock_) {
      const auto elapsed = std::chrono::steady_clock::now() - realStart_;
      now_ = static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    return now_;
  }

  // True asks the loop to look again; false with INFINITE means nothing can ever arrive. On the
  // settable clock the idle hook goes first, then the clock jumps by the whole timeout, which
  // reaches the next timer: at 1000 with a timer due at 1250, a timeout of 250 leaves the clock at
  // 1250.
  bool WaitForInput(DWORD timeoutMs) override {
    if (realClock_) {
      // No input can ever come; only timers wake the loop.
      if (timeoutMs == INFINITE) {
        return false;
      }
      // Answers true even when a signal cut the sleep short, so the loop rechecks its queue and
      // timers.
      SleepUnlessSignalled(timeoutMs);
      return true;
    }
    if (idleHook_ && idleHook_()) {
      return true;
    }
    if (timeoutMs == INFINITE) {
      std::fputs("winapi headless: GetMessageW would wait forever (nothing queued, no timer)\n", stderr);
      return false;
    }
    now_ += timeoutMs;
    return true;
  }

  void PollInput() override {}

  // A program that closes on signals (winapi/close_signals.h) is woken by
  // one at once rather than at its next timer.
  static void SleepUnlessSignalled(DWORD timeoutMs) {
    // A negative descriptor means there is no wake to watch, so a plain sleep does.
    const int wake = TerminationSignalWakeFd();
    if (wake < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
      return;
    }
    pollfd watched{wake, POLLIN, 0};
    // poll takes an int timeout and treats a negative one as forever, so large DWORD timeouts are
    // clamped to INT_MAX; INFINITE never gets here.
    if (poll(&watched, 1, static_cast<int>(std::min<DWORD>(timeoutMs, INT_MAX))) > 0) {
      // Emptied after it woke the poll, so the same pending wake does not end the next sleep at
      // once.
      DrainTerminationSignalWake();
    }
  }

  // Assignment rather than insertion, so a handle that is used again starts with a fresh entry.
  void WindowCreated(HWND hwnd) override { windows_[hwnd] = TopLevelState{}; }
  void WindowDestroyed(HWND hwnd) override { windows_.erase(hwnd); }
  // Adds a size only when it differs from the last one: with [640x480] recorded, a move at 640x480
  // adds nothing, a resize to 800x600 appends it.
  void WindowPlaced(HWND hwnd) override {
    const auto found = windows_.find(hwnd);
    if (found == windows_.end() || !IsWindowVisible(hwnd)) {
      return;
    }
    std::vector<SIZE>& sizes = found->second.shownSizes;
    const SIZE size = ClientSize(hwnd);
    if (sizes.empty() || sizes.back().cx != size.cx || sizes.back().cy != size.cy) {
      sizes.push_back(size);
    }
  }
  // Each show appends, even at an unchanged size, so hiding and showing again repeats the last
  // size.
  void WindowShown(HWND hwnd, bool visible) override {
    if (const auto found = windows_.find(hwnd); found != windows_.end() && visible) {
      found->second.shownSizes.push_back(ClientSize(hwnd));
    }
  }
  void WindowTextChanged(HWND) override {}
  // Only windows the backend still knows are updated: a window may draw
  // or change after WindowDestroyed (from its WM_DESTROY), and an entry made
  // then would stay for the rest of the run.
  void WindowCursorChanged(HWND hwnd, HCURSOR cursor) override {
    if (const auto found = windows_.find(hwnd); found != windows_.end()) {
      found->second.cursor = cursor;
    }
  }

  // Grows one bounding rectangle: drawn {0,0,10,10} and a change at {5,5,20,8} give {0,0,20,10}.
  void SurfaceChanged(HWND topLevel, const RECT& rect) override {
    const auto found = windows_.find(topLevel);
    if (found == windows_.end()) {
      return;
    }
    RECT& drawn = found->second.drawn;
    if (drawn.left >= drawn.right || drawn.top >= drawn.bottom) {
      drawn = rect;
    } else {
      drawn = RECT{std::min(drawn.left, rect.left), std::min(drawn.top, rect.top), std::max(drawn.right, rect.right),
                   std::max(drawn.bottom, rect.bottom)};
    }
  }

  // Recorded before the hook runs, so a hook that reads MessageBoxes() already sees this box last;
  // the hook's answer is returned as it is.
  int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) override {
    MessageBoxRecord record{owner, text, caption, type};
    ReportUnseenMessageBox(record.caption, record.text);
    boxes_.push_back(record);
    return boxHook_ ? boxHook_(record) : FirstButton(type);
  }

  FileDialogResult FileDialog(const FileDialogRequest& request) override {
    std::fprintf(stderr, "[file dialog] %s\n", wide_to_utf8(request.title, utf_errors::lenient).c_str());
    dialogs_.push_back(request);
    return dialogHook_ ? dialogHook_(request) : FileDialogResult::Cancelled();
  }

  bool OpenExternal(const ShellOpenRequest& request) override {
    std::fprintf(stderr, "[shell open] %s\n", wide_to_utf8(request.target, utf_errors::lenient).c_str());
    opens_.push_back(request);
    return shellHook_ ? shellHook_(request) : true;
  }

  SIZE ScreenSize() override { return screen_; }

  // One display covering the whole screen, whatever the point.
  RECT DisplayAreaAt(POINT) override { return RECT{0, 0, screen_.cx, screen_.cy}; }

  // With 1024 by 768 and a frame of {0,30,0,0} the work area is {0,30,1024,768}.
  RECT WorkArea() override {
    return RECT{frame_.left, frame_.top, screen_.cx - frame_.right, screen_.cy - frame_.bottom};
  }

  // realStart_ is left as it is; it is read only while realClock_ is on, and UseRealClock sets
  // both.
  void Reset() {
    realClock_ = false;
    now_ = 0;
    idleHook_ = nullptr;
    boxHook_ = nullptr;
    boxes_.clear();
    dialogHook_ = nullptr;
    dialogs_.clear();
    shellHook_ = nullptr;
    opens_.clear();
    screen_ = kDefaultScreen;
    frame_ = RECT{};
    windows_.clear();
  }

  DWORD now_ = 0;
  bool realClock_ = false;
  std::chrono::steady_clock::time_point realStart_;
  IdleHook idleHook_;
  MessageBoxHook boxHook_;
  std::vector<MessageBoxRecord> boxes_;
  FileDialogHook dialogHook_;
  std::vector<FileDialogRequest> dialogs_;
  ShellOpenHook shellHook_;
  std::vector<ShellOpenRequest> opens_;
  SIZE screen_ = kDefaultScreen;
  RECT frame_{};  // each side's thickness
  std::map<HWND, TopLevelState> windows_;
};

// Never destroyed: static objects of the program may still use the layer
// while the process ends.
HeadlessBackend& Instance() {
  // Allocated once and never deleted, matching the comment above.
  static auto* backend = new HeadlessBackend;
  return *backend;
}

}  // namespace

void InstallHeadlessBackend() { InstallBackend(&Instance()); }

// The real clock starts from 0 at this call, whatever the settable clock read.
void UseRealClock() {
  Instance().realClock_ = true;
  Instance().realStart_ = std::chrono::steady_clock::now();
}

void SetTickCount(DWORD milliseconds) { Instance().now_ = milliseconds; }
void AdvanceTickCount(DWORD milliseconds) { Instance().now_ += milliseconds; }
IdleHook SetIdleHook(IdleHook hook) { return std::exchange(Instance().idleHook_, std::move(hook)); }

// PostInputMessage queues behind messages already posted.
void Inject(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { PostInputMessage(hwnd, message, wParam, lParam); }

void InjectKey(HWND topLevel, int virtualKey, bool down) {
  // Repeat count 1; a release also carries the previous-state and
  // transition bits, as Win32 key messages do.
  const LPARAM flags = down ? 1 : (1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
  // The flags go through a 32-bit value, so the release's bits 30 and 31 arrive as the unsigned
  // 0xC0000001.
  PostInputMessage(KeyboardTarget(topLevel), down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(virtualKey),
                   static_cast<LPARAM>(static_cast<std::uint32_t>(flags)));
}

void InjectChar(HWND topLevel, wchar_t character) {
  // An lParam of 1 is a repeat count of one.
  PostInputMessage(KeyboardTarget(topLevel), WM_CHAR, static_cast<WPARAM>(character), 1);
}

// The point goes from the top-level's client through screen to the target's client coordinates:
// with a child at (100,50), a click at (110,60) reaches it at (10,10).
void InjectClick(HWND topLevel, int x, int y, MouseButton button) {
  const HWND target = WindowFromClientPoint(topLevel, POINT{x, y});
  POINT point{x, y};
  ClientToScreen(topLevel, &point);
  ScreenToClient(target, &point);
  const LPARAM where = MAKELPARAM(point.x, point.y);
  struct Messages {
    UINT down, up;
    WPARAM held;
  };
  const Messages messages = button == MouseButton::right    ? Messages{WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON}
                            : button == MouseButton::middle ? Messages{WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON}
                                                            : Messages{WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON};
  PostInputMessage(target, messages.down, messages.held, where);
  // The down carries the button's MK_ flag; the up carries 0, as no button stays held.
  PostInputMessage(target, messages.up, 0, where);
}

Image Capture(HWND topLevel) { return ComposeWindow(topLevel); }

void SetMessageBoxHook(MessageBoxHook hook) { Instance().boxHook_ = std::move(hook); }
const std::vector<MessageBoxRecord>& MessageBoxes() { return Instance().boxes_; }

FileDialogHook SetFileDialogHook(FileDialogHook hook) { return std::exchange(Instance().dialogHook_, std::move(hook)); }
const std::vector<FileDialogRequest>& FileDialogs() { return Instance().dialogs_; }

void SetShellOpenHook(ShellOpenHook hook) { Instance().shellHook_ = std::move(hook); }
const std::vector<ShellOpenRequest>& ShellOpens() { return Instance().opens_; }

void SetScreenSize(int width, int height) { Instance().screen_ = SIZE{width, height}; }
void SetWindowFrame(const RECT& thickness) { Instance().frame_ = thickness; }

// A window the backend does not know answers no cursor.
HCURSOR WindowCursor(HWND topLevel) {
  const auto found = Instance().windows_.find(topLevel);
  return found == Instance().windows_.end() ? nullptr : found->second.cursor;
}

std::vector<SIZE> ShownSizes(HWND topLevel) {
  const auto found = Instance().windows_.find(topLevel);
  return found == Instance().windows_.end() ? std::vector<SIZE>{} : found->second.shownSizes;
}

RECT TakeDrawnRect(HWND topLevel) {
  const auto found = Instance().windows_.find(topLevel);
  if (found == Instance().windows_.end()) {
    return RECT{0, 0, 0, 0};
  }
  const RECT drawn = found->second.drawn;
  // Emptied, so the next reported change starts a new rectangle.
  found->second.drawn = RECT{0, 0, 0, 0};
  return drawn;
}

// The layer's state goes first, then the backend's and the device's; installing last leaves the
// headless backend the installed one even when another had been.
void Reset() {
  ResetState();
  Instance().Reset();
  device::Reset();
  InstallHeadlessBackend();
}

}  // namespace winapi::headless
