// The layer's EDIT control on the headless backend: typing and editing keys,
// its text messages, its pixels, the caret, clicks and horizontal scrolling.
#include "dib.h"
#include "layer_fixture.h"
#include "text_drawing.h"

#include "winapi/edit_line.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using winapi_test::Dib;
using winapi_test::LayerTest;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

void Drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&msg);
  }
}

std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  const int copied = GetWindowTextW(hwnd, buffer, 256);
  EXPECT_EQ(copied, GetWindowTextLengthW(hwnd));
  return std::wstring(buffer, static_cast<std::size_t>(copied));
}

// Plays a script at the keyboard of `main`: characters are typed, and
// <L> <R> <H>ome <E>nd <D>elete <B>ackspace are keys.  Backspace arrives as
// the character 8, as a real keyboard's text input delivers it.
void Play(HWND main, const std::wstring& script) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == L'<' && i + 2 < script.size() && script[i + 2] == L'>') {
      const wchar_t name = script[i + 1];
      i += 2;
      if (name == L'B') {
        winapi::headless::InjectChar(main, L'\b');
        continue;
      }
      const int key = name == L'L'   ? VK_LEFT
                      : name == L'R' ? VK_RIGHT
                      : name == L'H' ? VK_HOME
                      : name == L'E' ? VK_END
                                     : VK_DELETE;
      winapi::headless::InjectKey(main, key, true);
      winapi::headless::InjectKey(main, key, false);
    } else {
      winapi::headless::InjectChar(main, script[i]);
    }
  }
  Drain();
}

class EditTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    main = MakeWindow({0, 0, 300, 100});
    edit = MakeEdit({10, 20, 130, 44});
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
  }

  HWND MakeEdit(RECT r) {
    return CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           main, nullptr, nullptr, nullptr);
  }

  // What the control shows, read through its DC as the paint pass does.
  std::unique_ptr<Dib> Pixels(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    auto dib = std::make_unique<Dib>(client.right, client.bottom, 0);
    const HDC dc = GetDC(control);
    EXPECT_TRUE(BitBlt(dib->Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY));
    ReleaseDC(control, dc);
    return dib;
  }

  // Columns of the picture that are black from `top` for `height` rows: the
  // caret (no glyph of 'o' has such a column).
  static std::vector<int> CaretColumns(Dib& dib) {
    std::vector<int> columns;
    for (int x = 0; x < dib.Width(); ++x) {
      int run = 0;
      for (int y = 0; y < dib.Height(); ++y) {
        run = dib.At(x, y) == kBlack ? run + 1 : 0;
        if (run >= 12) {
          columns.push_back(x);
          break;
        }
      }
    }
    return columns;
  }

  // The caret's column, as the one column where the control with the focus
  // differs from the control without it, and the picture without it.
  struct CaretPicture {
    int caret = -1;
    std::unique_ptr<Dib> text;
  };
  CaretPicture CaretAndText(HWND control) {
    CaretPicture result;
    SetFocus(main);
    result.text = Pixels(control);
    SetFocus(control);
    const std::unique_ptr<Dib> focused = Pixels(control);
    for (int x = 0; x < focused->Width(); ++x) {
      for (int y = 0; y < focused->Height(); ++y) {
        if (focused->At(x, y) != result.text->At(x, y)) {
          EXPECT_EQ(result.caret, -1) << "a second caret column at " << x;
          result.caret = x;
          break;
        }
      }
    }
    return result;
  }

  // The columns [left, right) of the ink of `piece`, drawn alone, in
  // picture; {-1, -1} when it shows nowhere.
  static std::pair<int, int> InkOf(Dib& picture, const std::wstring& piece) {
    const winapi_test::Drawing alone = winapi_test::Draw(piece);
    const int width = alone.ink.right - alone.ink.left;
    const int height = alone.ink.bottom - alone.ink.top;
    for (int y = 0; y + height <= picture.Height(); ++y) {
      for (int x = 0; x + width <= picture.Width(); ++x) {
        bool same = true;
        for (int dy = 0; dy < height && same; ++dy) {
          for (int dx = 0; dx < width && same; ++dx) {
            same = picture.At(x + dx, y + dy) == alone.At(alone.ink.left + dx, alone.ink.top + dy);
          }
        }
        if (same) {
          return {x, x + width};
        }
      }
    }
    return {-1, -1};
  }

  HWND main = nullptr;
  HWND edit = nullptr;
  std::vector<std::unique_ptr<Dib>> keep;  // pictures taken during a test
};

struct Script {
  const wchar_t* start;  // text set before the script
  const wchar_t* keys;
  const wchar_t* expected;
};

}  // namespace

TEST_F(EditTest, TypingAndEditingKeys) {
  const Script scripts[] = {
      {L"", L"abc", L"abc"},
      {L"", L"abc<B>", L"ab"},
      {L"", L"abc<L><L><B>", L"bc"},
      {L"", L"abc<H>x", L"xabc"},
      {L"", L"abc<H><D>", L"bc"},
      {L"", L"abc<L><L><E>x", L"abcx"},
      {L"", L"ab<R><R>x", L"abx"},    // Right stops at the end
      {L"", L"<B><D><L><H>a", L"a"},  // nothing to do on an empty line
      {L"",
       L"a\t\r\x1b\x7f"
       L"b",
       L"ab"},  // control characters are not text
      {L"", L"\u00e9\u4e2d\U0001F600", L"\u00e9\u4e2d\U0001F600"},
      // Characters beyond the BMP that arrive as two UTF-16 halves, as
      // WM_CHAR carries them, are one character; a lone half is none.
      {L"", L"x\xD83D\xDE00y", L"x\U0001F600y"},
      {L"", L"x\xD83D\xDE00<B>", L"x"},
      {L"",
       L"a\xDE00"
       L"b\xD83D"
       L"c",
       L"abc"},
      {L"", L"\xD83D\xD83D\xDE00", L"\U0001F600"},
      {L"",
       L"\xD83D<L>\xDE00"
       L"z",
       L"z"},
      {L"Player 1", L"<B>2", L"Player 2"},  // the caret starts after set text
      {L"Player", L"<H><D><D>", L"ayer"},
  };
  for (const Script& s : scripts) {
    SetWindowTextW(edit, s.start);
    Play(main, s.keys);
    EXPECT_EQ(TextOf(edit), s.expected) << "start \"" << s.start << "\", keys \"" << s.keys << "\"";
  }
}

// A flag (two regional indicators) and a family (people and the joiners
// between them) are one character to the player: the arrows step over each
// whole, and Backspace and Delete remove each whole, so the stored name
// never keeps half a flag or a dangling joiner.  Where the caret stands is
// read from where a typed 'x' lands.  A combining mark is still removed
// alone by Backspace.
TEST_F(EditTest, AFlagAndAFamilyAreSteppedOverAndRemovedWhole) {
  const std::wstring flag = L"\U0001F1E9\U0001F1EA";
  const std::wstring family = L"\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::wstring text = L"a" + flag + family + L"b";
  struct Case {
    const wchar_t* keys;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"<H><R><R>x", L"a" + flag + L"x" + family + L"b"},
      {L"<H><R><R><R>x", L"a" + flag + family + L"xb"},
      {L"<E><L><L>x", L"a" + flag + L"x" + family + L"b"},
      {L"<E><L><L><L>x", L"ax" + flag + family + L"b"},
      {L"<E><L><B>", L"a" + flag + L"b"},
      {L"<E><L><B><B>", L"ab"},
      {L"<H><R><D>", L"a" + family + L"b"},
      {L"<H><R><D><D>", L"ab"},
      // The flag from after it and from before it.
      {L"<E><L><L><B>", L"a" + family + L"b"},
      {L"<E><L><L><L><D>", L"a" + family + L"b"},
  };
  for (const Case& c : cases) {
    SetWindowTextW(edit, text.c_str());
    Play(main, c.keys);
    EXPECT_EQ(TextOf(edit), c.expected) << testing::PrintToString(std::wstring(c.keys));
  }
  // Typed one character after another, the halves and the people make one.
  SetWindowTextW(edit, L"");
  Play(main, flag + family + L"<B><B>");
  EXPECT_EQ(TextOf(edit), L"");
  SetWindowTextW(edit, L"Rene\u0301");
  Play(main, L"<B>");
  EXPECT_EQ(TextOf(edit), L"Rene") << "the mark alone";
  SetWindowTextW(edit, L"Rene\u0301x");
  Play(main, L"<H><R><R><R><D>");
  EXPECT_EQ(TextOf(edit), L"Renx") << "Delete takes the letter with its mark";
  // A non-joiner typed between two Persian letters goes alone too.
  SetWindowTextW(edit, L"\u0645\u06CC\u200C");
  Play(main, L"<B>");
  EXPECT_EQ(TextOf(edit), L"\u0645\u06CC") << "the non-joiner alone";
}

TEST_F(EditTest, TextMessagesRoundTripAndAnEmptyControlHasNoText) {
  EXPECT_EQ(GetWindowTextLengthW(edit), 0);
  wchar_t buffer[8] = {L'x', L'x'};
  EXPECT_EQ(GetWindowTextW(edit, buffer, 8), 0);
  EXPECT_EQ(buffer[0], 0);

  EXPECT_TRUE(SetWindowTextW(edit, L"Kestrel Mill"));
  EXPECT_EQ(TextOf(edit), L"Kestrel Mill");
  EXPECT_EQ(GetWindowTextW(edit, buffer, 8), 7);  // cut to the buffer, terminated
  EXPECT_EQ(std::wstring(buffer), L"Kestrel");
  EXPECT_TRUE(SetWindowTextW(edit, nullptr));
  EXPECT_EQ(TextOf(edit), L"");
}

TEST_F(EditTest, WhiteWithBlackTextAndACaretOnlyWhileFocused) {
  SetFocus(main);
  Dib& blank = *keep.emplace_back(Pixels(edit));
  EXPECT_EQ(blank.Ink(kWhite).right, 0) << "an empty control without the focus is all white";

  SetFocus(edit);
  Dib& focused = *keep.emplace_back(Pixels(edit));
  const std::vector<int> caret = CaretColumns(focused);
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_LE(caret[0], 3) << "the caret of an empty line is at its start";

  Play(main, L"ooo");
  Dib& typed = *keep.emplace_back(Pixels(edit));
  const RECT ink = typed.Ink(kWhite);
  EXPECT_GE(ink.left, 1);
  EXPECT_LT(ink.left, 6);
  EXPECT_GT(ink.bottom - ink.top, 5);
  const std::vector<int> moved = CaretColumns(typed);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0] + 1, ink.right) << "the caret follows the text";

  SetFocus(main);
  Dib& left = *keep.emplace_back(Pixels(edit));
  EXPECT_TRUE(CaretColumns(left).empty());
  EXPECT_LE(left.Ink(kWhite).right, moved[0]) << "the caret goes";
  EXPECT_GT(left.Ink(kWhite).right, ink.left + 5) << "the text stays";
}

TEST_F(EditTest, ChangesReachTheScreenWithoutARepaintOfTheParent) {
  Drain();
  winapi::headless::TakeDrawnRect(main);
  Play(main, L"o");
  const RECT drawn = winapi::headless::TakeDrawnRect(main);
  EXPECT_GE(drawn.left, 10);
  EXPECT_GE(drawn.top, 20);
  EXPECT_LE(drawn.right, 130);
  EXPECT_LE(drawn.bottom, 44);
  EXPECT_LT(drawn.left, drawn.right);
  // And the picture of the main window shows the control's pixels.
  const winapi::Image picture = winapi::headless::Capture(main);
  Dib& own = *keep.emplace_back(Pixels(edit));
  for (int x = 0; x < 120; x += 7) {
    EXPECT_EQ(picture.At(10 + x, 32), own.At(x, 12)) << "column " << x;
  }
}

TEST_F(EditTest, AClickPlacesTheCaretAndTakesTheFocus) {
  SetWindowTextW(edit, L"oooo");
  SetFocus(main);
  winapi::headless::InjectClick(main, 11, 30);  // left edge of the control
  Drain();
  EXPECT_EQ(GetFocus(), edit);
  Play(main, L"x");
  EXPECT_EQ(TextOf(edit), L"xoooo");

  winapi::headless::InjectClick(main, 125, 30);  // right of the text
  Play(main, L"y");
  EXPECT_EQ(TextOf(edit), L"xooooy");
}

TEST_F(EditTest, TextWiderThanTheControlScrollsToKeepTheCaretInView) {
  const HWND narrow = MakeEdit({10, 60, 50, 84});
  SetFocus(narrow);
  Play(main, L"oooooooooooooooooooo");
  Dib& end = *keep.emplace_back(Pixels(narrow));
  std::vector<int> caret = CaretColumns(end);
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_GE(caret[0], 30) << "the caret is at the right edge";
  EXPECT_LT(caret[0], 40);
  EXPECT_LT(end.Ink(kWhite).left, 3) << "the start of the text is scrolled out";

  Play(main, L"<H>");
  Dib& home = *keep.emplace_back(Pixels(narrow));
  caret = CaretColumns(home);
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_LE(caret[0], 3);
  EXPECT_EQ(TextOf(narrow).size(), 20u);
}

// The caret stands where the drawing of the text before it ends, whichever
// fonts draw that text: the control measures as DrawTextW draws.  Found as
// the one column where the focused control differs from the unfocused one.
TEST_F(EditTest, TheCaretStandsAfterTheTextBeforeItInEveryScript) {
  const std::wstring text = L"Ann 张三 ਸੰਦੀਪ";
  const HWND wide = MakeEdit({10, 50, 290, 74});
  SetWindowTextW(wide, text.c_str());
  SetFocus(main);
  Dib& unfocused = *keep.emplace_back(Pixels(wide));
  SetFocus(wide);
  Play(main, L"<H>");
  const HDC dc = GetDC(wide);
  int start = -1;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    SCOPED_TRACE(k);
    Dib& focused = *keep.emplace_back(Pixels(wide));
    std::vector<int> columns;
    for (int x = 0; x < focused.Width(); ++x) {
      for (int y = 0; y < focused.Height(); ++y) {
        if (focused.At(x, y) != unfocused.At(x, y)) {
          columns.push_back(x);
          break;
        }
      }
    }
    ASSERT_EQ(columns.size(), 1u);
    SIZE before{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(k), &before));
    if (k == 0) {
      start = columns[0];
    }
    EXPECT_EQ(columns[0] - start, before.cx);
    Play(main, L"<R>");
  }
  ReleaseDC(wide, dc);
  // The drawing ends where the text's extent does.
  SIZE whole{};
  const HDC screen = GetDC(nullptr);
  GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &whole);
  ReleaseDC(nullptr, screen);
  EXPECT_NEAR(unfocused.Ink(kWhite).right, start + whole.cx, 2);
}

// The caret stands next to the letter before it in the order of the text,
// on the side its script reads on: right of a Latin letter, left of a
// Hebrew one, so that typing Hebrew keeps the caret at the left of the new
// letter.  Judged from the letters' ink in the control's pixels.
TEST_F(EditTest, TheCaretStandsNextToTheLetterBeforeItOnTheSideItsScriptReads) {
  struct Step {
    const wchar_t* keys;
    wchar_t before;  // the letter before the caret afterwards
    bool rightToLeft;
  };
  const std::vector<std::vector<Step>> scripts = {
      {{L"א", L'א', true},
       {L"ב", L'ב', true},
       {L"ג", L'ג', true},
       {L"ד", L'ד', true},
       {L"ה", L'ה', true},
       {L"<H><L>", L'א', true},
       {L"<L>", L'ב', true},
       {L"<E>", L'ה', true}},
      {{L"K", L'K', false},
       {L"e", L'e', false},
       {L"s", L's', false},
       {L" ש", L'ש', true},
       {L"ל", L'ל', true},
       {L"<H><R><R>", L'e', false},
       {L"<E><R>", L'ש', true}},
  };
  for (const std::vector<Step>& steps : scripts) {
    SetWindowTextW(edit, L"");
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message() << "after " << testing::PrintToString(std::wstring(step.keys)));
      Play(main, step.keys);
      const CaretPicture shown = CaretAndText(edit);
      const auto [left, right] = InkOf(*shown.text, std::wstring(1, step.before));
      ASSERT_GE(left, 0) << "the letter is not drawn alone-alike";
      EXPECT_NEAR(shown.caret, step.rightToLeft ? left - 1 : right, 1) << "ink " << left << " to " << right;
    }
  }
}

// A click maps back the same way: left of a Hebrew word is after its last
// letter, right of it before its first.
TEST_F(EditTest, AClickBesideAHebrewWordPlacesTheCaretAsItReads) {
  SetWindowTextW(edit, L"אבגדה");
  const CaretPicture shown = CaretAndText(edit);
  const RECT ink = shown.text->Ink(kWhite);
  winapi::headless::InjectClick(main, 10 + ink.left - 1, 30);
  Play(main, L"ו");
  EXPECT_EQ(TextOf(edit), L"אבגדהו");
  winapi::headless::InjectClick(main, 10 + ink.right + 8, 30);
  Play(main, L"ז");
  EXPECT_EQ(TextOf(edit), L"זאבגדהו");
}

// Left and Right move the caret one place on screen the way they point,
// across runs of either direction, at every press until the line's end,
// where it stays.  Each place is judged from the ink of a piece of the line
// drawn alone: right of it, left of it, or inside a joined Arabic word.
TEST_F(EditTest, ArrowKeysMoveTheCaretWhereTheyPoint) {
  enum Side { kRightOf, kLeftOf, kInside };
  struct Place {
    const wchar_t* piece;
    Side side;
  };
  struct Case {
    const char* what;
    const wchar_t* text;
    const wchar_t* start;  // keys that put the caret at places[0]
    const wchar_t* key;    // pressed once for each further place, then once more
    std::vector<Place> places;
  };
  const Case cases[] = {
      {"Hebrew, Right from the end",
       L"שלום",
       L"<E>",
       L"<R>",
       {{L"ם", kLeftOf}, {L"ם", kRightOf}, {L"ו", kRightOf}, {L"ל", kRightOf}, {L"ש", kRightOf}}},
      {"Hebrew, Left from the start",
       L"שלום",
       L"<H>",
       L"<L>",
       {{L"ש", kRightOf}, {L"ש", kLeftOf}, {L"ל", kLeftOf}, {L"ו", kLeftOf}, {L"ם", kLeftOf}}},
      {"Arabic and digits, Left from the end",
       L"علي 42",
       L"<E>",
       L"<L>",
       {{L"2", kRightOf}, {L"4", kRightOf}, {L"4", kLeftOf}}},
      {"Arabic and digits, Left from the start",
       L"علي 42",
       L"<H>",
       L"<L>",
       {{L"علي", kRightOf},
        {L"علي", kInside},
        {L"علي", kInside},
        {L"علي", kLeftOf},
        {L"2", kRightOf},
        {L"4", kRightOf},
        {L"4", kLeftOf}}},
      {"Arabic and digits, Right from the start", L"علي 42", L"<H>", L"<R>", {{L"علي", kRightOf}}},
      {"Latin then Hebrew, Right from the start",
       L"Ann שלום",
       L"<H>",
       L"<R>",
       {{L"A", kLeftOf},
        {L"A", kRightOf},
        {L"An", kRightOf},
        {L"Ann", kRightOf},
        {L"ם", kLeftOf},
        {L"ם", kRightOf},
        {L"ו", kRightOf},
        {L"ל", kRightOf},
        {L"ש", kRightOf}}},
      {"Latin then Hebrew, Left from the end",
       L"Ann שלום",
       L"<E>",
       L"<L>",
       {{L"ם", kLeftOf}, {L"Ann", kRightOf}, {L"An", kRightOf}, {L"A", kRightOf}, {L"A", kLeftOf}}},
      {"Hebrew then Latin, Left from the end",
       L"שלום Ann",
       L"<E>",
       L"<L>",
       {{L"Ann", kRightOf},
        {L"An", kRightOf},
        {L"A", kRightOf},
        {L"A", kLeftOf},
        {L"ש", kRightOf},
        {L"ש", kLeftOf},
        {L"ל", kLeftOf},
        {L"ו", kLeftOf},
        {L"ם", kLeftOf}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetWindowTextW(edit, c.text);
    Play(main, c.start);
    int previous = -1;
    for (std::size_t press = 0; press <= c.places.size(); ++press) {
      SCOPED_TRACE(testing::Message() << "press " << press);
      if (press > 0) {
        Play(main, c.key);
      }
      const CaretPicture shown = CaretAndText(edit);
      ASSERT_GE(shown.caret, 0);
      if (press > 0) {
        const int moved = shown.caret - previous;
        if (press == c.places.size()) {
          EXPECT_EQ(moved, 0) << "the caret stands at the line's end";
          break;
        }
        EXPECT_GT(c.key[1] == L'R' ? moved : -moved, 0) << "moved " << moved;
      }
      previous = shown.caret;
      const Place& place = c.places[press];
      const auto [left, right] = InkOf(*shown.text, place.piece);
      ASSERT_GE(left, 0) << testing::PrintToString(std::wstring(place.piece)) << " is not drawn alone-alike";
      switch (place.side) {
        case kRightOf: EXPECT_NEAR(shown.caret, right, 1) << "ink " << left << " to " << right; break;
        case kLeftOf: EXPECT_NEAR(shown.caret, left - 1, 1) << "ink " << left << " to " << right; break;
        case kInside:
          EXPECT_GT(shown.caret, left + 1) << "ink " << left << " to " << right;
          EXPECT_LT(shown.caret, right - 2) << "ink " << left << " to " << right;
          break;
      }
    }
  }
}

TEST(EditLine, ScrollKeepsTheCaretInsideAndWastesNoSpace) {
  // Every character is 10 pixels wide; 35 pixels are visible.
  winapi::core::EditLine line([](const std::wstring& text) {
    winapi::core::CaretStops stops{{}, static_cast<int>(text.size()) * 10, {}};
    for (std::size_t i = 0; i <= text.size(); ++i) {
      stops.x.push_back(static_cast<int>(i) * 10);
    }
    stops.leading = stops.x;
    return stops;
  });
  struct Step {
    const char* what;
    std::function<void()> act;
    int scroll;
  };
  const Step steps[] = {
      {"fits", [&] { line.SetText(L"abc"); }, 0},
      {"caret at 40 needs 6 pixels", [&] { line.Type(L'd'); }, 6},
      {"one more character", [&] { line.Type(L'e'); }, 16},
      {"left stays in view", [&] { line.Left(); }, 16},
      {"home shows the start", [&] { line.Home(); }, 0},
      {"end again", [&] { line.End(); }, 16},
      {"deleting brings text back",
       [&] {
         line.Backspace();
         line.Backspace();
       },
       0},
      {"a click counts from the scroll", [&] { line.SetText(L"abcdefgh"); }, 46},
  };
  for (const Step& step : steps) {
    step.act();
    line.KeepCaretVisible(35);
    EXPECT_EQ(line.Scroll(), step.scroll) << step.what;
  }
  EXPECT_TRUE(line.PlaceCaretAt(4));  // 4 + 46 = 50: between 'e' and 'f'
  EXPECT_EQ(line.Caret(), 5u);
  EXPECT_FALSE(line.PlaceCaretAt(6));  // nearest is still 5
}
