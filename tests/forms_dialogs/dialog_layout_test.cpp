// The dialogs on every screen the handheld accepts, where the 480 x 640
// layouts are scaled while the text keeps a size that reads, in each
// language: a title band holds its title, whatever it breaks into, and
// nothing on the panel lies over the title's lines or over another
// control; the help covers the form behind it wherever its parts lie.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "forms/dialogs/OkCancelDialog.h"
#include "forms/dialogs/OkDialog.h"
#include "forms/editbox/editbox_dialog.h"
#include "forms/help/HelpDialog.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

using forms::window_ops;
using forms_test::DrawnText;

struct Screen {
  int width, height;
};

// String ids of the resource file.
constexpr int kRenamePrompt = 400;
constexpr int kNewPlayerPrompt = 401;
constexpr int kSolvedTitle = 403;
constexpr int kSolvedMessage = 220;
constexpr int kHelpCaption = 389;
constexpr int kPreferencesHelp = 393;

std::string Describe(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

template <class View>
RECT RectOf(const View& view) {
  const auto r = window_ops::rect(view.display().handle());
  return {r.left, r.top, r.right, r.bottom};
}

using Named = std::vector<std::pair<std::string, RECT>>;

class DialogLayoutTest : public DialogsTest, public ::testing::WithParamInterface<std::pair<Screen, const wchar_t*>> {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    screen = GetParam().first;
    ASSERT_TRUE(LoadResourceStrings(CachedResourcesFileName(), ResourcesFileName(), GetParam().second, screen.width,
                                    screen.height));
    // The frame sizes the main window to the loaded layout's screen.
    state.reset();
    state = std::make_unique<Application>();
    Settle();
  }

  // The lines of title drawn in the panel at its place, on the screen.
  static Named TitleLines(const std::vector<DrawnText>& drawn, const std::wstring& title, const RECT& panel) {
    const std::string whole = wide_to_utf8(title);
    Named lines;
    for (const DrawnText& text : drawn) {
      if (text.text.empty() || whole.find(text.text) == std::string::npos) continue;
      lines.emplace_back("title line \"" + text.text + "\"",
                         RECT{panel.left + text.box.left, panel.top + text.box.top, panel.left + text.box.right,
                              panel.top + text.box.bottom});
    }
    return lines;
  }

  // Every title line read whole and inside the panel; the controls on the
  // panel, the title's lines among them, overlap nothing and lie on the
  // panel, and the panel on the screen.
  void ExpectReadsWhole(const std::vector<DrawnText>& drawn, const std::wstring& title, const RECT& panel,
                        const Named& controls) {
    for (const DrawnText& text : drawn) EXPECT_FALSE(forms_test::IsCut(text)) << forms_test::Describe(text);
    const Named lines = TitleLines(drawn, title, panel);
    EXPECT_FALSE(lines.empty()) << "the title is not drawn";
    Named all = lines;
    all.insert(all.end(), controls.begin(), controls.end());
    const RECT screenRect{0, 0, screen.width, screen.height};
    EXPECT_TRUE(Inside(panel, screenRect)) << "the panel " << Describe(panel);
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_TRUE(Inside(all[i].second, panel))
          << all[i].first << " " << Describe(all[i].second) << " off the panel " << Describe(panel);
      for (std::size_t j = i + 1; j < all.size(); ++j)
        EXPECT_FALSE(Overlap(all[i].second, all[j].second))
            << all[i].first << " " << Describe(all[i].second) << " overlaps " << all[j].first << " "
            << Describe(all[j].second);
    }
  }

  Screen screen{};
};

TEST_P(DialogLayoutTest, TheEditBoxDialogKeepsItsPromptAboveTheEntry) {
  for (int prompt : {kNewPlayerPrompt, kRenamePrompt}) {
    SCOPED_TRACE(prompt);
    const std::wstring title = ResourceManager::GetString(prompt);
    editbox_dialog dialog(state->FrameDisplay());
    dialog.SetPrompt(title);
    dialog.SetInitialText(prompt == kRenamePrompt ? L"Anne-Marie" : L"");
    DialogScript script(main);
    script.Answer()
        .Do([&] {
          const auto& form = *dialog.form();
          ExpectReadsWhole(
              forms_test::RepaintAllRecordingTexts(main), title, RectOf(*form.title),
              {{"the entry", RectOf(*form.entry)}, {"OK", RectOf(*form.ok)}, {"Cancel", RectOf(*form.cancel)}});
        })
        .Close();
    dialog.Show();
    app::run_message_loop();
    ASSERT_TRUE(script.Done());
  }
}

TEST_P(DialogLayoutTest, TheOkDialogsKeepTheirTitlesAboveTheirMessages) {
  {
    SCOPED_TRACE("the solved-game report");
    ok_dialog dialog;
    dialog.title = ResourceManager::GetString(kSolvedTitle);
    dialog.message = ResourceManager::GetString(kSolvedMessage);
    DialogScript script(main);
    script.Answer()
        .Do([&] {
          const auto& form = *dialog.form();
          ExpectReadsWhole(forms_test::RepaintAllRecordingTexts(main), dialog.title, RectOf(*form.title),
                           {{"the message", RectOf(*form.message)}, {"OK", RectOf(*form.button)}});
        })
        .Close();
    dialog.Show();
    app::run_message_loop();
    ASSERT_TRUE(script.Done());
  }
  {
    SCOPED_TRACE("the question whether to delete a player");
    ok_cancel_dialog dialog;
    DialogScript script(main);
    script.Answer()
        .Do([&] {
          const auto& form = *dialog.form();
          ExpectReadsWhole(
              forms_test::RepaintAllRecordingTexts(main), form.title->model().text, RectOf(*form.title),
              {{"the message", RectOf(*form.message)}, {"Yes", RectOf(*form.accept)}, {"No", RectOf(*form.cancel)}});
        })
        .Close();
    dialog.Show();
    app::run_message_loop();
    ASSERT_TRUE(script.Done());
  }
}

// The help is a panel like the other dialogs: its caption's lines in the
// band, the text box, its scroll bar and OK on the panel and apart.
TEST_P(DialogLayoutTest, TheHelpKeepsItsCaptionAboveTheText) {
  const std::wstring caption = ResourceManager::GetString(kHelpCaption);
  help_dialog dialog(ResourceManager::GetString(kPreferencesHelp), caption);
  DialogScript script(main);
  script.Answer()
      .Do([&] {
        const auto& form = *dialog.form();
        ExpectReadsWhole(forms_test::RepaintAllRecordingTexts(main), caption, RectOf(*form.caption),
                         {{"the text box", RectOf(*form.text->text_view)},
                          {"the scroll bar", RectOf(*form.text->bar_view)},
                          {"OK", RectOf(*form.ok)}});
      })
      .Close();
  dialog.Show();
  app::run_message_loop();
  ASSERT_TRUE(script.Done());
}

// A page colour no widget paints: red and blue at full, no green.
constexpr std::uint32_t kPage = 0xFFFF00FF;

bool ShowsThePage(std::uint32_t pixel) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return r - g > 100 && b - g > 100;
}

// Whatever lies under the help stays hidden: with the page behind painted
// in its own colour, no pixel of it shows anywhere in the help's extent
// (the box around its parts, short of the panel's rounded corners), between
// the caption, the text and OK least of all.
TEST_P(DialogLayoutTest, TheHelpCoversThePageUnderIt) {
  help_dialog dialog(ResourceManager::GetString(kPreferencesHelp), ResourceManager::GetString(kHelpCaption));
  DialogScript script(main);
  script.Answer()
      .Do([&] {
        const auto& form = *dialog.form();
        const auto& buffer = *app::instance().back_buffer();
        auto* pixels = reinterpret_cast<std::uint32_t*>(buffer.pixels());
        std::fill(pixels, pixels + static_cast<std::size_t>(buffer.width()) * buffer.height(), kPage);
        forms_test::RepaintAllRecordingTexts(main);
        RECT extent = RectOf(*form.caption);
        for (const RECT part : {RectOf(*form.text->text_view), RectOf(*form.text->bar_view), RectOf(*form.ok)})
          extent = {std::min(extent.left, part.left), std::min(extent.top, part.top),
                    std::max(extent.right, part.right), std::max(extent.bottom, part.bottom)};
        constexpr int kCorner = 3;
        int shown = 0;
        std::string first;
        for (int y = extent.top + kCorner; y < extent.bottom - kCorner; ++y)
          for (int x = extent.left + kCorner; x < extent.right - kCorner; ++x)
            if (ShowsThePage(buffer.pixel(x, y)) && shown++ == 0)
              first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        EXPECT_EQ(shown, 0) << "page pixels in the help's extent " << Describe(extent) << ", the first at " << first;
      })
      .Close();
  dialog.Show();
  app::run_message_loop();
  ASSERT_TRUE(script.Done());
}

std::vector<std::pair<Screen, const wchar_t*>> ScreensAndLanguages() {
  std::vector<std::pair<Screen, const wchar_t*>> cases;
  for (const Screen s : {Screen{240, 240}, Screen{240, 320}, Screen{240, 400}, Screen{240, 480}, Screen{320, 240},
                         Screen{800, 480}, Screen{1920, 1080}, Screen{3840, 2160}})
    for (const wchar_t* language : {L"en", L"de"}) cases.emplace_back(s, language);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(HandheldScreens, DialogLayoutTest, ::testing::ValuesIn(ScreensAndLanguages()),
                         [](const auto& info) {
                           return std::to_string(info.param.first.width) + "x" +
                                  std::to_string(info.param.first.height) + "_" + wide_to_utf8(info.param.second);
                         });

}  // namespace
}  // namespace dialogs_test
