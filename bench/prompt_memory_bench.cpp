// Memory of the Open prompt: a path of 4,000 characters typed into the
// layer's own path prompt one key at a time, as a player types it, each key
// drawn; then the prompt cancelled.  The process's resident memory (VmRSS)
// and the heap in use (mallinfo2) before the prompt, after the last key, and
// after the prompt closed, at the desktop's size (a 480x640 window on a
// 1024x768 screen) and at the handheld's (240x320, the whole screen), each
// in a process of its own.  A prompt opened and cancelled first pays for
// what any first prompt opens (the font, the window class), so the figures
// are what the typing costs.  Headless: no display involved.
//
// Typing lays the whole line out again at each key; what the text caches
// keep of it must not grow with every prefix typed.  Measured on an 8-core
// machine, in MB (before the prompt / after typing / after it closed):
//
//                        resident            anonymous           heap in use
//   with glyphs kept up to 16 MB, counted by their pixels alone, and an
//   entry whose replaced runs stay kept:
//   desktop   7.8 30.5 30.5     2.7 23.2 23.2     1.5 20.8 20.4
//   handheld  7.0 29.4 29.4     1.9 22.1 22.1     0.6 19.8 19.6
//   with the text caches' 8 MB counted in bytes, an entry that forgets the
//   runs it replaced 32 keys ago, and the prompt's closing giving freed
//   memory back:
//   desktop   7.9 13.3 10.5     2.7  5.9  3.1     1.5  4.2  1.7
//   handheld  7.0 12.4  9.6     1.8  5.0  2.2     0.6  3.2  0.8
//
// What stays resident after the prompt beyond the anonymous part is code
// and font pages read for the first time by the typing.  The programs
// themselves on an X server, the same path typed into the prompt through
// the display, resident MB from their menu: the desktop 23.1 / 45.4 / 45.1
// with the earlier caches and 23.3 / 28.4 / 25.1 with these; the handheld
// (240x320) 19.2 / 40.8 / 40.7 and 19.1 / 22.5 / 20.9.
//
//   prompt_memory_bench [desktop|handheld]

#include "winapi/headless/headless.h"
#include "winapi/path_prompt.h"
#include "winapi/windows.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t kCharacters = 4000;

// A path without a space whose folders are numbered, so that no stretch of
// it repeats.
std::wstring PathOf(std::size_t characters) {
  std::wstring text;
  for (int folder = 1; text.size() < characters; ++folder) {
    text += L"/kestrel" + std::to_wstring(folder);
  }
  text.resize(characters);
  return text;
}

// A line of /proc/self/status, such as "VmRSS:", in MB.
double StatusMb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) {
      return std::atof(line.c_str() + key.size()) / 1024.0;
    }
  }
  return -1;
}

// Bytes handed out by malloc and not yet freed, in MB.
double HeapMb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// All resident memory, and the part of it that no file backs (the heap and
// the other memory the program asked for, not its code).
struct Figures {
  double resident = 0;
  double anonymous = 0;
  double heap = 0;
};
Figures Now() { return Figures{StatusMb("VmRSS:"), StatusMb("RssAnon:"), HeapMb()}; }

HWND PromptWindow() {
  const HWND focus = GetFocus();
  return GetParent(focus) != nullptr ? GetParent(focus) : focus;
}

// Opens the prompt for the owner; the idle hook types `typed` (one key at a
// time, the loop drawing after each), calls `typedAll` and cancels.
void RunPrompt(HWND owner, const std::wstring& typed, void (*typedAll)(Figures*), Figures* after) {
  std::size_t next = 0;
  bool cancelled = false;
  winapi::headless::SetIdleHook([&] {
    if (next < typed.size()) {
      winapi::headless::InjectChar(PromptWindow(), typed[next++]);
      return true;
    }
    if (cancelled) {
      return false;
    }
    if (typedAll != nullptr) {
      typedAll(after);
    }
    winapi::headless::InjectKey(PromptWindow(), VK_ESCAPE, true);
    winapi::headless::InjectKey(PromptWindow(), VK_ESCAPE, false);
    cancelled = true;
    return true;
  });
  winapi::FileDialogRequest request;
  request.owner = owner;
  request.title = L"Open";
  request.ownPrompt = true;
  winapi::RunPathPrompt(request);
  winapi::headless::SetIdleHook(nullptr);
}

int RunScreen(bool handheld) {
  const SIZE screen = handheld ? SIZE{240, 320} : SIZE{1024, 768};
  const SIZE window = handheld ? SIZE{240, 320} : SIZE{480, 640};
  winapi::headless::SetScreenSize(screen.cx, screen.cy);
  WNDCLASSW wc{};
  wc.lpfnWndProc = &DefWindowProcW;
  wc.lpszClassName = L"Prompt Memory Bench";
  RegisterClassW(&wc);
  const HWND main = CreateWindowExW(0, L"Prompt Memory Bench", L"", WS_VISIBLE, 0, 0, window.cx, window.cy, nullptr,
                                    nullptr, nullptr, nullptr);

  RunPrompt(main, L"", nullptr, nullptr);
  const std::wstring path = PathOf(kCharacters);
  const Figures before = Now();
  Figures typed;
  RunPrompt(
      main, path, [](Figures* figures) { *figures = Now(); }, &typed);
  const Figures closed = Now();
  DestroyWindow(main);

  std::printf("%-8s %4ldx%-4ld  %6.1f %6.1f %6.1f   %6.1f %6.1f %6.1f   %6.1f %6.1f %6.1f\n",
              handheld ? "handheld" : "desktop", static_cast<long>(window.cx), static_cast<long>(window.cy),
              before.resident, typed.resident, closed.resident, before.anonymous, typed.anonymous, closed.anonymous,
              before.heap, typed.heap, closed.heap);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (std::strcmp(argv[1], "desktop") != 0 && std::strcmp(argv[1], "handheld") != 0) {
      std::fprintf(stderr, "usage: prompt_memory_bench [desktop|handheld]\n");
      return 2;
    }
    return RunScreen(std::strcmp(argv[1], "handheld") == 0);
  }
  std::printf("a path of %zu characters typed into the Open prompt, one key at a time\n", kCharacters);
  std::printf("MB, each before the prompt, after typing, after the prompt closed\n");
  std::printf("%-8s %-9s  %-20s   %-20s   %s\n", "", "window", "resident (VmRSS)", "of it anonymous", "heap in use");
  std::fflush(stdout);
  // Each screen in a fresh process: resident memory is the whole process's.
  for (const bool handheld : {false, true}) {
    const pid_t child = fork();
    if (child == 0) {
      std::_Exit(RunScreen(handheld));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "prompt_memory_bench: the %s run failed\n", handheld ? "handheld" : "desktop");
      return 1;
    }
  }
  return 0;
}
