// The grid painter's pixels, painted into a headless back buffer and probed
// inside the shapes each layer draws.

#include "forms/grid/GridPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tests/support/folders.h"
#include "tests/support/host_fixture.h"

namespace {

using grid::Bitmap;
using grid::GridRect;
using host_test::argb;

// The colour the painter leaves wherever nothing is drawn. Every probe below compares against it,
// and InkIn skips it by default, so a cell with nothing in it counts zero pixels.
constexpr std::uint32_t kBackground = argb(255, 0xEB, 0xEB, 0xFF);
constexpr std::uint32_t kBlack = argb(255, 0, 0, 0);

// Channels of a packed pixel: red in bits 16 to 23, green in 8 to 15, blue in 0 to 7. The alpha
// byte is ignored. For argb(255, 0xFF, 0x62, 0x62), R gives 255 and G gives 98.
int R(std::uint32_t p) { return (p >> 16) & 0xFF; }
int G(std::uint32_t p) { return (p >> 8) & 0xFF; }
int B(std::uint32_t p) { return p & 0xFF; }

// What a rectangle of the back buffer holds besides `except`.
struct Ink {
  // Only pixels that differ from `except` are counted. red, green and blue add up their channels
  // over those pixels. reddish and greenish count pixels whose channel beats both others by more
  // than 60, and dark counts pixels whose channels sum to under 200.
  int pixels = 0;
  int red = 0, green = 0, blue = 0;  // sums
  int reddish = 0, greenish = 0, dark = 0;
};

// Wraps a painting strategy with its model. Call Size before Paint, Cell or Sub, because the cell
// rectangles and images come from the strategy's Resize. The constructor clears every cell's
// candidates, so a fresh model paints no pencil marks until a test sets some.
template <unsigned N>
class Painter {
 public:
  grid::grid_main_strategy<N> strategy;
  grid::GridModel<N> model;

  Painter() {
    for (auto& cell : model.cells) cell.candidates.reset();
  }
  // Keeps the size for Paint and rebuilds the strategy's layout and images. Passing `digits` false
  // selects the letter images, as LetterModeDrawsOtherImages shows.
  void Size(int w, int h, bool digits = true) {
    width = w;
    height = h;
    strategy.Resize(w, h, digits);
  }
  void Paint(bool focused = false) {
    // The back buffer is 10 px larger than the view on each axis, so a probe just past the view,
    // such as x = 300 in a 300-wide view, reads a real pixel that painting must leave alone.
    host_test::app::resize_back_buffer(width + 10, height + 10);
    auto dev = notus::gdi::device<notus::traits>::create_for_dc(nullptr, nullptr, 0, 0);
    strategy.Paint(*dev, model, width, height, focused);
  }
  std::uint32_t At(int x, int y) const { return host_test::app::instance().back_buffer()->pixel(x, y); }
  const GridRect& Cell(int i) const { return strategy.cells()[i].rect; }
  // Both edges are inclusive here, unlike the exclusive right and bottom of a RECT, so a cell's
  // frame pixels at rect.right and rect.bottom are counted.
  Ink InkIn(const GridRect& r, std::uint32_t except = kBackground) const {
    Ink ink;
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) {
        const std::uint32_t p = At(x, y);
        if (p == except) continue;
        ++ink.pixels;
        ink.red += R(p);
        ink.green += G(p);
        ink.blue += B(p);
        if (R(p) > G(p) + 60 && R(p) > B(p) + 60) ++ink.reddish;
        if (G(p) > R(p) + 60 && G(p) > B(p) + 60) ++ink.greenish;
        if (R(p) + G(p) + B(p) < 200) ++ink.dark;
      }
    return ink;
  }
  // Sub-cell d of cell i, inside the cell.
  GridRect Sub(int i, int d) const {
    // A cell's x and y arrays hold N + 1 sub-cell edges. d % N picks the column and d / N the row,
    // and the result is inset by 1 px on each side. With x = {267, 277, 287, 298} and N = 3,
    // sub-cell 4 spans x 278 to 286.
    const auto& c = strategy.cells()[i];
    return {c.x[d % N] + 1, c.y[d / N] + 1, c.x[d % N + 1] - 1, c.y[d / N + 1] - 1};
  }
  // Both stay zero until Size, and Paint uses them for the buffer and the strategy.
  int width = 0, height = 0;
};

// The folders hold the drawings file, so values and candidates have images. NoDrawings below
// provides none.
class GridPainterTest : public host_test::HostTest {
 protected:
  grid_test::Folders folders{{"titular_digits.dat"}};
};

TEST_F(GridPainterTest, BackgroundAndLinesNineByNine) {
  Painter<3> p;
  // Cell 80 spans 267 to 298 on both axes. Selecting it keeps its frame off every point probed
  // here; a frame on cell 0 would cover (1, 16) and (32, 16).
  p.model.selected = 80;
  p.Size(300, 300);
  p.Paint();
  for (int at : {0, 33, 66, 99, 100, 133, 199, 200, 299}) {
    SCOPED_TRACE(at);
    EXPECT_EQ(p.At(at, 150), kBlack);
    EXPECT_EQ(p.At(150, at), kBlack);
  }
  for (int at : {1, 32, 34, 98, 101, 201, 298}) {
    SCOPED_TRACE(at);
    EXPECT_EQ(p.At(at, 16), kBackground);
  }
  // Nothing beyond the view's rectangle.
  EXPECT_NE(p.At(300, 150), kBlack);
}

// With gridPaintType 1, the point 2 px inside each box's corner must show the shade exactly when
// the box is listed in `shaded`. Repainting with type 0 must then bring box 1 back to the
// background.
template <unsigned N>
void ExpectShading(int size, const std::vector<int>& shaded) {
  SCOPED_TRACE(N);
  Painter<N> p;
  p.model.gridPaintType = 1;
  p.Size(size, size);
  p.Paint();
  constexpr int S = N * N;
  for (int b = 0; b < S; ++b) {
    const GridRect box = grid::box_origin_rect<N>(b, GridRect{0, 0, size, size});
    const bool expected = std::find(shaded.begin(), shaded.end(), b) != shaded.end();
    EXPECT_EQ(p.At(box.left + 2, box.top + 2), expected ? argb(255, 0xD8, 0xD8, 0xFF) : kBackground) << "box " << b;
  }
  p.model.gridPaintType = 0;
  p.Paint();
  const GridRect box1 = grid::box_origin_rect<N>(1, GridRect{0, 0, size, size});
  EXPECT_EQ(p.At(box1.left + 2, box1.top + 2), kBackground);
}

TEST_F(GridPainterTest, ShadedBoxesPerBoxSize) {
  // In every size the shaded boxes are those whose box row plus box column is odd. For N = 4, box
  // 6 is row 1, column 2, which sums to 3, so it is shaded.
  ExpectShading<2>(200, {1, 2});
  ExpectShading<3>(300, {1, 3, 5, 7});
  ExpectShading<4>(468, {1, 3, 4, 6, 9, 11, 12, 14});
}

TEST_F(GridPainterTest, SelectionFrameFollowsTheFocus) {
  Painter<3> p;
  p.model.selected = 40;
  p.Size(300, 300);
  const GridRect c = p.Cell(40);
  p.Paint(true);
  // When focused, the frame is a 1-px solid red line on the cell's own edge pixels, including
  // c.right and c.bottom. The pixel just inside stays background.
  EXPECT_EQ(p.At(c.left, c.top + 10), argb(255, 0xFF, 0, 0));
  EXPECT_EQ(p.At(c.right, c.bottom), argb(255, 0xFF, 0, 0));
  EXPECT_EQ(p.At(c.left + 1, c.top + 10), kBackground);
  p.Paint(false);
  EXPECT_EQ(p.At(c.left, c.top + 10), argb(255, 0xFF, 0xC8, 0xC8));
}

TEST_F(GridPainterTest, GuideStripsDarkenRowAndColumnTheSelectedCellTwice) {
  Painter<3> p;
  p.model.selected = 40;
  p.model.showGuideLines = 1;
  p.Size(300, 300);
  p.Paint(true);
  const GridRect c = p.Cell(40);
  // Row 4 and column 4 share cell 40. A point in column 0 of row 4 and one in row 0 of column 4
  // get the same tint, and the cell, lying in both strips, is darker again. Cell 0, which is in
  // neither strip, keeps the background.
  const std::uint32_t inRow = p.At(16, c.top + 10);
  const std::uint32_t inColumn = p.At(c.left + 10, 16);
  const std::uint32_t inCell = p.At(c.left + 10, c.top + 10);
  EXPECT_EQ(inRow, inColumn);
  EXPECT_LT(B(inRow), 0xFF - 20);
  EXPECT_LT(B(inCell), B(inRow) - 20);
  // No frame: the cell's edge is as dark as its inside.
  EXPECT_EQ(p.At(c.left, c.top + 10), inCell);
  EXPECT_EQ(p.At(16, 16), kBackground);
}

TEST_F(GridPainterTest, HintFillsAndFrames) {
  Painter<3> p;
  p.model.selected = 80;
  CHintInfo hint;
  hint.SetPatternId(1);
  // In these calls the third argument is the cell and the second the kind of unit. Cell 10 sits in
  // row 1; cell 57, at row 6, column 3, sits in box 2 * 3 + 1 = 7; cell 24 sits in column 6.
  hint.AddItem(kHintEffect, 1, 10, 0);  // row 1
  hint.AddItem(kHintCause, 3, 57, 0);   // box 7
  hint.AddItem(kHintCause, 2, 24, 0);   // column 6
  p.model.ShowHint(hint);
  p.Size(300, 300);
  p.Paint();
  const GridRect c10 = p.Cell(10), c57 = p.Cell(57);
  // Effect and cause cells get fills of their own. The effect's unit is framed in one colour and
  // both cause units in another, so the row frame differs from the box and column frames.
  EXPECT_EQ(p.At(c10.left + 10, c10.top + 10), argb(255, 0xFF, 0xE0, 0xEF));
  EXPECT_EQ(p.At(c57.left + 10, c57.top + 10), argb(255, 0xFF, 0xFD, 0xE6));
  const GridRect row = grid::GridRowStripRect<3>(1, GridRect{0, 0, 300, 300});
  EXPECT_EQ(p.At(row.left + 50, row.top), argb(255, 0xFF, 0x62, 0x62));
  EXPECT_EQ(p.At(row.right, row.top + 5), argb(255, 0xFF, 0x62, 0x62));
  const GridRect box = grid::box_origin_rect<3>(7, GridRect{0, 0, 300, 300});
  EXPECT_EQ(p.At(box.left, box.top + 50), argb(255, 0xFF, 0xFF, 0));
  const GridRect column = grid::GridColumnStripRect<3>(6, GridRect{0, 0, 300, 300});
  EXPECT_EQ(p.At(column.left, column.top + 50), argb(255, 0xFF, 0xFF, 0));
  // Pattern 16 is no hint: nothing of it is drawn.
  p.model.hint.SetPatternId(16);
  p.Paint();
  EXPECT_EQ(p.At(c10.left + 10, c10.top + 10), kBackground);
  EXPECT_EQ(p.At(row.left + 50, row.top), kBackground);
}

TEST_F(GridPainterTest, MarksGiveACrossOrAFill) {
  Painter<3> p;
  p.model.selected = 80;
  p.model.onTabClueDigits = 1;
  p.model.cells[0].marks = grid::kRowOrBoxMark | grid::kColumnMark;
  p.model.cells[1].marks = grid::kShowsValueMark;
  p.model.cells[2].marks = grid::kUnrelatedMark;
  p.Size(300, 300);
  p.Paint();
  const GridRect c0 = p.Cell(0), c1 = p.Cell(1), c2 = p.Cell(2);
  // The row-or-box mark is a horizontal bar 2 px thick through the cell's middle (midY and midY +
  // 1). The column mark is a vertical bar through midX + 1. The cell's corner, at 2 px in, stays
  // clear.
  const int midY = c0.top + (c0.bottom - c0.top) / 2, midX = c0.left + (c0.right - c0.left) / 2;
  const std::uint32_t red = argb(255, 0xFF, 0, 0);
  EXPECT_EQ(p.At(c0.left + 2, midY), red);
  EXPECT_EQ(p.At(c0.left + 2, midY + 1), red);
  EXPECT_EQ(p.At(midX + 1, c0.top + 2), red);
  EXPECT_EQ(p.At(c0.left + 2, c0.top + 2), kBackground);
  const int mid1 = c1.top + (c1.bottom - c1.top) / 2;
  EXPECT_EQ(p.At(c1.left + 2, mid1), argb(255, 0xC8, 0xC8, 0xC8));
  EXPECT_EQ(p.At(c2.left + 2, c2.top + 2), kBackground);  // mode 1 has no free-cell fill
  // Mode 2: free cells are green and marks draw no bars.
  p.model.onTabClueDigits = 2;
  p.Paint();
  EXPECT_EQ(p.At(c2.left + 2, c2.top + 2), argb(255, 0xC3, 0xF6, 0xC7));
  EXPECT_EQ(p.At(c0.left + 2, midY), kBackground);
  EXPECT_EQ(p.At(c1.left + 2, mid1), kBackground);
}

TEST_F(GridPainterTest, CandidateColoursByPriority) {
  Painter<3> p;
  p.model.selected = 80;
  // Bit d of the candidates is drawn in sub-cell d. The 600-px view makes the sub-cells large
  // enough that each drawn mark clears the threshold of 5 pixels. Sub-cell 4 is neither a
  // candidate nor named, so it gets no ink.
  p.model.cells[0].candidates = 0b1011;  // 0, 1, 3; 2 is missing
  p.model.causeMasks[0] = 0b0001;
  p.model.effectMasks[0] = 0b0101;  // 0 is named by both: the cause wins
  p.Size(600, 600);
  p.Paint();
  const Ink d0 = p.InkIn(p.Sub(0, 0)), d1 = p.InkIn(p.Sub(0, 1)), d2 = p.InkIn(p.Sub(0, 2)), d3 = p.InkIn(p.Sub(0, 3)),
            d4 = p.InkIn(p.Sub(0, 4));
  EXPECT_GT(d0.greenish, 5);
  EXPECT_EQ(d0.reddish, 0);
  EXPECT_GT(d1.dark, 5);
  EXPECT_EQ(d1.reddish + d1.greenish, 0);
  EXPECT_GT(d2.reddish, 5);  // named by the hint although not a candidate
  EXPECT_GT(d3.dark, 5);
  EXPECT_EQ(d4.pixels, 0);
}

TEST_F(GridPainterTest, AGivenCellShowsNoCandidates) {
  Painter<3> p;
  p.model.selected = 80;
  p.model.cells[0].given = 1;
  p.model.cells[0].solution = 4;
  p.Size(300, 300);
  p.Paint();
  // Given cell 0 a value and compare its ink with and without candidates and cause marks. The
  // pixel count and green sum must match, so a given's candidates and their hint colours are never
  // drawn.
  const Ink withoutCandidates = p.InkIn(p.Cell(0));
  EXPECT_GT(withoutCandidates.pixels, 20);
  p.model.cells[0].candidates.set();
  p.model.causeMasks[0] = 0x1FF;
  p.Paint();
  const Ink withCandidates = p.InkIn(p.Cell(0));
  EXPECT_EQ(withCandidates.pixels, withoutCandidates.pixels);
  EXPECT_EQ(withCandidates.green, withoutCandidates.green);
}

TEST_F(GridPainterTest, MistakesAreRedWhenFlagged) {
  Painter<3> p;
  p.model.selected = 80;
  p.model.cells[0].user = 3;
  p.model.cells[0].solution = 5;
  p.model.cells[1].user = 3;
  p.model.cells[1].solution = 3;
  // Cells 0, 1 and 2 of row 0 all hold 3. Cell 0 is wrong against its solution and cell 1 matches.
  // Cell 2, with no solution, is red only because of the clash in the row.
  p.model.cells[2].user = 3;  // solution unknown, but the row holds 3 twice
  p.Size(300, 300);
  p.Paint();
  const Ink unflagged = p.InkIn(p.Cell(0));
  EXPECT_GT(unflagged.pixels, 20);
  EXPECT_GT(unflagged.blue, unflagged.red);
  p.model.flagMistakes = 1;
  p.Paint();
  const Ink wrong = p.InkIn(p.Cell(0)), right = p.InkIn(p.Cell(1)), unknown = p.InkIn(p.Cell(2));
  EXPECT_GT(wrong.red, wrong.blue);
  EXPECT_GT(right.blue, right.red);
  EXPECT_GT(unknown.red, unknown.blue);
}

// A puzzle of the player's own: no solution, so only the two values that
// share a row and box are flagged, and the one beside them is not.
TEST_F(GridPainterTest, WithoutASolutionOnlyClashingValuesAreRed) {
  Painter<3> p;
  p.model.selected = 80;
  p.model.flagMistakes = 1;
  // Cells 0 and 1 both hold 0 in row 0 and box 0. Cell 2's 1 clashes with neither, so it keeps the
  // ordinary blue-leaning ink.
  p.model.cells[0].user = 0;
  p.model.cells[1].user = 0;
  p.model.cells[2].user = 1;
  p.Size(300, 300);
  p.Paint();
  for (int cell : {0, 1}) {
    const Ink ink = p.InkIn(p.Cell(cell));
    EXPECT_GT(ink.red, ink.blue) << "cell " << cell;
  }
  const Ink other = p.InkIn(p.Cell(2));
  EXPECT_GT(other.pixels, 20);
  EXPECT_GT(other.blue, other.red);
}

TEST_F(GridPainterTest, ValuesOutsideTheGridDrawNothing) {
  Painter<3> p;
  p.model.selected = 80;
  p.model.cells[0].given = 1;
  // Values for N = 3 run from 0 to 8. Both 255 as a solution and 9 as a user value fall outside
  // that range, so neither cell gets any ink.
  p.model.cells[0].solution = 255;
  p.model.cells[1].user = 9;
  p.Size(300, 300);
  p.Paint();
  EXPECT_EQ(p.InkIn(p.Cell(0)).pixels, 0);
  EXPECT_EQ(p.InkIn(p.Cell(1)).pixels, 0);
}

// The rows of an image that hold ink: {top, bottom}, or {h, -1} for none.
std::pair<int, int> InkRows(const Bitmap& image) {
  // Any pixel with a non-zero alpha byte counts as ink. Starting at {height, -1} means an image
  // without ink returns a negative bottom, which the callers assert against.
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) >> 24) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return {top, bottom};
}

TEST_F(GridPainterTest, SmallSubCellsGetSquares) {
  Painter<3> small;
  // After 12 line pixels, (159 − 12) / 9 gives cells of about 16.3 px, and a third of that is 5 px
  // per sub-cell. At that size the effect-candidate image is a red square that leaves its top-left
  // pixel clear and reaches the right edge and bottom row.
  small.Size(159, 159);  // sub-cells 5 pixels high
  const Bitmap& square = small.strategy.image(grid::grid_main_strategy<3>::kEffectCandidates, 0);
  ASSERT_EQ(square.height(), 5);
  EXPECT_EQ(square.pixel(0, 0), 0u);
  EXPECT_EQ(square.pixel(1, 1), argb(255, 0xFF, 0, 0));
  EXPECT_EQ(square.pixel(square.width() - 1, 4), argb(255, 0xFF, 0, 0));
}

// The pencil marks of a 9x9 grid as the game form places it (the keypads
// popping up on it) on each screen: the marks grow with the cells, stand
// inside their sub-cell, and fill most of its height, on a full screen too.
TEST_F(GridPainterTest, PencilMarksGrowWithTheCells) {
  // In the order of their sub-cells' size.
  struct Case {
    const char* screen;
    // `screen` is only a label. The view is not square on landscape screens, so the smaller image
    // side sets the bar.
    int width, height;  // the grid view's size there
  };
  const Case cases[] = {
      {"240x320", 236, 236},    {"800x480", 786, 354},     {"480x640", 472, 472},
      {"1920x1080", 1888, 796}, {"3840x2160", 3776, 1593},
  };
  // Starting at 0 means the first case only needs some ink; each later case must have strictly
  // taller ink than the one before.
  int previousInk = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Painter<3> p;
    p.Size(c.width, c.height);
    // Index 7 is the eighth candidate image.
    const Bitmap& eight = p.strategy.image(grid::grid_main_strategy<3>::kCandidates, 7);
    ASSERT_GT(eight.height(), 6);
    const int side = std::min(eight.width(), eight.height());
    const auto [top, bottom] = InkRows(eight);
    ASSERT_GE(bottom, 0);
    const int ink = bottom - top + 1;
    // The ink must fill at least 60% of the image's smaller side. For a side of 20 px that means
    // at least 12 rows of ink.
    EXPECT_GE(10 * ink, 6 * side) << "ink " << ink << " px high in a sub-cell of " << eight.width() << "x"
                                  << eight.height();
    EXPECT_GE(top, 0);
    EXPECT_LT(bottom, eight.height());
    EXPECT_GT(ink, previousInk) << "the marks grow with the grid";
    previousInk = ink;
    // The hint colourings take the same size.
    for (auto set : {grid::grid_main_strategy<3>::kEffectCandidates, grid::grid_main_strategy<3>::kCauseCandidates})
      EXPECT_EQ(InkRows(p.strategy.image(set, 7)), InkRows(eight));
  }
}

TEST_F(GridPainterTest, LetterModeDrawsOtherImages) {
  Painter<3> p;
  p.Size(300, 300, true);
  // These are copies taken by value, so the second Size, which rebuilds the images for letters,
  // cannot change what they hold. The two references taken after it see the letter images.
  const Bitmap digitOne = p.strategy.image(grid::grid_main_strategy<3>::kUserValues, 0);
  const Bitmap candidateOne = p.strategy.image(grid::grid_main_strategy<3>::kCandidates, 0);
  p.Size(300, 300, false);
  const Bitmap& letterA = p.strategy.image(grid::grid_main_strategy<3>::kUserValues, 0);
  const Bitmap& candidateA = p.strategy.image(grid::grid_main_strategy<3>::kCandidates, 0);
  // Compares pixel by pixel over the first image's width and height and reports the first
  // difference found.
  auto differ = [](const Bitmap& a, const Bitmap& b) {
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(differ(digitOne, letterA));
  EXPECT_TRUE(differ(candidateOne, candidateA));
}

class NoDrawings : public host_test::HostTest {
 protected:
  // No files are provided, so the drawings file is missing.
  grid_test::Folders folders{{}};
};

TEST_F(NoDrawings, AMissingFileLeavesValuesUndrawn) {
  Painter<3> p;
  p.model.selected = 80;
  p.model.cells[0].user = 3;
  p.model.cells[1].given = 1;
  p.model.cells[1].solution = 2;
  p.Size(300, 300);
  p.Paint();
  EXPECT_EQ(p.InkIn(p.Cell(0)).pixels, 0);
  EXPECT_EQ(p.InkIn(p.Cell(1)).pixels, 0);
  // Too few drawings for a 16x16 grid count as none.
  std::string few = "<svg>";
  // Fifteen identical square drawings are written over the missing file. That is fewer than the 16
  // a 16x16 grid needs, but at least the 9 a 9x9 grid needs. Calling Size again makes each painter
  // read the new file.
  for (int i = 0; i < 15; ++i) few += "<g fill=\"#000000\"><path d=\"M4,4 L24,4 L24,24 L4,24 Z\"/></g>";
  folders.Write("titular_digits.dat", few + "</svg>");
  Painter<4> big;
  big.Size(468, 468);
  EXPECT_TRUE(big.strategy.image(grid::grid_main_strategy<4>::kGivenValues, 0).empty());
  // Enough for a 9x9 grid.
  p.Size(300, 300);
  // Index 8 is the ninth given value, the last one a 9x9 grid draws.
  EXPECT_FALSE(p.strategy.image(grid::grid_main_strategy<3>::kGivenValues, 8).empty());
}

TEST_F(GridPainterTest, ZeroAndTinySizesBuildNoImagesAndPaintSafely) {
  for (int size : {0, 5, 12, 13, 20}) {
    SCOPED_TRACE(size);
    Painter<3> p;
    p.model.cells[0].user = 3;
    p.model.cells[1].candidates.set();
    p.model.cells[2].given = 1;
    p.model.cells[2].solution = 1;
    p.model.showGuideLines = 1;
    p.Size(size, size);
    // A 9x9 grid spends 12 px on lines. Below 12 + 9 = 21 px, no cell gets even one pixel, so
    // value images are not built. Up to 13 px, candidate images are not built either.
    if (size < 12 + 9) {
      EXPECT_TRUE(p.strategy.image(grid::grid_main_strategy<3>::kUserValues, 3).empty());
    }
    if (size <= 13) {
      EXPECT_TRUE(p.strategy.image(grid::grid_main_strategy<3>::kCandidates, 0).empty());
    }
    // Every layer that draws is switched on so that painting runs through all of them at these
    // sizes.
    p.Paint(true);
  }
  Painter<4> p;
  // A negative width still goes through Size and Paint; the buffer becomes 5 x 110.
  p.Size(-5, 100);
  p.Paint();
}

}  // namespace

namespace {

// The owned image blends with each pixel's own alpha, at the device's origin
// plus the position, and only inside the target's clip box.
TEST_F(GridPainterTest, OwnedImagesBlendPerPixelInsideTheClipBox) {
  auto& buffer = back_buffer(40, 20);
  // Every byte set to 0xFF makes each pixel opaque white, alpha included.
  buffer.fill_bytes(0xFF);  // opaque white
  Bitmap image;
  image.create(4, 1);
  // Image pixel 0 is opaque red and pixel 1 black at alpha 128. Pixels 2 and 3 are left untouched
  // and stay transparent.
  image.renderer().blend_bar(0, 0, 0, 0, agg::rgba8(255, 0, 0, 255), agg::cover_full);  // opaque red
  image.renderer().blend_bar(1, 0, 1, 0, agg::rgba8(0, 0, 0, 128), agg::cover_full);    // half black
  // The right edge is exclusive, so columns 0 to 11 can change and column 12 cannot.
  buffer.set_clip_rect(RECT{0, 0, 12, 20});
  auto dev = notus::gdi::device<notus::traits>::create_for_dc(nullptr, nullptr, 5, 3);
  // The device origin (5, 3) plus the position (4, 2) puts image pixel 0 at (9, 5). Half black
  // over white gives about 255 × (1 − 128 / 255), which is 127.
  dev->blend_bitmap(image, {4, 2});
  EXPECT_EQ(buffer.pixel(9, 5), argb(255, 255, 0, 0));
  EXPECT_NEAR(R(buffer.pixel(10, 5)), 127, 2);
  EXPECT_EQ(buffer.pixel(11, 5), argb(255, 255, 255, 255));  // transparent leaves it
  EXPECT_EQ(buffer.pixel(9, 4), argb(255, 255, 255, 255));
  // Outside the clip box nothing changes.
  image.renderer().blend_bar(0, 0, 3, 0, agg::rgba8(0, 0, 255, 255), agg::cover_full);
  dev->blend_bitmap(image, {4, 6});
  EXPECT_EQ(buffer.pixel(11, 9), argb(255, 0, 0, 255));
  EXPECT_EQ(buffer.pixel(12, 9), argb(255, 255, 255, 255));
  // An image without pixels draws nothing.
  Bitmap none;
  // A width of zero gives an empty image, and blending it is expected to change nothing.
  none.create(0, 5);
  EXPECT_TRUE(none.empty());
  dev->blend_bitmap(none, {0, 0});
}

}  // namespace
