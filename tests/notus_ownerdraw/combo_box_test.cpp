// The combo box through the real controller: its layout, opening and closing
// by mouse and keys, what is committed (and how often the owner hears of it),
// and its paint.

#include "notus/ownerdraw/combo_box.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "notus/ownerdraw/push_button.h"
#include "tests/support/sizing_host.h"
#include "tests/support/widget_fixture.h"

namespace {

using namespace widget_test;
namespace combo = notus::ownerdraw::cobmbobox;

// Key code sent in EscapeDoesNothing, where the open list must ignore it: it neither closes nor
// commits.
constexpr int kEscape = 4;

// Closed: 200 x 24 at (10, 10).  The list below it: 180 x 100 (4 rows) with
// its bar at x 190..209.
constexpr notus::rect<traits> kClosed{10, 10, 210, 34};
// 100 px high, four 25 px rows. The layout test shows the list view taking x 10..190 and the
// scroll bar 190..210 of this rectangle.
constexpr notus::rect<traits> kList{10, 34, 210, 134};
// The middle of row r (0-based) of the open list.
constexpr int kRowX = 60;
// Row r spans 34 + 25r to 59 + 25r, so its middle is 12 px below its top. Row 0 is at y 46 and row
// 3 at y 121.
constexpr int row_y(int r) { return 34 + 25 * r + 12; }

// Six items against four visible rows, so the list needs its scroll bar. Valid indices are 0..5;
// select_item(6) is out of range.
const std::vector<std::wstring> kColours{L"red", L"green", L"blue", L"cyan", L"pink", L"grey"};

class ComboBox : public WidgetTest {
 protected:
  // Each test builds its combo boxes after this runs, so the sizing host and the button in tab
  // group 1 are in place first.
  void SetUp() override {
    WidgetTest::SetUp();
    sizing_host::install();
    // Another tab group, for the focus to go to.
    place(other, {300, 10, 360, 30}, 1);
  }

  // Builds the box with an empty display pointer and fills its list model with the six colours.
  // The update is raised once, after all items are in. Every commit the owner hears of is appended
  // to told.
  std::unique_ptr<combo::manager> make() {
    auto c = std::make_unique<combo::manager>(kClosed, kList, std::shared_ptr<notus::displays::display<traits>>());
    for (const std::wstring& colour : kColours)
      c->list_view->model().items.push_back(std::make_shared<std::wstring>(colour));
    c->selection_callback = [this](unsigned int index) { told.push_back(index); };
    notus::ownerdraw::listbox_model::model_update u;
    c->list_view->model().raise(u);
    return c;
  }

  // Open means the list is visible. While open, the scroll bar must be visible too and the
  // full-screen fake window enabled; when closed, both are hidden or disabled. Every call also
  // checks that these three agree.
  static bool is_open(combo::manager& c) {
    const bool list = c.list_view->display().handle().get()->visible();
    EXPECT_EQ(c.scrollbar_view->display().handle().get()->visible(), list);
    EXPECT_EQ(window_ops::is_enabled(c.fake_window_view->display().handle()), list);
    return list;
  }

  static bool focused(const notus::details::handle& h) { return window_ops::has_focus(h); }

  // "label L list S rows -x--": what the label shows, the list model's
  // selection and the rows' marks.
  static std::string describe(combo::manager& c) {
    // One mark per visible row, from that row's own model, so only four marks appear whatever the
    // item count.
    std::string marks;
    for (const auto& row : *c.rows) marks += row->model().selected ? 'x' : '-';
    const std::wstring& label = c.label_view->model().text;
    return "label " + std::string(label.begin(), label.end()) + " list " +
           std::to_string(c.list_view->model().selected) + " rows " + marks;
  }

  // (200, 20) lies inside the drop-down button's rectangle, x 184..210, y 10..34.
  void open_by_button() { click(200, 20); }

  notus::ownerdraw::push_button_view other;
  std::vector<unsigned int> told;
};

TEST_F(ComboBox, LayoutOfA200By24Box) {
  auto c = make();
  auto rect_of = [](const auto& view) {
    const RECT r = view->display().handle().get()->rect();
    return std::vector<long>{r.left, r.top, r.right, r.bottom};
  };
  // The label's right edge (186) overlaps the button's left edge (184) by 2 px.
  EXPECT_EQ(rect_of(c->label_view), (std::vector<long>{10, 10, 186, 34}));
  EXPECT_EQ(rect_of(c->button_view), (std::vector<long>{184, 10, 210, 34}));
  // The fake window covers any point a press could land on. Its z order of -200 differs from the
  // -201 shared by the list and scroll bar.
  EXPECT_EQ(rect_of(c->fake_window_view), (std::vector<long>{-25000, -25000, 25000, 25000}));
  EXPECT_EQ(rect_of(c->list_view), (std::vector<long>{10, 34, 190, 134}));
  EXPECT_EQ(rect_of(c->scrollbar_view), (std::vector<long>{190, 34, 210, 134}));
  EXPECT_EQ(c->rows->size(), 4u);
  EXPECT_EQ(c->fake_window_view->display().handle().get()->z_order(), -200);
  EXPECT_EQ(c->list_view->display().handle().get()->z_order(), -201);
  EXPECT_EQ(c->scrollbar_view->display().handle().get()->z_order(), -201);
  EXPECT_FALSE(is_open(*c));
  // Before any commit nothing is selected. The label is then empty, which gives "label  list -1"
  // with two spaces.
  EXPECT_EQ(c->selected, -1);
  EXPECT_EQ(describe(*c), "label  list -1 rows ----");
}

TEST_F(ComboBox, SelectItemCommitsOnlyAnItem) {
  auto c = make();
  // Both 6 (past the last index 5) and -1 leave the selection and the owner untouched.
  c->select_item(6);
  c->select_item(-1);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(c->selected, -1);
  c->select_item(5);
  EXPECT_EQ(told, (std::vector<unsigned int>{5}));
  EXPECT_EQ(c->selected, 5);
  EXPECT_EQ(c->label_view->model().text, L"grey");
  EXPECT_EQ(c->list_view->model().selected, 5);
}

TEST_F(ComboBox, HoverHighlightsAndAPressAndReleaseOnARowCommitsOnce) {
  auto c = make();
  c->select_item(0);
  // Clears the commit from the setup selection, so only later commits are counted.
  told.clear();
  click(50, 20);  // the label
  ASSERT_TRUE(is_open(*c));
  EXPECT_TRUE(focused(c->list_view->display().handle()));

  // A move with no button held moves the list's highlight only. The label still reads red and
  // nothing is committed.
  route(mouse(mouse_action::move, kRowX, row_y(2), 0));  // no button held
  EXPECT_EQ(describe(*c), "label red list 2 rows --x-");
  EXPECT_TRUE(told.empty());

  press(kRowX, row_y(1));
  EXPECT_EQ(describe(*c), "label red list 1 rows -x--");
  release(kRowX, row_y(1));
  EXPECT_FALSE(is_open(*c));
  EXPECT_EQ(told, (std::vector<unsigned int>{1})) << "one release, one commit";
  EXPECT_EQ(describe(*c), "label green list 1 rows -x--");
  // Closing returns the focus to the label rather than letting it move on to the next window.
  EXPECT_TRUE(focused(c->label_view->display().handle())) << "not the next window in tab order";
  EXPECT_EQ(controller.capturing(), nullptr);
}

TEST_F(ComboBox, APressOutsideClosesWithoutChangeAndALaterReturnKeepsTheOldItem) {
  auto c = make();
  c->select_item(0);
  told.clear();
  open_by_button();
  ASSERT_TRUE(is_open(*c));
  route(mouse(mouse_action::move, kRowX, row_y(3), 0));
  EXPECT_EQ(describe(*c), "label red list 3 rows ---x");

  // The press lands outside both the label and the list, so the fake window takes it. That closes
  // the list without a commit.
  press(600, 200);
  release(600, 200);
  EXPECT_FALSE(is_open(*c));
  EXPECT_TRUE(told.empty());
  // The list's selection falls back from the hovered row 3 to the committed row 0.
  EXPECT_EQ(describe(*c), "label red list 0 rows x---") << "the hovered row is forgotten";

  // The label has the focus again; Return commits what is committed, and
  // opens on its release.
  ASSERT_TRUE(focused(c->label_view->display().handle()));
  key_down(codes::enter);
  key_up(codes::enter);
  EXPECT_EQ(c->label_view->model().text, L"red");
  // Enter's press on the closed label may report a commit, but only of the item already committed,
  // 0.
  for (unsigned int index : told) EXPECT_EQ(index, 0u);
  EXPECT_TRUE(is_open(*c));
}

// Any button closes the open list from outside it, as the primary does;
// on a row, only the primary chooses.
TEST_F(ComboBox, APressOfAnyButtonOutsideClosesTheListAndOnlyThePrimaryChooses) {
  for (const int button : {buttons::right, buttons::middle}) {
    SCOPED_TRACE(button == buttons::right ? "right" : "middle");
    auto c = make();
    c->select_item(0);
    told.clear();
    open_by_button();
    ASSERT_TRUE(is_open(*c));
    // A right or middle press on a row neither chooses it nor closes the list. The same press
    // outside it closes the list.
    press(kRowX, row_y(2), button);
    release(kRowX, row_y(2), button);
    EXPECT_TRUE(is_open(*c)) << "a row is not chosen";
    EXPECT_TRUE(told.empty());
    press(600, 200, button);
    release(600, 200, button);
    EXPECT_FALSE(is_open(*c));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(c->label_view->model().text, L"red");
  }
}

TEST_F(ComboBox, UpAndDownOnTheClosedLabelCommitEachTime) {
  auto c = make();
  c->select_item(1);
  told.clear();
  window_ops::set_focus(c->label_view->display().handle());
  // From item 1: Down gives 2, a second Down gives 3 (even without a key-up between them), and Up
  // gives 2 again. Each one is committed at once.
  key_down(codes::down);
  key_up(codes::down);
  key_down(codes::down);
  key_down(codes::up);
  EXPECT_EQ(told, (std::vector<unsigned int>{2, 3, 2}));
  EXPECT_EQ(describe(*c), "label blue list 2 rows --x-");
  EXPECT_FALSE(is_open(*c));
}

TEST_F(ComboBox, ReturnOpensOnReleaseAndOnTheOpenListClosesCommitsAndStaysClosed) {
  auto c = make();
  c->select_item(0);
  const auto& label = c->label_view->display().handle();
  window_ops::set_focus(label);
  key_down(codes::enter);
  EXPECT_FALSE(is_open(*c)) << "not on the press";
  key_up(codes::enter);
  ASSERT_TRUE(is_open(*c));
  EXPECT_TRUE(focused(c->list_view->display().handle()));

  told.clear();
  // From item 0, two Downs move the open list to 2. The commit waits for the closing key.
  key_down(codes::down);
  key_down(codes::down);
  EXPECT_TRUE(told.empty()) << "nothing committed while the list is open";
  key_down(codes::enter);
  EXPECT_FALSE(is_open(*c));
  EXPECT_EQ(told, (std::vector<unsigned int>{2}));
  EXPECT_TRUE(focused(label));
  // The key-up of the Enter that closed the list would otherwise be read as the release that opens
  // it.
  key_up(codes::enter);
  EXPECT_FALSE(is_open(*c)) << "the release that follows must not reopen it";
  EXPECT_EQ(describe(*c), "label blue list 2 rows --x-");

  key_down(codes::space);  // Space works the same way
  key_up(codes::space);
  ASSERT_TRUE(is_open(*c));
  key_down(codes::space);
  key_up(codes::space);
  EXPECT_FALSE(is_open(*c));
}

TEST_F(ComboBox, TabLeftAndRightCloseWithoutCommit) {
  // Each of these keys closes the list and moves the focus on to the button in the other tab
  // group. The hovered row is dropped, back to the committed item.
  for (int code : {codes::tab, codes::left, codes::right}) {
    SCOPED_TRACE(code);
    auto c = make();
    c->select_item(0);
    told.clear();
    open_by_button();
    key_down(codes::down);
    EXPECT_EQ(describe(*c), "label red list 1 rows -x--");
    key_down(code);
    key_up(code);
    EXPECT_FALSE(is_open(*c));
    EXPECT_TRUE(focused(other.display().handle()));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(describe(*c), "label red list 0 rows x---");
  }
}

TEST_F(ComboBox, EscapeDoesNothing) {
  auto c = make();
  open_by_button();
  key_down(kEscape);
  key_up(kEscape);
  EXPECT_TRUE(is_open(*c));
  EXPECT_TRUE(focused(c->list_view->display().handle()));
  EXPECT_TRUE(told.empty());
}

// Many combo boxes opened, chosen from and closed in every way, then
// destroyed (some while open): the sanitizers watch.
TEST_F(ComboBox, OpenChooseCloseCycles) {
  // Each round commits four times: the row click, Down on the closed label, Enter's press on the
  // closed label, and Enter's press on the open list. That makes the expected 20 x 4. Odd rounds
  // leave the list open when c is destroyed at the end of the body.
  for (int round = 0; round < 20; ++round) {
    auto c = make();
    click(50, 20);
    route(mouse(mouse_action::move, kRowX, row_y(round % 4), 0));
    click(kRowX, row_y(round % 4));
    open_by_button();
    press(600, 200);
    release(600, 200);
    window_ops::set_focus(c->label_view->display().handle());
    key_down(codes::down);
    key_down(codes::enter);
    key_up(codes::enter);
    key_down(codes::enter);
    key_up(codes::enter);
    if (round % 2 == 1) click(50, 20);  // left open
    paint();
  }
  EXPECT_EQ(told.size(), 20u * 4u);
  EXPECT_EQ(controller.capturing(), nullptr);
}

TEST_F(ComboBox, PaintsTheLabelAndTheDropDownButton) {
  auto c = make();
  c->select_item(1);
  window_ops::set_focus(c->label_view->display().handle());
  const calls all = paint();
  const calls expected{
      // The button's face has the window's size, so its outline is whole.
      "draw_bitmap(18, 26x24, (0,0))",
      "begin_bitmap(18, 26, 24)",
      "fill_rounded_rect_radii({1,1,25,23}, [0 0 5 5 5 5 0 0], 0xB2FCD3, 255)",
      "fill_polygon([(7,7) (13,17) (19,7)], 0x000073, 200)",
      "end_bitmap()",
      "draw_bitmap(18, 26x24, (0,0))",
      "draw_text(\"\", {1,1,25,23}, 5)",
      "frame_rounded_rect_radii({1,1,25,23}, [0 0 5 5 5 5 0 0], 1, 0x185239, 255)",
      "fill_rounded_rect_radii({1,1,175,23}, [5 5 0 0 0 0 5 5], 0x6E9992, 255)",
      "frame_rounded_rect_radii({1,1,175,23}, [5 5 0 0 0 0 5 5], 1, 0x185239, 255)",
      "draw_text(\"green\", {3,3,173,21}, 4)",
  };
  // Other windows paint first, so the comparison starts at the combo button's first call and runs
  // to the end.
  auto first = std::find(all.begin(), all.end(), expected.front());
  ASSERT_NE(first, all.end());
  EXPECT_EQ(calls(first, all.end()), expected);

  window_ops::set_focus(other.display().handle());
  // The button is painted pressed after the focus leaves the label. The label's fill then changes
  // colour and alpha, and a different bitmap is begun.
  c->button_view->model().pressed = true;
  window_ops::invalidate(c->button_view->display().handle());
  const calls pressed = paint();
  EXPECT_EQ(count(pressed, "begin_bitmap(17, 26, 24)"), 1);
  EXPECT_EQ(only(pressed, "fill_rounded_rect_radii({1,1,175"),
            calls{"fill_rounded_rect_radii({1,1,175,23}, [5 5 0 0 0 0 5 5], 0x8CEFDE, 240)"});

  // Disabling the button changes the order: its text is drawn before a third bitmap, which it
  // begins, and that bitmap holds a grey rounded fill.
  window_ops::disable(c->button_view->display().handle());
  const calls disabled = paint();
  EXPECT_EQ(calls(disabled.begin(), disabled.begin() + 3),
            (calls{"draw_text(\"\", {1,1,25,23}, 5)", "draw_bitmap(19, 26x24, (0,0))", "begin_bitmap(19, 26, 24)"}));
  EXPECT_EQ(count(disabled, "fill_rounded_rect({1,1,25,23}, 5, 0xC8C8C8, 240)"), 1);
}

}  // namespace
