/*
 * Checks that a Polyomino is held in one normal form, moved to the origin and sorted, and that
 * turning, mirroring and enumerating keep to it. Because of that form, == compares shapes wherever
 * they were drawn, and the tests use it to match results against small drawings. FreeForm goes
 * further and gives one value for all turns and mirror images of a shape.
 */
#include "generator/polyomino.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Generator::Cell;
using Generator::Polyomino;

TEST(Polyomino, MovesCellsToTheOriginAndSortsThem) {
  const Polyomino p({Cell{5, 3}, Cell{3, 4}, Cell{3, 3}});
  // The least x and y are both 3, so (5,3) becomes (2,0) and (3,4) becomes (0,1). The order is by
  // row first, then by column.
  EXPECT_EQ(p.Cells(), (std::vector<Cell>{{0, 0}, {2, 0}, {0, 1}}));
  EXPECT_EQ(p.Width(), 3);
  EXPECT_EQ(p.Height(), 2);
}

TEST(Polyomino, RejectsEmptyAndRepeatedCells) {
  EXPECT_THROW(Polyomino(std::vector<Cell>{}), std::invalid_argument);
  EXPECT_THROW(Polyomino({Cell{0, 0}, Cell{0, 0}}), std::invalid_argument);
}

TEST(Polyomino, TellsConnectedFromSplit) {
  EXPECT_TRUE(Polyomino::FromDrawing({"#.", "##"}).IsConnected());
  // Cells that touch only at a corner do not count as connected.
  EXPECT_FALSE(Polyomino::FromDrawing({"#.", ".#"}).IsConnected());
}

TEST(Polyomino, DrawingRowsRunFromTheTop) {
  EXPECT_EQ(Polyomino::FromDrawing({"#.", "##"}).Cells(), (std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}}));
}

TEST(Polyomino, QuarterTurnIsAnticlockwiseAndFourMakeAWholeTurn) {
  const Polyomino l = Polyomino::FromDrawing({"#.", "#.", "##"});
  EXPECT_EQ(l.Transformed(1), Polyomino::FromDrawing({"..#", "###"}));
  Polyomino turned = l;
  for (int i = 0; i < 4; ++i) turned = turned.Transformed(1);
  EXPECT_EQ(turned, l);
  // Index 4 is not a fourth turn but the mirror image, left to right, without a turn.
  EXPECT_EQ(l.Transformed(4), Polyomino::FromDrawing({".#", ".#", "##"}));
}

TEST(Polyomino, CountsDistinctOrientations) {
  struct Case {
    std::vector<const char*> drawing;
    std::size_t orientations;
  };
  // The count is 8 divided by the number of symmetries that leave the shape unchanged: the domino
  // has 4 of them and so 2 orientations, the square has 8 and so 1.
  const Case cases[] = {
      {{"#"}, 1},          {{"##"}, 2},         {{"##", "##"}, 1},   {{".#.", "###", ".#."}, 1},
      {{".##", "##."}, 4}, {{"###", ".#."}, 4}, {{"#..", "###"}, 8}, {{".##", "##.", ".#."}, 8},
  };
  for (const Case& c : cases) {
    const Polyomino p = Polyomino::FromDrawing(c.drawing);
    const auto all = p.Orientations();
    EXPECT_EQ(all.size(), c.orientations) << c.drawing[0];
    EXPECT_EQ(all.front(), p);
    for (const Polyomino& o : all) EXPECT_EQ(o.FreeForm(), p.FreeForm());
  }
}

TEST(Polyomino, EnumeratesFixedAndFreePolyominoes) {
  const std::size_t fixed[] = {1, 2, 6, 19, 63};
  // Fixed forms differ by turn or mirror, free forms do not: the 6 fixed trominoes are 2 bars and
  // 4 corners, which fold into 2 free ones.
  const std::size_t free[] = {1, 1, 2, 5, 12};
  for (int size = 1; size <= 5; ++size) {
    const auto all = Polyomino::EnumerateFixed(size);
    EXPECT_EQ(all.size(), fixed[size - 1]) << "size " << size;
    std::set<Polyomino> freeForms;
    for (const Polyomino& p : all) {
      EXPECT_EQ(p.Size(), size);
      EXPECT_TRUE(p.IsConnected());
      freeForms.insert(p.FreeForm());
    }
    EXPECT_EQ(freeForms.size(), free[size - 1]) << "size " << size;
  }
}

}  // namespace
