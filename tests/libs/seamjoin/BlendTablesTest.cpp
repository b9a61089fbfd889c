/*
 * Blending arithmetic is compared with exact integer formulas, and the row loop with the rows and
 * progress it reports. BuildLookupTables has to run before the tables are read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "libs/seamjoin/ForEachRow.h"
#include "libs/seamjoin/LookupTables.h"

namespace seamjoin {
namespace {

TEST(BlendTables, ProductsAndRoundedDivisions) {
  BuildLookupTables();
  EXPECT_EQ(ProductTable()[255 * 256 + 255], 65025);
  EXPECT_EQ(ProductTable()[3 * 256 + 7], 21);
  // The division rounds to nearest: 127 / 255 falls to 0 and 128 / 255 rises to 1.
  EXPECT_EQ(Div255Table()[65025], 255);
  EXPECT_EQ(Div255Table()[127], 0);
  EXPECT_EQ(Div255Table()[128], 1);
  EXPECT_DOUBLE_EQ(ArcCosTable()[kArcCosSteps], 0.0);
  // A mix is the weighted mean rounded to the nearest level.
  for (int w : {0, 1, 128, 254, 255})
    for (int x : {0, 9, 200, 255})
      for (int y : {0, 77, 255})
        EXPECT_EQ(MixChannel(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(w)),
                  (w * x + (255 - w) * y + 127) / 255);
}

// The progress callback receives no context and its lambda captures nothing, so results are
// collected in globals, cleared before each case.
std::vector<int> g_progress;
std::vector<int> g_rows;

TEST(ForEachRow, ReportsProgressEveryStepRows) {
  struct Case {
    int first, end, step;
    std::vector<int> progress;
    size_t rows;
  } cases[] = {
      {0, 10, 4, {100, 104, 108}, 10},
      {3, 6, 0, {103, 104, 105}, 3},  // a step of 0 counts as 1
      {5, 5, 1, {}, 0},
  };
  for (const Case& c : cases) {
    g_progress.clear();
    g_rows.clear();
    // The reported position is 100 plus the row itself, not its distance from the first row:
    // starting at row 3 reports 103.
    ForEachRow([](int row, void*) { g_rows.push_back(row); }, nullptr, c.first, c.end,
               [](int position, int total) {
                 EXPECT_EQ(total, 50);
                 g_progress.push_back(position);
               },
               100, 50, c.step);
    EXPECT_EQ(g_progress, c.progress);
    EXPECT_EQ(g_rows.size(), c.rows);
  }
}

}  // namespace
}  // namespace seamjoin
