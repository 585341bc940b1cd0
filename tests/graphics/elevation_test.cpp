// Tests of the elevation view's labels: depths with their unit, the drawing
// area beside the view's controls, and labels spread so that none overlaps
// another in a small window.
#include "app/graphics/elevation.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

TEST(ElevationLabels, DepthsCarryTheProjectsUnit) {
  EXPECT_EQ(DepthWithUnit(0, "ft"), "0 ft");
  EXPECT_EQ(DepthWithUnit(12.5L, "ft"), "12.5 ft");
  EXPECT_EQ(DepthWithUnit(3.048L, "m"), "3.048 m");
  EXPECT_EQ(DepthWithUnit(9.84251968L, "ft"), "9.8425 ft");  // 3 m, to four decimals
  EXPECT_EQ(DepthWithUnit(-0.00001L, "m"), "0 m");
}

TEST(ElevationLabels, TheDrawingLeavesThePanelAndAMarginOfOneTextHeight) {
  const TDrawingArea a = ElevationDrawingArea(648, 460, 120, 16);
  EXPECT_EQ(a.left, 0);
  EXPECT_EQ(a.top, 16);
  EXPECT_EQ(a.width, 528);
  EXPECT_EQ(a.height, 428);
  const TDrawingArea tiny = ElevationDrawingArea(100, 20, 120, 16);
  EXPECT_EQ(tiny.width, 0);
  EXPECT_EQ(tiny.height, 0);
}

TEST(ElevationLabels, LabelsAreSpreadSoThatNoneOverlaps) {
  struct Case {
    const char* name;
    std::vector<int> wanted;
    int top, bottom;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"apart already", {0, 40, 100}, 0, 200, {0, 40, 100}},
      // Layers 5 rows apart: each label goes just below the one above.
      {"thin layers", {50, 55, 60}, 0, 200, {50, 66, 82}},
      // Near the bottom they are pushed back up: the last ends at 200.
      {"at the bottom", {180, 185, 190}, 0, 200, {152, 168, 184}},
      // Above the top they come down to it.
      {"above the top", {-20, 10}, 0, 200, {0, 16}},
      // No room for three labels of 16 in 20 rows: in order from the top.
      {"no room", {0, 0, 0}, 0, 20, {0, 0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SpreadLabelRows(c.wanted, 16, c.top, c.bottom), c.rows);
  }
}

}  // namespace
}  // namespace vardo
