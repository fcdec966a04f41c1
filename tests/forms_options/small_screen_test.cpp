// The options form on screens where the 480 x 640 layouts shrink faster
// than the text, in each language: the handheld's smallest, 240 x 320
// upright, 320 x 240 on its side and 240 x 240, and the sizes between them
// and the layouts' own, the desktop's window on a low display (432 x 576)
// among them.  There a box scaled from the layouts' may come out lower than
// the scaled text's ink, by the row a descender puts below the line.  Every
// text reads whole (drawn smaller where its box is too small for it) and no
// window paints over another's text, so a group's caption keeps above its
// first control.  The game form's clock has its own test over every shape
// of screen.
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "tests/forms_options/options_fixture.h"
#include "tests/support/DrawnTexts.h"

namespace options_test {
namespace {

using forms_test::DrawnText;

using gameform_test::Screen;

class SmallScreenTest : public OptionsFormTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    OptionsFormTest::SetUp();
    const Screen& screen = GetParam();
    StartOnScreen(screen.language, screen.width, screen.height);
  }

  // What a repaint of the whole window draws: the texts, and what is wrong
  // with them (cut by their boxes, or painted over by another window).
  std::vector<DrawnText> Repaint(std::vector<std::string>& faults) {
    const std::vector<std::pair<std::string, POINT>> placed = forms_test::RepaintAllPlacedCalls(main);
    std::vector<std::string> calls;
    for (const auto& [call, origin] : placed) calls.push_back(call);
    const std::vector<DrawnText> drawn = forms_test::DrawnTextsOf(calls);
    for (const DrawnText& text : drawn)
      if (forms_test::IsCut(text)) faults.push_back("cut " + forms_test::Describe(text));
    for (const std::string& overlapped : forms_test::OverlappedTexts(placed)) faults.push_back(overlapped);
    return drawn;
  }
};

bool Draws(const std::vector<DrawnText>& drawn, const std::string& text) {
  for (const DrawnText& d : drawn)
    if (d.text == text) return true;
  return false;
}

TEST_P(SmallScreenTest, EveryOptionsPageReadsWholeAndUncovered) {
  OpenThroughTheTabBar();
  ASSERT_NE(Options(), nullptr);
  const std::pair<int, const char*> pages[] = {{1, "Game"}, {2, "Assistance"}, {3, "Statistics"}, {5, "Preferences"}};
  for (const auto& [tab, name] : pages) {
    SCOPED_TRACE(name);
    ClickTab(tab);
    std::vector<std::string> faults;
    const std::vector<DrawnText> drawn = Repaint(faults);
    EXPECT_TRUE(Draws(drawn, wide_to_utf8(ResourceManager::GetItemConfig(OptionsForm::kForm, 3).text)))
        << "the Statistics tab's caption";
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest,
                         ::testing::Values(Screen{240, 320}, Screen{240, 320, L"de"}, Screen{320, 240},
                                           Screen{320, 240, L"de"}, Screen{240, 240}, Screen{240, 240, L"de"},
                                           Screen{270, 360}, Screen{270, 360, L"de"}, Screen{300, 400},
                                           Screen{300, 400, L"de"}, Screen{360, 480}, Screen{360, 480, L"de"},
                                           Screen{400, 533}, Screen{400, 533, L"de"}, Screen{432, 576},
                                           Screen{432, 576, L"de"}, Screen{400, 300}, Screen{400, 300, L"de"},
                                           Screen{300, 300}, Screen{300, 300, L"de"}),
                         gameform_test::ScreenName);

}  // namespace
}  // namespace options_test
