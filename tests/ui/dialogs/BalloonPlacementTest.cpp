/*
 * Checks the balloon arithmetic without creating a window: a request goes into PlaceBalloon, and
 * the host rectangle, the body, the hosted position and the pointer that come back are compared
 * with worked numbers. The host is in screen coordinates; the other results count from the host's
 * top left corner, so adding the two gives a point on the screen.
 */
#include "ui/dialogs/BalloonPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The hosted 200 x 100 with a border of 1 on each side makes a plain body of 202 x 102. The
// virtual screen is twice as wide as the desktop, which lets an anchor lie beyond the desktop.
BalloonRequest Request(UINT flags, int x, int y) {
  BalloonRequest r;
  r.flags = flags;
  r.hosted = SIZE{200, 100};
  r.borderWidth = 1;
  r.anchor = POINT{x, y};
  r.desktop = CRect(0, 0, 1024, 768);
  r.virtualScreen = CRect(0, 0, 2048, 768);
  return r;
}

}  // namespace

// Near the right edge, 902 + 202 passes 1024, so the left side becomes 1024 - 202 = 822. Near the
// bottom, 700 + 116 passes 768, so flag 0x4 turns into 0x2 and the host ends at the anchor, from
// 584 to 700.
TEST(BalloonPlacement, HostStaysOnTheScreenAndThePointerOnTheAnchor) {
  struct Case {
    const char* name;
    BalloonRequest request;
    // The flags expected back; they differ from the requested ones when the pointer changes sides.
    UINT flags;
    CRect host;
    POINT hostedAt;
    CRect body;
  } cases[] = {
      {"pointer above", Request(0x4, 300, 300), 0x4, CRect(302, 300, 504, 416), {1, 15}, CRect(0, 14, 202, 116)},
      {"near the bottom flips above the anchor", Request(0x4, 300, 700), 0x2, CRect(302, 584, 504, 700), {1, 1},
       CRect(0, 0, 202, 102)},
      {"near the right edge", Request(0x4, 900, 300), 0x4, CRect(822, 300, 1024, 416), {1, 15},
       CRect(0, 14, 202, 116)},
      {"rounded with pointer", Request(0x5, 300, 300), 0x5, CRect(302, 300, 515, 427), {6, 20},
       CRect(0, 14, 213, 127)},
      {"rounded without pointer", Request(0x1, 300, 300), 0x1, CRect(302, 300, 504, 402), {6, 6},
       CRect(0, 0, 202, 102)},
      {"beyond the desktop uses the virtual screen", Request(0, 1100, 300), 0, CRect(1102, 300, 1304, 402), {1, 1},
       CRect(0, 0, 202, 102)},
      {"plain near the bottom right", Request(0, 1000, 760), 0, CRect(822, 666, 1024, 768), {1, 1},
       CRect(0, 0, 202, 102)},
  };
  for (const Case& c : cases) {
    const BalloonPlacement p = PlaceBalloon(c.request);
    EXPECT_EQ(p.flags, c.flags) << c.name;
    EXPECT_EQ(p.host, c.host) << c.name;
    EXPECT_EQ(p.hostedAt.x, c.hostedAt.x) << c.name;
    EXPECT_EQ(p.hostedAt.y, c.hostedAt.y) << c.name;
    EXPECT_EQ(p.body, c.body) << c.name;
    EXPECT_EQ(p.hasPointer, (c.flags & 0x6) != 0) << c.name;
    if (p.hasPointer) {
      // The tip touches the anchor (two pixels right of it) on the screen.
      EXPECT_EQ(p.host.left + p.pointer[0].x, c.request.anchor.x + 2) << c.name;
      // With the pointer below, the tip lies at the host's bottom: 584 + 116 = 700.
      EXPECT_EQ(p.host.top + p.pointer[0].y, c.request.anchor.y) << c.name;
    }
  }
}

// For anchor 950 the host is pushed left by 952 + 202 - 1024 = 130, so the tip lies 130 into it.
// That is past half of 202, and the offsets 50 and 101 are subtracted. For 900 the push is 80, and
// they are still added.
TEST(BalloonPlacement, PointerLeansBackWhenTheAnchorIsInTheRightHalfOfTheNeededWidth) {
  struct Case {
    int anchorX;
    int a;
    int b;
  } cases[] = {
      {300, 50, 101},           // room enough
      {900, 80 + 50, 80 + 101},  // pushed left, still leaning right
      {950, 130 - 50, 130 - 101},  // pushed further, mirrored
  };
  for (const Case& c : cases) {
    const BalloonPlacement p = PlaceBalloon(Request(0x4, c.anchorX, 300));
    EXPECT_EQ(p.pointer[1].x, c.a) << c.anchorX;
    EXPECT_EQ(p.pointer[2].x, c.b) << c.anchorX;
    EXPECT_EQ(p.pointer[1].y, 58) << c.anchorX;
    EXPECT_EQ(p.host.right, std::min(c.anchorX + 2 + 202, 1024)) << c.anchorX;
  }
}
