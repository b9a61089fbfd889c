/*
 * Checks how drawers work with the manager that composes them: repainting, mouse routing by
 * position, background requests and removal on destruction. Mouse input enters at one drawer in
 * its own coordinates, is converted to dialog coordinates, and is delivered to the drawer found
 * there, which may be another one.
 */
#include "skin/controls/drawer/CRVMemoryRCDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/listeners/IRVMemoryRCDrawingManagerListener.h"
#include "skin/core/listeners/tagsRVDrawerMouse.h"
#include "skin/render/CRVMemoryRCDrawingManager.h"

namespace {

// A control drawn through the manager; it records what reaches it.
struct Control : CRV_ControlBase, CRVMemoryRCDrawer {
  Control(std::string n, int x, int y, int w, int h) : name(std::move(n)) {
    SetPosition(CRVPoint<int>{x, y});
    SetSize(CRVSize<int>{w, h});
  }
  void Repaint(CDC*) override { ++repaints; }
  void OnMouse(tagsRVDrawerMouse& mouse, bool) override { events.push_back(mouse.type); }
  std::string name;
  int repaints = 0;
  std::vector<int> events;
};

// Both area callbacks write to the same list, so a test clears it before the step it wants to look
// at.
struct Owner : IRVMemoryRCDrawingManagerListener {
  std::vector<RECT> areas;
  void OnAreaChanged(const CRV_Sender&, const RECT& area) override { areas.push_back(area); }
  void OnCopyBackground(const CRV_Sender&, CDC*, const RECT& rect) override { areas.push_back(rect); }
  bool IsComposing(const CRV_Sender&) override { return true; }
};

TEST(CRVMemoryRCDrawerTest, WithoutAManagerNothingComposesIt) {
  Control alone("alone", 0, 0, 10, 10);
  EXPECT_FALSE(alone.IsComposed());
  EXPECT_TRUE(alone.IsInvalidating()) << "from construction";
  alone.Invalidate(true);
  EXPECT_FALSE(alone.IsInvalidating());
  tagsRVDrawerMouse mouse;
  mouse.x = 2, mouse.y = 3;
  alone.ForwardMouse(mouse);
  // The dialog position is worked out even without a manager (0 + 2), but no event is delivered.
  EXPECT_EQ(mouse.dialogX, 2);
  EXPECT_TRUE(alone.events.empty());
}

TEST(CRVMemoryRCDrawerTest, TheHitAreaIsHalfOpen) {
  // The area covers x from 10 to 39 and y from 20 to 59; the edges 10 + 30 = 40 and 20 + 40 = 60
  // are already outside.
  Control c("c", 10, 20, 30, 40);
  struct Case {
    POINT point;
    bool inside;
  } cases[] = {{{10, 20}, true}, {{39, 59}, true}, {{40, 30}, false}, {{20, 60}, false}, {{9, 30}, false}};
  for (const Case& k : cases) EXPECT_EQ(c.ContainsPoint(k.point), k.inside) << k.point.x << "," << k.point.y;
}

TEST(CRVMemoryRCDrawerTest, TheManagerComposesRoutesAndForgetsDestroyedDrawers) {
  Owner owner;
  CRVMemoryRCDrawingManager manager;
  manager.RegisterListener(&owner);
  // Held by pointer so that it can be destroyed while the manager lives. The other drawers are
  // declared after the manager, so they too are gone before it.
  auto a = std::make_unique<Control>("a", 0, 0, 20, 20);
  Control b("b", 30, 0, 20, 20);
  Control c("c", 35, 5, 20, 20);  // overlaps b, registered later
  for (Control* d : {a.get(), &b, &c}) ASSERT_TRUE(manager.AddDrawer(d));
  EXPECT_TRUE(a->IsComposed());

  a->Invalidate(true);
  EXPECT_EQ(a->repaints, 1) << "a move lets the drawer repaint first";

  tagsRVDrawerMouse move;
  move.x = 5, move.y = 5;
  a->ForwardMouse(move);
  EXPECT_EQ(a->events, std::vector<int>{tagsRVDrawerMouse::MOVE});
  tagsRVDrawerMouse onto;
  onto.x = 10, onto.y = 10;  // (40, 10) in the dialog: b and c are under it
  b.ForwardMouse(onto);
  // The pointer moved from a to another drawer, so a is told that it left, although the message
  // came in through b.
  EXPECT_EQ(a->events, (std::vector<int>{tagsRVDrawerMouse::MOVE, tagsRVDrawerMouse::LEAVE}));
  EXPECT_EQ(c.events, std::vector<int>{tagsRVDrawerMouse::MOVE}) << "the one registered last";
  EXPECT_TRUE(b.events.empty());

  owner.areas.clear();
  b.RequestBackground(nullptr);
  ASSERT_EQ(owner.areas.size(), 1u);
  // The request covers b's own area in dialog coordinates, from 30 to 30 + 20 = 50.
  EXPECT_EQ(owner.areas[0].left, 30);
  EXPECT_EQ(owner.areas[0].right, 50);

  a.reset();
  EXPECT_EQ(manager.GetDrawerCount(), 2u) << "removed once, on destruction";
  tagsRVDrawerMouse there;
  there.x = 5, there.y = 5;
  c.ForwardMouse(there);  // (40, 10) again
  // The second MOVE for c; the routing still works after a drawer has gone.
  EXPECT_EQ(c.events.size(), 2u);
  manager.UnregisterListener(&owner);
}

}  // namespace
