// The game form's clock on screens of every shape the handheld accepts, its
// layouts scaled from 480 x 640 by a different factor across than down:
// shown, the time reads whole beside its glyph; hidden, the glyph lies in
// the button.  The screens step up each side from the smallest, where a
// tall screen makes the button much higher than it is wide.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "forms/application/FormatSeconds.h"
#include "forms/gameobject/Game.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/gameform_fixture.h"
#include "winapi/headless/headless.h"

namespace gameform_test {
namespace {

using forms_test::DrawnText;

std::string Describe(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// What one repaint of the clock draws, in its window's coordinates.
struct ClockPaint {
  std::optional<RECT> glyph;
  std::vector<DrawnText> texts;
};

class ClockScreensTest : public GameFormOnScreenTest {
 protected:
  void SetUp() override {
    GameFormOnScreenTest::SetUp();
    // The clock shows no time without it; start-up installs it.
    installed.Install(&notus::ownerdraw::set_time_formatter);
    InstallTimeFormatter();
    ShowGameFormCommand(false).Execute();
    Settle();
  }

  const auto& ClockWindow() { return dynamic_cast<Game<3>&>(*state->game).clockView().display().handle(); }

  RECT ClockRect() {
    const auto r = forms::window_ops::rect(ClockWindow());
    return {r.left, r.top, r.right, r.bottom};
  }

  // The glyph and the texts a repaint of the whole window draws in the
  // clock's window (found by its origin).
  ClockPaint Repaint() {
    const RECT clock = ClockRect();
    ClockPaint paint;
    std::vector<std::string> calls;
    for (const auto& [call, origin] : forms_test::RepaintAllPlacedCalls(main)) {
      if (origin.x != clock.left || origin.y != clock.top) continue;
      calls.push_back(call);
      unsigned id = 0;
      int w = 0, h = 0, x = 0, y = 0;
      // A glyph is drawn from the glyph cache, once it is rendered there.
      if (std::sscanf(call.c_str(), "draw_bitmap(%u, %dx%d, (%d,%d))", &id, &w, &h, &x, &y) == 5 &&
          (id == game_form::kClockHiddenGlyph || id == game_form::kClockShownGlyph))
        paint.glyph = RECT{clock.left + x, clock.top + y, clock.left + x + w, clock.top + y + h};
    }
    paint.texts = forms_test::DrawnTextsOf(calls);
    for (DrawnText& text : paint.texts)
      text.box = {clock.left + text.box.left, clock.top + text.box.top, clock.left + text.box.right,
                  clock.top + text.box.bottom};
    return paint;
  }
};

TEST_P(ClockScreensTest, TheTimeReadsWholeBesideItsGlyph) {
  const RECT clock = ClockRect();
  {
    SCOPED_TRACE("hidden");
    const ClockPaint hidden = Repaint();
    ASSERT_TRUE(hidden.glyph.has_value()) << "no glyph in the clock " << Describe(clock);
    EXPECT_TRUE(Inside(*hidden.glyph, clock))
        << "the glyph " << Describe(*hidden.glyph) << " off the clock " << Describe(clock);
  }
  Click(game_form::kForm, game_form::kClockItem);
  winapi::headless::AdvanceTickCount((12 * 60 + 34) * 1000);
  Settle();
  const ClockPaint shown = Repaint();
  ASSERT_TRUE(shown.glyph.has_value()) << "no glyph in the clock " << Describe(clock);
  EXPECT_TRUE(Inside(*shown.glyph, clock))
      << "the glyph " << Describe(*shown.glyph) << " off the clock " << Describe(clock);
  ASSERT_EQ(shown.texts.size(), 1u) << "the clock shows no time";
  const DrawnText& time = shown.texts.front();
  EXPECT_EQ(time.text, "00:12:34");
  EXPECT_FALSE(forms_test::IsCut(time)) << forms_test::Describe(time);
  EXPECT_TRUE(Inside(time.box, clock)) << "the time's box " << Describe(time.box) << " off the clock "
                                       << Describe(clock);
  EXPECT_LE(shown.glyph->right, time.box.left)
      << "the time " << Describe(time.box) << " over the glyph " << Describe(*shown.glyph);
  // The clock, clicked, has the focus, whose ring runs 1 px inside its edge
  // and is 1 px wide, so anti-aliased it darkens the outer 2 px: the time's
  // last digit keeps at least one blank pixel column inside it.
  const forms_test::Ink ink = forms_test::InkShownIn(time);
  EXPECT_GE(clock.right - (time.box.left + ink.box.right), 3)
      << "the time's ink ends at " << time.box.left + ink.box.right << " in the clock " << Describe(clock);
}

// Each side from the smallest up, the other at its smallest, where the
// layouts shrink one way far more than the other; then devices of common
// shapes, and the largest; each in both languages, which have layouts of
// their own.
std::vector<Screen> Screens() {
  std::vector<Screen> sizes;
  for (int height : {240, 280, 320, 360, 400, 440, 480, 560, 640, 800, 1024, 1600, 2560, 4096})
    sizes.push_back({240, height});
  for (int width : {320, 400, 480, 640, 800, 1600, 4096}) sizes.push_back({width, 240});
  for (const Screen s : {Screen{320, 480}, Screen{480, 640}, Screen{480, 800}, Screen{1080, 1920}, Screen{1920, 1080},
                         Screen{2160, 3840}, Screen{4096, 4096}})
    sizes.push_back(s);
  std::vector<Screen> screens;
  for (const wchar_t* language : {L"en", L"de"})
    for (const Screen s : sizes) screens.push_back({s.width, s.height, language});
  return screens;
}

INSTANTIATE_TEST_SUITE_P(HandheldScreens, ClockScreensTest, ::testing::ValuesIn(Screens()), ScreenName);

}  // namespace
}  // namespace gameform_test
