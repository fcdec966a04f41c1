// The game form on every screen the handheld accepts, its layouts scaled
// from 480 x 640: whichever keypad arrangement the player chose, no key of
// either keypad touches or covers the form's buttons or the clock.
#include <cstdint>
#include <string>
#include <vector>

#include "forms/gameobject/Game.h"
#include "tests/support/gameform_fixture.h"
#include "winapi/headless/headless.h"

namespace gameform_test {
namespace {

std::string Describe(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

// With a pixel at least between them (right and bottom are exclusive).
bool Apart(const RECT& a, const RECT& b) {
  return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

class KeypadRoomTest : public GameFormOnScreenTest {
 protected:
  // As the options leave it: the arrangement chosen, then the Game tab.
  void ShowTheFormWithKeypads(std::uint32_t type) {
    state->game->SetEnteringNumbers(type);
    ShowGameFormCommand(false).Execute();
    Settle();
    ASSERT_NE(Form(), nullptr);
  }

  Game<3>& TheGame() { return dynamic_cast<Game<3>&>(*state->game); }

  template <class View>
  static RECT RectOf(const View& view) {
    const auto r = forms::window_ops::rect(view.display().handle());
    return {r.left, r.top, r.right, r.bottom};
  }

  // The shown windows of both keypads, named.
  std::vector<std::pair<std::string, RECT>> ShownKeys() {
    std::vector<std::pair<std::string, RECT>> keys;
    auto add = [&keys](const std::string& name, const auto& view) {
      if (view && Visible(*view)) keys.emplace_back(name, RectOf(*view));
    };
    auto addPad = [&add](const std::string& pad, const auto& set) {
      for (std::size_t i = 0; i < set.digits.size(); ++i) add(pad + " " + std::to_string(i + 1), set.digits[i]);
      add(pad + " x", set.x);
      add(pad + " s", set.s);
      add(pad + " ok", set.ok);
      add(pad + " frame", set.frame);
    };
    addPad("value", TheGame().keypads().value);
    addPad("candidate", TheGame().keypads().candidate);
    return keys;
  }

  // Some key is shown, and none meets a button.
  void ExpectKeysClearOfTheButtons() {
    const std::pair<const char*, RECT> buttons[] = {
        {"Hint step", RectOf(*Form()->hintStep)}, {"Hint", RectOf(*Form()->hint)},
        {"Undo", RectOf(*Form()->undo)},          {"Redo", RectOf(*Form()->redo)},
        {"clock", RectOf(TheGame().clockView())},
    };
    const auto keys = ShownKeys();
    ASSERT_FALSE(keys.empty());
    for (const auto& [key, place] : keys)
      for (const auto& [button, at] : buttons)
        EXPECT_TRUE(Apart(place, at)) << key << " " << Describe(place) << " meets " << button << " " << Describe(at);
  }
};

TEST_P(KeypadRoomTest, NoKeyMeetsTheButtonsOrTheClockInAnyArrangement) {
  for (std::uint32_t type = 0; type <= 5; ++type) {
    SCOPED_TRACE("enteringNumbers " + std::to_string(type));
    ShowTheFormWithKeypads(type);
    if (type < 2) {
      ExpectKeysClearOfTheButtons();
      continue;
    }
    // A popup opens by the clicked cell; the last row's lie nearest the
    // buttons.  Columns 0 and 6 of that row are free (a given cell opens
    // none).
    const RECT grid = RectOf(TheGame().gridView());
    for (int column : {0, 6}) {
      SCOPED_TRACE("popup at the last row's column " + std::to_string(column));
      const int x = grid.left + (2 * column + 1) * (grid.right - grid.left) / 18;
      winapi::headless::InjectClick(main, x, grid.bottom - 3);
      Settle();
      ExpectKeysClearOfTheButtons();
    }
    TheGame().HideKeypads();
    Settle();
  }
}

INSTANTIATE_TEST_SUITE_P(HandheldScreens, KeypadRoomTest,
                         ::testing::Values(Screen{240, 240}, Screen{240, 320}, Screen{320, 240}, Screen{800, 480},
                                           Screen{1920, 1080}, Screen{3840, 2160}),
                         ScreenName);

}  // namespace
}  // namespace gameform_test
