// What the EDIT control hands to the shaper: a field whose text does not
// change shapes nothing when it is drawn again, however long its text, and a
// key shapes no more in a long field than in a short one.  Counted through
// TextShapeCount, with what was kept forgotten before each case, so that
// no case profits from another's runs.
#include "dib.h"
#include "layer_fixture.h"

#include "winapi/default_font.h"
#include "winapi/font_fallback.h"
#include "winapi/shaped_runs.h"
#include "winapi/text_measures.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using winapi_test::Dib;
using winapi_test::LayerTest;

namespace {

struct Script {
  const char* name;
  std::wstring word;
};
const Script kScripts[] = {{"Latin", L"Kestrel"}, {"Arabic", L"سلام"}, {"Chinese", L"张三李四"}};

// Words of the script's letters, cut to `characters`.
std::wstring Field(const std::wstring& word, std::size_t characters) {
  std::wstring text;
  while (text.size() < characters) {
    text += word + L' ';
  }
  text.resize(characters);
  return text;
}

class EditShaping : public LayerTest {
 protected:
  void TearDown() override {
    winapi::core::SetWantedLineHeight(winapi::core::kDefaultLineHeight);
    winapi::core::UseInstalledFallbackFonts();
    LayerTest::TearDown();
  }
  void SetUp() override {
    LayerTest::SetUp();
    main = MakeWindow({0, 0, 480, 100});
    edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 20, 400, 24, main, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
  }

  // The field holding text, drawn; nothing kept from before.
  void Hold(const std::wstring& text) {
    winapi::core::ForgetShapedRuns();
    SetWindowTextW(edit, text.c_str());
  }

  template <class Act>
  static std::uint64_t ShapedBy(Act act) {
    const std::uint64_t before = winapi::core::TextShapeCount();
    act();
    return winapi::core::TextShapeCount() - before;
  }

  std::vector<std::uint32_t> Pixels() { return Pixels(edit); }
  static std::vector<std::uint32_t> Pixels(HWND edit) {
    RECT client{};
    GetClientRect(edit, &client);
    Dib dib(client.right, client.bottom, 0);
    const HDC dc = GetDC(edit);
    EXPECT_TRUE(BitBlt(dib.Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY));
    ReleaseDC(edit, dc);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        pixels.push_back(dib.At(x, y));
      }
    }
    return pixels;
  }

  HWND main = nullptr;
  HWND edit = nullptr;
};

// Repaints as an uncovered window asks for them, and the focus going and
// coming back (the caret hidden and shown): the field draws the same
// pixels, and nothing is laid out or shaped.
TEST_F(EditShaping, DrawingAnUnchangedFieldAgainShapesNothingWhateverItsLength) {
  for (const Script& script : kScripts) {
    for (const std::size_t characters : {std::size_t{40}, std::size_t{4000}}) {
      SCOPED_TRACE(std::string(script.name) + ", " + std::to_string(characters) + " characters");
      Hold(Field(script.word, characters));
      const std::vector<std::uint32_t> shown = Pixels();
      const std::uint64_t laidOut = winapi::core::TextLaidOutCount();
      const std::uint64_t shaped = ShapedBy([&] {
        for (int i = 0; i < 3; ++i) {
          InvalidateRect(edit, nullptr, FALSE);
          UpdateWindow(edit);
        }
        SetFocus(main);
        SetFocus(edit);
      });
      EXPECT_EQ(shaped, 0u);
      EXPECT_EQ(winapi::core::TextLaidOutCount(), laidOut) << "the runs kept are drawn, not laid out again";
      EXPECT_EQ(Pixels(), shown);
    }
  }
}

// A character typed and taken back, at the end of the text and near its
// start: the runs the key changed are shaped, the others are not, so a
// field of 4,000 characters shapes no more than one of 40.
TEST_F(EditShaping, AKeyShapesNoMoreInALongFieldThanInAShortOne) {
  for (const Script& script : kScripts) {
    SCOPED_TRACE(script.name);
    std::vector<std::uint64_t> shaped;
    for (const std::size_t characters : {std::size_t{40}, std::size_t{4000}}) {
      Hold(Field(script.word, characters));
      const auto typeAndTakeBack = [&] {
        SendMessageW(edit, WM_CHAR, script.word[0], 0);
        SendMessageW(edit, WM_CHAR, L'\b', 0);
      };
      const std::uint64_t atEnd = ShapedBy(typeAndTakeBack);
      SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);
      SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 0);
      shaped.push_back(atEnd + ShapedBy(typeAndTakeBack));
      EXPECT_EQ(GetWindowTextLengthW(edit), static_cast<int>(characters));
    }
    EXPECT_GT(shaped[0], 0u) << "a key changes runs that were not shaped before";
    EXPECT_LE(shaped[1], shaped[0]) << "with 40 characters: " << shaped[0] << ", with 4,000: " << shaped[1];
  }
}

// A path without a space, its folders numbered so that no stretch repeats
// (nothing kept from one place serves another): a key near its start
// shapes no more in 4,000 characters than in 40, though every character
// after it moves.
TEST_F(EditShaping, AKeyNearTheStartOfALongPathShapesNoMoreThanInAShortOne) {
  const auto path = [](std::size_t characters) {
    std::wstring text;
    for (int folder = 1; text.size() < characters; ++folder) text += L"/kestrel" + std::to_wstring(folder);
    text.resize(characters);
    return text;
  };
  std::vector<std::uint64_t> shaped;
  for (const std::size_t characters : {std::size_t{40}, std::size_t{4000}}) {
    Hold(path(characters));
    SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);
    SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 0);
    shaped.push_back(ShapedBy([&] {
      SendMessageW(edit, WM_CHAR, L'k', 0);
      SendMessageW(edit, WM_CHAR, L'\b', 0);
    }));
  }
  EXPECT_LE(shaped[1], shaped[0]) << "with 40 characters: " << shaped[0] << ", with 4,000: " << shaped[1];
}

// The fallback fonts closed and opened again (tests swap them) while a
// field shows Chinese: the field drawn again draws what a new field draws,
// in fonts that are open.
TEST_F(EditShaping, AFieldDrawnAfterItsFallbackFontsChangedDrawsAsANewOne) {
  const std::wstring text = Field(L"张三李四", 200);
  Hold(text);
  winapi::core::UseFallbackFontFiles({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
  InvalidateRect(edit, nullptr, FALSE);
  UpdateWindow(edit);
  const HWND fresh = CreateWindowExW(0, L"EDIT", text.c_str(), WS_CHILD | WS_VISIBLE, 10, 50, 400, 24, main, nullptr,
                                     nullptr, nullptr);
  SetFocus(main);  // neither shows a caret
  EXPECT_EQ(Pixels(), Pixels(fresh));
}

// The text size changed while a field shows a text wider than it (a change
// of language's layout): the field draws, scrolls to its caret and moves it
// as a field made at that size does, at once and after keys.
TEST_F(EditShaping, AFieldDrawnAfterTheTextSizeChangedDrawsAsANewOne) {
  const std::wstring text = Field(L"Kestrel", 80);
  Hold(text);
  winapi::core::SetWantedLineHeight(24);
  const HWND fresh = CreateWindowExW(0, L"EDIT", text.c_str(), WS_CHILD | WS_VISIBLE, 10, 50, 400, 24, main, nullptr,
                                     nullptr, nullptr);
  const auto focusedPixels = [](HWND field) {
    SetFocus(field);
    InvalidateRect(field, nullptr, FALSE);
    UpdateWindow(field);
    return Pixels(field);
  };
  EXPECT_EQ(focusedPixels(edit), focusedPixels(fresh)) << "at the end of the text";
  for (const HWND field : {edit, fresh}) {
    SendMessageW(field, WM_KEYDOWN, VK_HOME, 0);
    for (int i = 0; i < 3; ++i) SendMessageW(field, WM_KEYDOWN, VK_RIGHT, 0);
  }
  EXPECT_EQ(focusedPixels(edit), focusedPixels(fresh)) << "three places into the text";
}

}  // namespace
