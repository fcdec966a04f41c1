// The order in which a line mixing right-to-left and left-to-right text is
// drawn, judged from its pixels: each piece of a known visual order, drawn
// alone, must show in the line where that order puts it.
#include "layer_fixture.h"
#include "text_drawing.h"

#include <string>
#include <vector>

using winapi_test::Draw;
using winapi_test::Drawing;
using winapi_test::LayerTest;
using winapi_test::WhereShown;

namespace {

struct OrderCase {
  const char* what;
  const wchar_t* text;
  // Pieces from left to right, each of which reads alike in both
  // directions or is one word of one direction.
  std::vector<const wchar_t*> leftToRight;
};

using TextOrderTest = LayerTest;

}  // namespace

// Every line is a left-to-right line: spaces and punctuation between a
// right-to-left word and what follows stay where they were typed, digits
// read from the left, brackets inside a right-to-left phrase are mirrored,
// and Arabic letters are still joined.
TEST_F(TextOrderTest, ALineShowsItsPiecesInTheOrderItsReadersExpect) {
  const OrderCase cases[] = {
      {"Hebrew then Latin", L"שלום Ann", {L"שלום", L" ", L"Ann"}},
      {"Hebrew in brackets", L"Ann (שלום)", {L"Ann (", L"שלום", L")"}},
      {"Hebrew then a mark", L"שלום!", {L"שלום", L"!"}},
      {"brackets in Hebrew", L"שלום (אב)", {L"(", L"אב", L")", L" ", L"שלום"}},
      {"Arabic then digits", L"سلام 42", {L"42", L" ", L"سلام"}},
      {"Latin, Hebrew, digits", L"Ann שלום 42", {L"Ann ", L"42", L" ", L"שלום"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawing line = Draw(c.text);
    int x = line.left;
    for (const wchar_t* piece : c.leftToRight) {
      const Drawing alone = Draw(piece);
      if (alone.ink.right > alone.ink.left) {
        const int expected = x + alone.ink.left - alone.left;
        EXPECT_NEAR(WhereShown(line, alone, expected), expected, 1) << "\"" << testing::PrintToString(piece) << "\"";
      }
      x += alone.extent.cx;
    }
    EXPECT_NEAR(line.extent.cx, x - line.left, 1);
  }
}
