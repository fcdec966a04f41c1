// The list box through the real controller: its rows, selection by mouse and
// keys, the refresh when the items change, scrolling by the bar, and paint.

#include "notus/ownerdraw/list_box.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "notus/ownerdraw/list_sizes.h"
#include "notus/ownerdraw/push_button.h"
#include "notus/ownerdraw/scroll_bar.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/sizing_host.h"
#include "tests/support/widget_fixture.h"
#include "winapi/default_font.h"
#include "winapi/text_measures.h"

namespace {

using namespace widget_test;
using notus::ownerdraw::listbox_manager;
using notus::ownerdraw::listbox_model;

using parent_display = std::shared_ptr<notus::displays::display<traits>>;

// 120 x 110 at the main window's origin: a list window 100 wide with 4 rows
// of 25 px (10 px left over) and the bar at x 100..119.
constexpr notus::rect<traits> kBox{0, 0, 120, 110};

class ListBox : public WidgetTest {
 protected:
  // The bar lays itself out on its size event.
  void SetUp() override {
    WidgetTest::SetUp();
    sizing_host::install();
  }

  // A list box with `count` items "item 0", "item 1" ..., refreshed unless
  // the test wants to set things up first.
  std::unique_ptr<listbox_manager> make(int count, bool refresh = true) {
    auto box = std::make_unique<listbox_manager>(kBox, parent_display());
    fill(*box, count);
    box->list_view->model().selection_callback = [this](unsigned int index) { told.push_back(index); };
    if (refresh) announce(*box);
    return box;
  }

  static void fill(listbox_manager& box, int count) {
    auto& items = box.list_view->model().items;
    items.clear();
    for (int i = 0; i < count; ++i) items.push_back(std::make_shared<std::wstring>(L"item " + std::to_wstring(i)));
  }

  static void announce(listbox_manager& box) {
    listbox_model::model_update u;
    box.list_view->model().raise(u);
  }

  // "top T sel S bar P rows -x--": the model, the bar's position and the
  // rows' marks, at a glance.
  static std::string describe(listbox_manager& box) {
    const listbox_model& m = box.list_view->model();
    std::string marks;
    for (const auto& row : *box.rows) marks += row->model().selected ? 'x' : '-';
    return "top " + std::to_string(m.top) + " sel " + std::to_string(m.selected) + " bar " +
           std::to_string(box.scrollbar_view->model().position) + " rows " + marks;
  }

  static std::vector<std::wstring> texts(listbox_manager& box) {
    std::vector<std::wstring> out;
    for (const auto& row : *box.rows) out.push_back(row->model().text);
    return out;
  }

  // Sets top and selection as the owner would, then refreshes.
  static void show(listbox_manager& box, int top, int selected) {
    box.list_view->model().set_top(top);
    box.list_view->model().set_selected(selected);
    announce(box);
  }

  std::vector<unsigned int> told;
};

TEST_F(ListBox, RowsFillTheHeightInWholeRowsBesideA20PxBar) {
  auto box = make(10);
  ASSERT_EQ(box->rows->size(), 4u) << "110 / 25";
  int i = 0;
  for (const auto& row : *box->rows) {
    SCOPED_TRACE(i);
    EXPECT_EQ(row->model().id, i);
    const auto& r = row->display().rectangle();
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{1, 25 * i, 101, 25 * i + 25}));
    ++i;
  }
  const RECT list = box->list_view->display().handle().get()->rect();
  const RECT bar = box->scrollbar_view->display().handle().get()->rect();
  EXPECT_EQ((std::vector<long>{list.left, list.top, list.right, list.bottom}), (std::vector<long>{0, 0, 100, 110}));
  EXPECT_EQ((std::vector<long>{bar.left, bar.top, bar.right, bar.bottom}), (std::vector<long>{100, 0, 120, 110}));
  const auto& range = box->scrollbar_view->model();
  EXPECT_EQ((std::vector<int>{range.min, range.max, range.page, range.position}), (std::vector<int>{0, 10, 4, 0}));
  EXPECT_EQ(texts(*box), (std::vector<std::wstring>{L"item 0", L"item 1", L"item 2", L"item 3"}));
}

// The text grows and shrinks with the screen (11 px lines on a 240 x 320
// one, 54 px full screen at 3840 x 2160), and the rows and the bar with it:
// the rows lie one under the other, whole inside the list, each giving its
// text a whole line, and the bar keeps its proportion to the text.
TEST_F(ListBox, RowsAndBarFollowTheTextSize) {
  struct Restore {
    ~Restore() { winapi::core::SetWantedLineHeight(winapi::core::kDefaultLineHeight); }
  } restore;
  // The statistics list full screen at 3840 x 2160 is 338 px high.
  constexpr notus::rect<traits> kTall{0, 0, 400, 338};
  for (int wanted : {11, 12, 16, 27, 54}) {
    SCOPED_TRACE(wanted);
    winapi::core::SetWantedLineHeight(wanted);
    const int line = notus::ownerdraw::face_device::create_for_screen()->text_extent(std::wstring()).height;
    auto box = std::make_unique<listbox_manager>(kTall, parent_display());
    fill(*box, 10);
    announce(*box);
    const RECT list = box->list_view->display().handle().get()->rect();
    const RECT bar = box->scrollbar_view->display().handle().get()->rect();
    EXPECT_EQ(bar.right - bar.left, (20 * line + 8) / 16);
    EXPECT_EQ(list.right, bar.left);

    int top = 0;
    for (const auto& row : *box->rows) {
      const auto& r = row->display().rectangle();
      EXPECT_EQ(r.top, top) << "row " << row->model().id;
      EXPECT_GT(r.bottom, r.top);
      top = r.bottom;
    }
    ASSERT_FALSE(box->rows->empty());
    const int row_height = top / static_cast<int>(box->rows->size());
    EXPECT_LE(top, list.bottom - list.top) << "the last row lies whole in the list";
    EXPECT_LT(list.bottom - list.top - top, row_height) << "no room is left for one more row";
    EXPECT_EQ(box->scrollbar_view->model().page, static_cast<int>(box->rows->size()));

    for (const std::string& call : only(paint(), "draw_text(\"item")) {
      int left = 0, text_top = 0, right = 0, bottom = 0;
      ASSERT_EQ(std::sscanf(call.c_str() + call.find('{'), "{%d,%d,%d,%d}", &left, &text_top, &right, &bottom), 4);
      EXPECT_GE(bottom - text_top, line) << call;
      EXPECT_LE(bottom, top) << call;
    }
  }
}

TEST_F(ListBox, PressAndDragSelectRowAfterRowWhileAMoveWithoutButtonDoesNothing) {
  auto box = make(10);
  show(*box, 3, -1);
  told.clear();
  route(mouse(mouse_action::move, 50, 35, 0));  // hovering selects nothing
  EXPECT_EQ(describe(*box), "top 3 sel -1 bar 3 rows ----");

  press(50, 35);  // row 2: item top + 1
  EXPECT_EQ(describe(*box), "top 3 sel 4 bar 3 rows -x--");
  route(mouse(mouse_action::move, 50, 60));  // dragged onto row 3
  EXPECT_EQ(describe(*box), "top 3 sel 5 bar 3 rows --x-");
  route(mouse(mouse_action::move, 50, 300));  // dragged below the list: still captured, no row there
  release(50, 300);
  EXPECT_EQ(controller.capturing(), nullptr);
  EXPECT_EQ(told, (std::vector<unsigned int>{4, 5}));

  route(mouse(mouse_action::move, 50, 85));  // the left button reported, but no press on the list
  route(mouse(mouse_action::move, 50, 10, 0));
  EXPECT_EQ(describe(*box), "top 3 sel 5 bar 3 rows --x-");
  EXPECT_EQ(told.size(), 2u);
}

TEST_F(ListBox, RowsPastTheItemsAreInert) {
  auto box = make(2);
  press(50, 10);
  release(50, 10);
  told.clear();
  EXPECT_EQ(describe(*box), "top 0 sel 0 bar 0 rows x---");

  for (int y : {60, 85}) {  // rows 3 and 4: no items
    press(50, y);
    route(mouse(mouse_action::move, 50, y + 1));
    release(50, y);
  }
  EXPECT_EQ(describe(*box), "top 0 sel 0 bar 0 rows x---");
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(texts(*box), (std::vector<std::wstring>{L"item 0", L"item 1", L"", L""}));
}

// Ten items, four rows; the keys go to the focused list window.
struct key_case {
  const char* name;
  int top;
  int selected;
  int code;
  const char* after;
  std::vector<unsigned int> told;
};

const std::vector<key_case> kKeyCases = {
    {"up on the first item", 0, 0, codes::up, "top 0 sel 0 bar 0 rows x---", {}},
    {"up inside the rows", 0, 2, codes::up, "top 0 sel 1 bar 0 rows -x--", {1}},
    {"up on the first visible row scrolls", 3, 3, codes::up, "top 2 sel 2 bar 2 rows x---", {2}},
    {"up below the first visible row", 3, 5, codes::up, "top 3 sel 4 bar 3 rows -x--", {4}},
    {"up with nothing selected", 3, -1, codes::up, "top 3 sel -1 bar 3 rows ----", {}},
    {"up on item 0 scrolled out of view", 3, 0, codes::up, "top 3 sel 0 bar 3 rows ----", {}},
    {"down on the last item", 6, 9, codes::down, "top 6 sel 9 bar 6 rows ---x", {}},
    {"down on the last visible row scrolls", 3, 6, codes::down, "top 4 sel 7 bar 4 rows ---x", {7}},
    {"down inside the rows", 3, 4, codes::down, "top 3 sel 5 bar 3 rows --x-", {5}},
    {"down with nothing selected takes the first visible", 3, -1, codes::down, "top 3 sel 3 bar 3 rows x---", {3}},
    {"return does nothing", 3, 4, codes::enter, "top 3 sel 4 bar 3 rows -x--", {}},
    {"space does nothing", 3, 4, codes::space, "top 3 sel 4 bar 3 rows -x--", {}},
};

TEST_F(ListBox, KeyTable) {
  for (const key_case& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    auto box = make(10);
    show(*box, c.top, c.selected);
    ASSERT_TRUE(window_ops::set_focus(box->list_view->display().handle()));
    told.clear();
    key_down(c.code);
    key_up(c.code);
    EXPECT_EQ(describe(*box), c.after);
    EXPECT_EQ(told, c.told);
  }
}

TEST_F(ListBox, UpAndDownInAnEmptyListDoNothing) {
  auto box = make(0);
  window_ops::set_focus(box->list_view->display().handle());
  key_down(codes::down);
  key_down(codes::up);
  EXPECT_EQ(describe(*box), "top 0 sel -1 bar 0 rows ----");
  EXPECT_TRUE(told.empty());
}

TEST_F(ListBox, LeftAndRightMoveToTheOtherTabGroups) {
  auto box = make(3);
  notus::ownerdraw::push_button_view before, after;
  place(before, {200, 0, 260, 20}, 0);
  place(after, {200, 40, 260, 60}, 2);
  window_ops::set_tab_index(box->list_view->display().handle(), 1);
  const auto& list = box->list_view->display().handle();
  window_ops::set_focus(list);
  key_down(codes::right);
  EXPECT_TRUE(window_ops::has_focus(after.display().handle()));
  window_ops::set_focus(list);
  key_down(codes::left);
  EXPECT_TRUE(window_ops::has_focus(before.display().handle()));
  EXPECT_EQ(describe(*box), "top 0 sel -1 bar 0 rows ----");
}

// When the number of items changes, the first row is clamped so the last
// page is full, and a selection past the items is cleared for the owner.
TEST_F(ListBox, ShrinkingMovesTopAndClearsASelectionPastTheItems) {
  auto box = make(20);
  show(*box, 10, 12);
  told.clear();
  fill(*box, 5);
  announce(*box);
  EXPECT_EQ(describe(*box), "top 1 sel -1 bar 1 rows ----");
  EXPECT_EQ(told, (std::vector<unsigned int>{0xFFFFFFFFu}));
  EXPECT_EQ(texts(*box), (std::vector<std::wstring>{L"item 1", L"item 2", L"item 3", L"item 4"}));
  EXPECT_EQ(box->scrollbar_view->model().max, 5);

  window_ops::set_focus(box->list_view->display().handle());
  key_down(codes::down);
  EXPECT_EQ(describe(*box), "top 1 sel 1 bar 1 rows x---");
  key_down(codes::up);
  EXPECT_EQ(describe(*box), "top 0 sel 0 bar 0 rows x---");

  fill(*box, 0);
  announce(*box);
  EXPECT_EQ(describe(*box), "top 0 sel -1 bar 0 rows ----");
  EXPECT_EQ(texts(*box), (std::vector<std::wstring>(4)));
}

TEST_F(ListBox, ATopNearTheEndBeforeTheFirstRefreshIsClamped) {
  auto box = make(20, false);
  box->list_view->model().set_top(18);
  box->list_view->model().set_selected(19);
  announce(*box);
  EXPECT_EQ(describe(*box), "top 16 sel 19 bar 16 rows ---x");
  EXPECT_EQ(texts(*box), (std::vector<std::wstring>{L"item 16", L"item 17", L"item 18", L"item 19"}));
}

TEST_F(ListBox, ModelIndexChecks) {
  listbox_model m;
  std::vector<unsigned int> heard;
  m.selection_callback = [&heard](unsigned int i) { heard.push_back(i); };
  EXPECT_NO_THROW(m.set_top(0)) << "the current top, even in an empty list";
  try {
    m.set_top(1);
    ADD_FAILURE() << "no throw";
  } catch (const std::range_error& e) {
    EXPECT_STREQ(e.what(), "Index out of range.");
  }
  EXPECT_THROW(m.set_selected(0), std::range_error);
  m.items.assign(3, std::make_shared<std::wstring>(L"x"));
  EXPECT_THROW(m.set_top(-1), std::range_error);
  EXPECT_THROW(m.set_top(3), std::range_error);
  m.set_top(2);
  EXPECT_EQ(m.top, 2);
  m.set_selected(2);
  m.set_selected(2);
  m.set_selected(-1);
  EXPECT_EQ(m.selected, -1);
  EXPECT_EQ(heard, (std::vector<unsigned int>{2, 2, 0xFFFFFFFFu}));
}

TEST_F(ListBox, TheBarScrollsTheRows) {
  auto box = make(10);
  click(110, 105);  // the down arrow
  EXPECT_EQ(describe(*box), "top 1 sel -1 bar 1 rows ----");
  EXPECT_EQ(texts(*box).front(), L"item 1");
  click(110, 80);  // the track below the box: one page
  EXPECT_EQ(describe(*box), "top 5 sel -1 bar 5 rows ----");
}

// With ten thousand rows the page's share of the track is far below a
// pixel: the box still stands as tall as the bar is wide, at the handheld's
// small text and the desktop's, and dragged to either end it shows the
// first or the last row.
TEST_F(ListBox, TheBoxOfALongListCanBeTakenAndDraggedToEitherEnd) {
  struct Restore {
    ~Restore() { winapi::core::SetWantedLineHeight(winapi::core::kDefaultLineHeight); }
  } restore;
  constexpr notus::rect<traits> kList{0, 0, 200, 300};
  constexpr int kCount = 10000;
  for (int wanted : {11, 16}) {
    SCOPED_TRACE(wanted);
    winapi::core::SetWantedLineHeight(wanted);
    auto box = std::make_unique<listbox_manager>(kList, parent_display());
    fill(*box, kCount);
    announce(*box);
    const RECT bar = box->scrollbar_view->display().handle().get()->rect();
    const auto& thumb =
        box->scrollbar_view->strategy<notus::ownerdraw::vertical_scrollbar_main_strategies>().box->display();
    const int x = (bar.left + bar.right) / 2;
    const auto centre = [&] { return bar.top + (thumb.rectangle().top + thumb.rectangle().bottom) / 2; };
    EXPECT_GE(thumb.rectangle().bottom - thumb.rectangle().top, bar.right - bar.left);

    press(x, centre());
    ASSERT_TRUE(thumb.has_capture()) << "a press on the box takes it";
    route(mouse(mouse_action::move, x, bar.bottom + 50));
    release(x, bar.bottom + 50);
    ASSERT_FALSE(box->rows->empty());
    EXPECT_EQ(texts(*box).back(), L"item " + std::to_wstring(kCount - 1));
    EXPECT_EQ(thumb.rectangle().bottom, bar.bottom - bar.top - (bar.right - bar.left)) << "on the down arrow";

    press(x, centre());
    ASSERT_TRUE(thumb.has_capture());
    route(mouse(mouse_action::move, x, bar.top - 50));
    release(x, bar.top - 50);
    EXPECT_EQ(texts(*box).front(), L"item 0");
  }
}

TEST_F(ListBox, PaintsTheListThenEachRow) {
  auto box = make(2);
  show(*box, 0, 1);
  window_ops::set_focus(box->list_view->display().handle());
  const calls all = paint();
  const calls list = only(all, "f");
  const calls expected_start{
      "fill_rect({0,0,100,110}, 0x8CEFDE, 255)",
      "frame_rect({0,0,100,110}, 0x634A39, 255)",
      "frame_rect({1,1,99,109}, 0x009BFF, 255)",
  };
  ASSERT_GE(list.size(), 4u);
  EXPECT_EQ(calls(list.begin(), list.begin() + 3), expected_start);
  EXPECT_EQ(only(list, "fill_rect({2"), calls{"fill_rect({2,26,99,49}, 0x4AAD9C, 255)"}) << "row 2 is selected";
  EXPECT_EQ(only(all, "draw_text"),
            (calls{"draw_text(\"item 0\", {4,3,97,22}, 4)", "draw_text(\"item 1\", {4,28,97,47}, 4)",
                   "draw_text(\"\", {4,53,97,72}, 4)", "draw_text(\"\", {4,78,97,97}, 4)"}));
}

}  // namespace

// A list's rows read as one list: where the widest row must be drawn smaller
// to fit, every row is drawn at that one size (never under the smallest that
// reads), and each row keeps its ink whole.
TEST_F(ListBox, EveryRowIsDrawnAtTheSizeTheWidestRowFits) {
  const int full = notus::ownerdraw::face_device::create_for_screen()->text_extent(L"Intermediate").width;
  // The text's room is the list's width less the bar and the row's 7 px.
  const int width = full * 4 / 5 + 7 + 20;
  auto box = std::make_unique<listbox_manager>(notus::rect<traits>{0, 0, width, 110}, parent_display());
  auto& items = box->list_view->model().items;
  for (const wchar_t* level : {L"Beginner", L"Intermediate", L"Master", L"Expert"})
    items.push_back(std::make_shared<std::wstring>(level));
  announce(*box);
  const std::vector<forms_test::DrawnText> drawn = forms_test::DrawnTextsOf(paint());
  ASSERT_EQ(drawn.size(), 4u);
  for (const forms_test::DrawnText& row : drawn) {
    SCOPED_TRACE(row.text);
    EXPECT_GE(row.lineHeight, notus::gdi::smallest_fitted_line_height) << "the widest row does not fit at full size";
    EXPECT_EQ(row.lineHeight, drawn[1].lineHeight) << "one size for the list";
    EXPECT_FALSE(forms_test::IsCut(row)) << forms_test::Describe(row);
  }
}

namespace {

// What a list costs in text measured: a step or a scroll, painted, lays out
// only the rows shown, however many items lie beyond them; filling the list
// lays out each item once.
class ListMeasures : public ListBox {
 protected:
  static std::uint64_t measured() { return winapi::core::TextMeasureCount(); }

  // Texts measured by one action.
  template <class Action>
  static std::uint64_t measured_by(Action action) {
    const std::uint64_t before = measured();
    action();
    return measured() - before;
  }

  // Texts measured by each kind of step, and by painting after it, in a
  // list of `count` items whose last shown row is selected.
  std::vector<std::uint64_t> step_costs(int count) {
    auto box = make(count);
    show(*box, 0, 3);
    window_ops::set_focus(box->list_view->display().handle());
    paint();
    std::vector<std::uint64_t> costs;
    costs.push_back(measured_by([&] { key_down(codes::down); }));  // scrolls by one
    costs.push_back(measured_by([&] { paint(); }));
    costs.push_back(measured_by([&] { key_down(codes::up); }));
    key_down(codes::up);
    key_down(codes::up);
    costs.push_back(measured_by([&] { key_down(codes::up); }));  // scrolls back
    costs.push_back(measured_by([&] { paint(); }));
    costs.push_back(measured_by([&] { click(110, 100); }));  // the bar's down arrow
    costs.push_back(measured_by([&] { paint(); }));
    EXPECT_EQ(describe(*box), "top 1 sel 0 bar 1 rows ----");
    return costs;
  }
};

TEST_F(ListMeasures, AStepOrAScrollMeasuresNoMoreWithTenThousandItemsThanWithTwenty) {
  const std::vector<std::uint64_t> few = step_costs(20);
  const std::vector<std::uint64_t> many = step_costs(10000);
  EXPECT_EQ(many, few);
  for (const std::uint64_t cost : many) EXPECT_LE(cost, 4u + 1u) << "the 4 rows shown, and the text's size";
}

TEST_F(ListMeasures, FillingAListMeasuresEachItemOnce) {
  // The device learns once per size whether each glyph keeps to the line;
  // a list of the same glyphs learns them first, so that what is counted
  // is the cost of the items, not of the process's first text.
  auto learner = std::make_unique<listbox_manager>(kBox, parent_display());
  auto& glyphs = learner->list_view->model().items;
  for (int digit = 0; digit < 10; ++digit)
    glyphs.push_back(std::make_shared<std::wstring>(L"meti " + std::to_wstring(digit)));
  announce(*learner);
  auto box = std::make_unique<listbox_manager>(kBox, parent_display());
  fill(*box, 1000);
  // Besides the items, the list and its bar ask the text's line height.
  EXPECT_LE(measured_by([&] { announce(*box); }), 1000u + 4u);
}

// A players list in many scripts: filling it measures each name once and
// draws none of them, once the syllables and words they are made of have
// been seen, whatever their number; the rows still hold every name's ink
// (DeviceTextTest checks the ink against the pixels drawn).
TEST_F(ListMeasures, FillingAListOfNamesInManyScriptsDrawsNoName) {
  struct Script {
    std::vector<std::wstring> parts;
    std::wstring joiner;
  };
  const Script scripts[] = {
      {{L"Ann", L"Zoë", L"Łukasz", L"Jürgen", L"Øy", L"Yves"}, L" "},
      {{L"สม", L"ชาย", L"ญี่", L"ปุ่น", L"นิ่ม", L"น้ำ", L"ทิพย์", L"ฎี"}, L""},
      {{L"မြန်", L"မာ", L"ကျော်", L"သန့်", L"ညွန့်", L"မန္တ", L"သင်္ချိုင်း"}, L""},
      {{L"བཀྲ", L"ཤིས", L"བསྟན", L"རྡོ", L"རྗེ", L"སྒྲོལ", L"ཀྲུང"}, L"\u0F0B"},
      {{L"王", L"李", L"伟", L"芳", L"秀", L"英"}, L""},
      {{L"محمد", L"أحمد", L"علي", L"فاطمة", L"مُحَمَّد", L"إبراهيم"}, L" "},
  };
  // Each part is seen shown in a list of its own.
  const auto see = [this](const std::wstring& part) {
    auto learner = std::make_unique<listbox_manager>(kBox, parent_display());
    learner->list_view->model().items.push_back(std::make_shared<std::wstring>(part));
    announce(*learner);
    paint();
  };
  auto box = std::make_unique<listbox_manager>(kBox, parent_display());
  auto& names = box->list_view->model().items;
  for (const Script& script : scripts) {
    for (const std::wstring& part : script.parts) see(part);
    see(script.joiner);
    for (const std::wstring& first : script.parts)
      for (const std::wstring& second : script.parts)
        if (first != second) names.push_back(std::make_shared<std::wstring>(first + script.joiner + second));
  }
  const std::uint64_t drawn_before = winapi::core::TextDrawCount();
  const std::uint64_t measures = measured_by([&] { announce(*box); });
  EXPECT_LE(measures, names.size() + 4u) << "each name measured once, and the text's line height";
  EXPECT_EQ(winapi::core::TextDrawCount() - drawn_before, 0u) << "of " << names.size() << " names";
}

// Names in many scripts, each of words of its own, so that no kept piece of
// another name answers for it: filling the list lays out the names that
// decide its one size and its rows' height, not every name, and the rows
// come out as a list of those names alone makes them.
TEST_F(ListMeasures, FillingAListOfNamesOfTheirOwnLaysOutOnlyTheNamesThatSizeIt) {
  struct Restore {
    ~Restore() { winapi::core::SetWantedLineHeight(winapi::core::kDefaultLineHeight); }
  } restore;
  winapi::core::SetWantedLineHeight(11);
  const std::wstring alphabets[] = {
      L"abcdefghijklmnoprstuvyz",
      L"абвгдежзиклмнопрстуфхя",
      L"αβγδεζηθικλμνξοπρστυφω",
      L"აბგდევზთიკლმნოპრსტუფქ",
      L"가나다라마바사아자차카타파하김이박최정강",
      L"ሀለሐመረሰቀበተነአከወዘየደገጠፈ",
      L"אבגדהוזחטיכלמנסעפצקרשת",
      L"ابتثجحخدذرزسشصضطعغفقلمنهوي",
  };
  // The widest name, which the list's one size must fit, and the tallest,
  // whose marks the rows must grow to hold.
  const std::wstring widest = L"Lindqvist-Österberg Åkesson-Wahlström von Hohenzollern-Sigmaringen";
  const std::wstring tallest = L"မြန်မာ";
  constexpr notus::rect<traits> box_rect{0, 0, 250, 110};
  // A few letters of each script first, so that what is counted is the
  // cost of the names rather than the first use of each letter.
  auto learner = std::make_unique<listbox_manager>(box_rect, parent_display());
  for (const std::wstring& letters : alphabets)
    for (const wchar_t letter : letters)
      learner->list_view->model().items.push_back(std::make_shared<std::wstring>(1, letter));
  announce(*learner);

  unsigned state = 7;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  auto box = std::make_unique<listbox_manager>(box_rect, parent_display());
  auto& names = box->list_view->model().items;
  std::size_t characters = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::wstring& letters = alphabets[static_cast<std::size_t>(i) % std::size(alphabets)];
    std::wstring name;
    for (int word = 0; word < 2; ++word) {
      if (word > 0) name += L' ';
      for (unsigned n = 3 + next() % 4; n > 0; --n) name += letters[next() % letters.size()];
    }
    characters += name.size();
    names.push_back(std::make_shared<std::wstring>(name));
  }
  names.insert(names.begin() + 1500, {std::make_shared<std::wstring>(widest), std::make_shared<std::wstring>(tallest)});
  const std::uint64_t laid_out_before = winapi::core::TextLaidOutCount();
  announce(*box);
  const std::uint64_t laid_out = winapi::core::TextLaidOutCount() - laid_out_before;
  EXPECT_LT(laid_out, characters / 10) << "of " << characters << " characters in " << names.size() << " names";

  auto alone = std::make_unique<listbox_manager>(box_rect, parent_display());
  for (const std::wstring& name : {std::wstring(L"Ann"), widest, tallest})
    alone->list_view->model().items.push_back(std::make_shared<std::wstring>(name));
  announce(*alone);
  ASSERT_GT(alone->row_text.line_height, 0) << "the widest name must be drawn smaller";
  ASSERT_GT(alone->row_height, alone->row_text.layout_row) << "the tallest name must grow the rows";
  EXPECT_EQ(box->row_text.line_height, alone->row_text.line_height);
  EXPECT_EQ(box->row_height, alone->row_height);
}

// The rows keep the one size the widest item needs while it is scrolled
// out of sight, take the full size again once the owner replaces it with a
// narrower one, and follow the text when its size changes.
TEST_F(ListBox, RowsKeepOneSizeUntilTheItemsOrTheTextSizeChange) {
  struct Restore {
    ~Restore() { winapi::core::SetWantedLineHeight(winapi::core::kDefaultLineHeight); }
  } restore;
  const int full = notus::ownerdraw::face_device::create_for_screen()->text_extent(L"Intermediate").width;
  const int width = full * 4 / 5 + 7 + 20;
  auto box = std::make_unique<listbox_manager>(notus::rect<traits>{0, 0, width, 110}, parent_display());
  auto& items = box->list_view->model().items;
  items.push_back(std::make_shared<std::wstring>(L"Intermediate"));
  for (int i = 1; i < 10; ++i) items.push_back(std::make_shared<std::wstring>(L"Easy " + std::to_wstring(i)));
  show(*box, 0, 3);
  window_ops::set_focus(box->list_view->display().handle());
  // The line heights the rows with items are drawn at, and the top item.
  const auto drawn = [&] {
    std::string out = "top " + std::to_string(box->list_view->model().top) + ":";
    for (const forms_test::DrawnText& row : forms_test::DrawnTextsOf(paint()))
      if (!row.text.empty()) out += " " + std::to_string(row.lineHeight);
    return out;
  };
  const std::string shrunk = drawn();
  ASSERT_NE(shrunk, "top 0: 0 0 0 0") << "the widest item must not fit at full size";

  key_down(codes::down);
  key_down(codes::down);
  EXPECT_EQ(drawn(), "top 2:" + shrunk.substr(shrunk.find(':') + 1)) << "scrolled past the widest item";

  items[0] = std::make_shared<std::wstring>(L"Easy 0");
  announce(*box);
  EXPECT_EQ(drawn(), "top 2: 0 0 0 0") << "the owner replaced the widest item";

  items[0] = std::make_shared<std::wstring>(L"Intermediate");
  announce(*box);
  EXPECT_EQ(drawn(), "top 2:" + shrunk.substr(shrunk.find(':') + 1));
  // At a smaller text every item fits the same rows.
  winapi::core::SetWantedLineHeight(11);
  key_down(codes::down);
  EXPECT_EQ(drawn(), "top 3: 0 0 0 0") << "the text's size changed";
}

}  // namespace

namespace {

// At the handheld's small text (11 px lines) a row leaves its text an 11 px
// box, which a name whose fallback glyphs reach above or below the line
// overflows even at the smallest size that reads.  The rows grow to hold
// every item's ink, so that each row reads whole and no other row shrinks
// for it; a list of names that keep to the line keeps the layout's rows.
TEST_F(ListBox, RowsHoldEveryItemsInkAtTheHandheldsSmallText) {
  struct Restore {
    ~Restore() { winapi::core::SetWantedLineHeight(winapi::core::kDefaultLineHeight); }
  } restore;
  winapi::core::SetWantedLineHeight(11);
  const int line = notus::ownerdraw::face_device::create_for_screen()->text_extent(std::wstring()).height;
  const int layout_row = notus::ownerdraw::list_sizes_for(line).row;
  constexpr int kHeight = 110;
  // Whether the rows keep the layout's height, grow, or may do either
  // (the Thai and Tibetan marks reach past the line by little).
  enum class rows { kept, grown, either };
  struct Case {
    const char* name;
    const wchar_t* odd_one;
    rows expected;
  };
  for (const Case& c : {Case{"Latin", L"Carol", rows::kept}, Case{"Myanmar", L"မြန်မာ", rows::grown},
                        Case{"Thai", L"ญี่ปุ่น", rows::either}, Case{"Tibetan", L"ཀྲུང", rows::either}}) {
    SCOPED_TRACE(c.name);
    auto box = std::make_unique<listbox_manager>(notus::rect<traits>{0, 0, 146, kHeight}, parent_display());
    auto& items = box->list_view->model().items;
    for (const wchar_t* name : {L"Ann", L"Bob", c.odd_one}) items.push_back(std::make_shared<std::wstring>(name));
    announce(*box);

    const std::vector<forms_test::DrawnText> drawn = forms_test::DrawnTextsOf(paint());
    int names = 0;
    for (const forms_test::DrawnText& row : drawn) {
      if (row.text.empty()) continue;
      ++names;
      EXPECT_FALSE(forms_test::IsCut(row)) << forms_test::Describe(row);
      EXPECT_EQ(row.lineHeight, 0) << forms_test::Describe(row) << " is drawn smaller than the text";
    }
    EXPECT_EQ(names, 3);

    // The rows shown lie one under the other, whole in the list, and the
    // bar's page counts them.
    int top = 0, shown = 0;
    for (const auto& row : *box->rows) {
      const auto& r = row->display().rectangle();
      if (r.bottom <= 0) continue;
      EXPECT_EQ(r.top, top) << "row " << row->model().id;
      top = r.bottom;
      ++shown;
    }
    ASSERT_GT(shown, 0);
    const int row_height = top / shown;
    EXPECT_LE(top, kHeight);
    EXPECT_EQ(box->scrollbar_view->model().page, shown);
    if (c.expected == rows::grown) {
      EXPECT_GT(row_height, layout_row);
    } else if (c.expected == rows::kept) {
      EXPECT_EQ(row_height, layout_row);
    }
    EXPECT_EQ(shown, kHeight / row_height);
  }
}

}  // namespace
