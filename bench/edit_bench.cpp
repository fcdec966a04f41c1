// The EDIT control with a long text: a click that places the caret, a caret
// move (Right) and a typed character (and its Backspace), each with the
// control's redraw, in a field of 4,000 characters of Latin, Chinese and
// Arabic words.  Then, for fields of 0, 40, 1,000 and 4,000 characters, what
// the field costs at rest (a repaint of the unchanged field, as an exposed
// window asks for) and per key (letters typed one after the other and taken
// back with Backspace, at the end of the text and near its start), in the
// three scripts and in a path without a space.  Headless: no display
// involved.
//
//   edit_bench [RUNS]

#include "winapi/headless/headless.h"
#include "winapi/windows.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kCharacters = 4000;

// Words of the script's letters, cut to `characters`.
std::wstring Field(const std::wstring& word, std::size_t characters = kCharacters) {
  std::wstring text;
  while (text.size() < characters) {
    text += word;
    text += L' ';
  }
  text.resize(characters);
  return text;
}

// A path without a space whose folders are numbered, so that no stretch of
// it repeats: its runs are cut after its separators, so a key near the
// start moves the cuts of a run or two, not of every run after it.
std::wstring PathField(std::size_t characters) {
  std::wstring text;
  for (int folder = 1; text.size() < characters; ++folder) {
    text += L"/kestrel" + std::to_wstring(folder);
  }
  text.resize(characters);
  return text;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Timings {
  double best = 1e300;
  double total = 0;
  void Add(double ms) {
    best = std::min(best, ms);
    total += ms;
  }
};

template <typename Act>
Timings Time(int runs, Act act) {
  Timings timings;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    act(i);
    timings.Add(MillisecondsSince(start));
  }
  return timings;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  if (argc > 1) {
    runs = std::atoi(argv[1]);
    if (runs < 1 || runs > 10000) {
      std::fprintf(stderr, "usage: edit_bench [RUNS]  (1 to 10000, default 10)\n");
      return 2;
    }
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = &DefWindowProcW;
  wc.lpszClassName = L"Edit Bench";
  RegisterClassW(&wc);
  const HWND main =
      CreateWindowExW(0, L"Edit Bench", L"", WS_VISIBLE, 0, 0, 480, 640, nullptr, nullptr, nullptr, nullptr);
  const HWND edit =
      CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 400, 24, main, nullptr, nullptr, nullptr);
  SetFocus(edit);

  struct Script {
    const char* name;
    std::wstring word;
    wchar_t letters;  // the first of 18 letters of the script, typed by turns
  };
  const Script scripts[] = {
      {"Latin", L"Kestrel", L'a'},
      {"Chinese", L"张三李四", 0x4E00},
      {"Arabic", L"سلام", 0x0628},
  };
  std::printf("a field of %zu characters, 400 px wide; best and mean over %d runs\n", kCharacters, runs);
  for (const Script& script : scripts) {
    const std::wstring text = Field(script.word);
    SetWindowTextW(edit, text.c_str());
    const Timings click = Time(runs, [&](int i) { SendMessageW(edit, WM_LBUTTONDOWN, 0, MAKELPARAM(50 + 7 * i, 12)); });
    const Timings right = Time(runs, [&](int) { SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 0); });
    const Timings typed =
        Time(runs, [&](int i) { SendMessageW(edit, WM_CHAR, i % 2 == 0 ? script.word[0] : L'\b', 0); });
    std::printf("%-8s click %8.2f / %8.2f ms   Right %7.2f / %7.2f ms   typing %7.2f / %7.2f ms\n", script.name,
                click.best, click.total / runs, right.best, right.total / runs, typed.best, typed.total / runs);
  }

  // At rest and per key, by the field's length: what stays flat as the
  // text grows costs what the part on screen (or the run changed) costs.
  std::printf("\nby length; best and mean over %d runs\n", runs);
  // RUNS keys type letters of the script, one after the other, and as many
  // Backspaces take them back: each typed key makes a text not seen before.
  const Script path{"Path", L"", L'a'};
  for (const Script* each : {&scripts[0], &scripts[1], &scripts[2], &path}) {
    const Script& script = *each;
    for (const std::size_t characters : {std::size_t{0}, std::size_t{40}, std::size_t{1000}, std::size_t{4000}}) {
      const std::wstring text = each == &path ? PathField(characters) : Field(script.word, characters);
      SetWindowTextW(edit, text.c_str());
      const Timings idle = Time(runs, [&](int) {
        InvalidateRect(edit, nullptr, FALSE);
        UpdateWindow(edit);
      });
      const auto typeAndTakeBack = [&](int i) {
        const auto letter = static_cast<wchar_t>(script.letters + i % 18);
        SendMessageW(edit, WM_CHAR, i < runs ? letter : L'\b', 0);
      };
      const Timings atEnd = Time(2 * runs, typeAndTakeBack);
      SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);
      SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 0);
      const Timings atStart = Time(2 * runs, typeAndTakeBack);
      std::printf(
          "%-8s %4zu chars  repaint at rest %7.3f / %7.3f ms   key at end %7.3f / %7.3f ms   "
          "key at start %7.3f / %7.3f ms\n",
          script.name, characters, idle.best, idle.total / runs, atEnd.best, atEnd.total / (2 * runs), atStart.best,
          atStart.total / (2 * runs));
    }
  }
  DestroyWindow(main);
  return 0;
}
