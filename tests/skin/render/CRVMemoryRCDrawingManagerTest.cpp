// Composition of a dialog's drawers, area reports and mouse routing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/CDC.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/listeners/IRVMemoryRCDrawingManagerListener.h"
#include "skin/render/CRVMemoryRCDrawingManager.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/skin/render/DrawingTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/TempDir.h"

namespace {

using skin_render_test::TestDrawer;

// The owner's side: records areas; may move a drawer again from inside the
// report, which the manager must not deliver a second time.
class Owner : public IRVMemoryRCDrawingManagerListener {
 public:
  // Records the area before moving the drawer again, so a nested delivery would leave an extra
  // entry. Since reenter stays set, a manager that delivered nested reports would recurse without
  // end.
  void OnAreaChanged(const CRV_Sender&, const RECT& area) override {
    areas.push_back(area);
    if (reenter) manager->OnDrawerMoved(reenter, RECT{50, 50, 60, 60});
  }
  void OnCopyBackground(const CRV_Sender&, CDC*, const RECT&) override { ++copies; }
  // Answers true so that the test can see the listener's reply come back through QueryComposing.
  bool IsComposing(const CRV_Sender&) override { return true; }

  std::vector<RECT> areas;
  int copies = 0;
  // Must be set before reenter, because OnAreaChanged calls through it as soon as reenter is not
  // null.
  CRVMemoryRCDrawingManager* manager = nullptr;
  TestDrawer* reenter = nullptr;
};

TEST(CRVMemoryRCDrawingManager, ComposesInRegistrationOrderSkippingHiddenAndFailedDrawers) {
  LUMIRA_REQUIRE_TOOL(gfx_test::HaveImageMagick(), "ImageMagick");
  // Colours are written as alpha, red, green, blue. Red covers x 0 to 19, green 5 to 14 and blue
  // 10 to 29, so the overlaps show which drawer was composed last.
  TestDrawer red(0, 0, 20, 20, 0xFFFF0000);
  TestDrawer direct(5, 0, 10, 20, 0xFF00FF00);
  TestDrawer blue(10, 0, 20, 20, 0xFF0000FF, true);
  TestDrawer hidden(0, 0, 40, 20, 0xFFFFFF00);
  hidden.SetVisibility(RV_HIDDEN);
  direct.rc.SetMode(CRVControlRC::MODE_DIRECT);  // its blit fails
  CRVMemoryRCDrawingManager manager;  // goes before its drawers do
  for (TestDrawer* d : {&red, &direct, &blue, &hidden}) EXPECT_TRUE(manager.AddDrawer(d));
  EXPECT_FALSE(manager.AddDrawer(&red)) << "a drawer is registered once";
  EXPECT_EQ(manager.GetDrawerCount(), 4u);

  CRVControlRC dialog;
  dialog.SetSize(CRVSize<int>{40, 20});
  // The draw context is available between BeginDraw and EndDraw, so filling, composing and saving
  // all happen before EndDraw.
  dialog.BeginDraw(nullptr);
  ASSERT_NE(dialog.GetDrawDC(), nullptr);
  skin_render_test::FillContext(dialog, 0xFFFFFFFF);
  // Only a strip of the two controls lies in the area: each is blitted whole.
  EXPECT_TRUE(manager.DrawInto(&dialog, RECT{0, 0, 12, 2}, 0));
  lumira::test::TempDir dir;
  const std::string png = dir.file("dialog.png");
  ASSERT_TRUE(::SaveDCToPng(dialog.GetDrawDC()->GetSafeHdc(), png.c_str(), FALSE));
  dialog.EndDraw();

  // The pixel lies below the area's bottom edge of 2, so red here proves the whole control was
  // blitted. It also lies inside the green drawer, whose failed blit must leave no trace.
  EXPECT_EQ(skin_render_test::ProbePixel(png, 5, 10), "255,0,0");
  // This point is outside the area in both directions, since the area ends at x 12 and y 2.
  EXPECT_EQ(skin_render_test::ProbePixel(png, 15, 10), "0,0,255") << "the later drawer lies on top";
  EXPECT_EQ(skin_render_test::ProbePixel(png, 35, 10), "255,255,255") << "the hidden drawer is not composed";

  POINT both{15, 10};
  // Red and blue both cover this point. The one registered later is found, which matches what is
  // seen on top.
  EXPECT_EQ(manager.FindDrawer(both), &blue);
  EXPECT_EQ(manager.FindDrawer(POINT{35, 10}), nullptr) << "hidden drawers are not hit";
  EXPECT_EQ(manager.FindDrawer(POINT{45, 10}), nullptr);
  RECT dirty = manager.GetDirtyRect();
  // The bitwise OR is zero only if all four edges are zero, so one check covers the whole
  // rectangle.
  EXPECT_EQ(dirty.left | dirty.top | dirty.right | dirty.bottom, 0);
}

TEST(CRVMemoryRCDrawingManager, MaskModeBlendsWithTheControlsAlphaOthersAreCopied) {
  TestDrawer copied(0, 0, 2, 1, 0x00FF0000);  // alpha 0 is ignored by a copy
  TestDrawer blended(2, 0, 2, 1, 0xFF0000FF, true);
  blended.SetAlpha(128);
  CRVMemoryRCDrawingManager manager;  // goes before its drawers do
  manager.AddDrawer(&copied);
  manager.AddDrawer(&blended);
  CRVControlRC dialog;
  dialog.SetSize(CRVSize<int>{4, 1});
  dialog.BeginDraw(nullptr);
  ASSERT_NE(dialog.GetDrawDC(), nullptr);
  skin_render_test::FillContext(dialog, 0xFF000000);
  manager.DrawInto(&dialog, RECT{0, 0, 4, 1}, 0);
  dialog.EndDraw();
  // Four pixels of 32 bits each make the 16 bytes read below.
  std::vector<uint32_t> bits(4);
  ::GetBitmapBits(dialog.GetBitmapHandle(), 16, bits.data());
  EXPECT_EQ(bits[0] & 0xFFFFFF, 0xFF0000u);
  const int blue = static_cast<int>(bits[2] & 0xFF);
  // Pixel 2 is the first one of the blended drawer. Blue 255 at alpha 128 over black gives 255 *
  // 128 / 255 = 128, with a tolerance of one for rounding.
  EXPECT_NEAR(blue, 128, 1);
}

TEST(CRVMemoryRCDrawingManager, MovesReportTheUnionOnceAndRemovalForgets) {
  Owner owner;
  TestDrawer drawer(0, 0, 10, 10, 0xFF000000);
  TestDrawer stranger(0, 0, 10, 10, 0xFF000000);
  CRVMemoryRCDrawingManager manager;  // goes before its drawers do
  owner.manager = &manager;
  manager.RegisterListener(&owner);
  manager.AddDrawer(&drawer);
  // Fixes the old rectangle, so that the move to x 20 to 30 must report the union, x 0 to 30.
  manager.SetDrawerRect(&drawer, RECT{0, 0, 10, 10});

  owner.reenter = &drawer;
  manager.OnDrawerMoved(&drawer, RECT{20, 0, 30, 10});
  ASSERT_EQ(owner.areas.size(), 1u) << "a report made from inside a report is dropped";
  EXPECT_EQ(owner.areas[0].left, 0);
  EXPECT_EQ(owner.areas[0].right, 30);
  EXPECT_EQ(owner.areas[0].bottom, 10);
  // The outer move and the one made inside the report both count: dropping a nested report does
  // not drop its repaint.
  EXPECT_EQ(drawer.repaints, 2) << "each move repaints the drawer";

  owner.reenter = nullptr;
  owner.areas.clear();
  manager.OnDrawerMoved(&stranger, RECT{20, 0, 30, 10});
  ASSERT_EQ(owner.areas.size(), 1u);
  EXPECT_EQ(owner.areas[0].right, 0) << "an unregistered drawer reports an empty area";

  manager.FireInvalidate(&drawer, nullptr, RECT{0, 0, 1, 1});
  EXPECT_EQ(owner.copies, 1);
  EXPECT_TRUE(manager.QueryComposing(&drawer));

  EXPECT_TRUE(manager.OnDrawerDestroyed(&drawer));
  // The destruction notice has already unregistered the drawer, so there is nothing left to
  // remove.
  EXPECT_FALSE(manager.RemoveDrawer(&drawer));
  EXPECT_EQ(manager.GetDrawerCount(), 0u);
  manager.UnregisterListener(&owner);
}

TEST(CRVMemoryRCDrawingManager, TheHotDrawerHearsTheLeaveBeforeTheNextOneTakesOver) {
  TestDrawer a(0, 0, 10, 10, 0xFF000000);
  TestDrawer b(20, 0, 10, 10, 0xFF000000);
  CRVMemoryRCDrawingManager manager;  // goes before its drawers do
  manager.AddDrawer(&a);
  manager.AddDrawer(&b);

  tagsRVDrawerMouse move;
  move.dialogX = 5;
  move.dialogY = 5;
  // The type of this event is left at its default, which acts as a move and makes drawer a hot.
  manager.RouteMouse(&a, move);
  EXPECT_EQ(manager.GetHotDrawer(), &a);

  // The steps build on each other, as the hot drawer left by one is the start of the next. At y 5,
  // x 25 lies in b and x 15 lies in the gap between the drawers, so the last step has a leave but
  // no new hot drawer.
  const struct {
    int type;
    int x;
    IRVMemoryRCDrawer* hot;
    std::vector<int> aHears;
    std::vector<int> bHears;
  } steps[] = {
      {3, 25, &a, {}, {3}},                               // a press does not change the hot drawer
      {tagsRVDrawerMouse::MOVE, 25, &b, {tagsRVDrawerMouse::LEAVE}, {tagsRVDrawerMouse::MOVE}},
      {tagsRVDrawerMouse::MOVE, 15, nullptr, {}, {tagsRVDrawerMouse::LEAVE}},
  };
  for (const auto& step : steps) {
    // The records are emptied so that each step is compared with its own events only.
    a.mice.clear();
    b.mice.clear();
    tagsRVDrawerMouse mouse;
    mouse.type = step.type;
    mouse.dialogX = step.x;
    mouse.dialogY = 5;
    // The sender is a in every step, although a move at x 25 reaches b: for moves the dialog
    // coordinates decide, not the sender.
    manager.RouteMouse(&a, mouse);
    EXPECT_EQ(a.mice, step.aHears) << step.type << " at " << step.x;
    EXPECT_EQ(b.mice, step.bHears) << step.type << " at " << step.x;
    EXPECT_EQ(manager.GetHotDrawer(), step.hot) << step.type << " at " << step.x;
  }
  // The reverse case: b sends the event, but the position lies in a, so a becomes hot.
  manager.RouteMouse(&b, move);
  EXPECT_EQ(manager.GetHotDrawer(), &a);
  manager.RemoveDrawer(&a);
  // A hot pointer kept after removal could outlive its drawer.
  EXPECT_EQ(manager.GetHotDrawer(), nullptr) << "removing the hot drawer clears it";
}

}  // namespace
