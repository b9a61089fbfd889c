/*
 * Checks that child windows cut their rectangles out of a parent's device context and that the
 * links between both sides stay correct. A child joins with SetClippingParent; NotifyChildren then
 * calls OnParentClip on the joined children, which exclude themselves from the clip region, and
 * PtVisible shows the result. Windows are made on a headless display that has to start before the
 * first window and stop after the last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Mfc.h"
#include "ui/clipping/CChildClippingParent.h"
#include "ui/clipping/CClippingChildWnd.h"

namespace {

class CParentWnd : public CWnd, public CChildClippingParent {};

class CChildWnd : public CWnd, public CClippingChildWnd {
 public:
  int clips = 0;
  // Counts the call before excluding, so a test can tell a child that was asked and cut nothing
  // from one that was not asked.
  void OnParentClip(CDC* dc, CWnd* parent) override {
    ++clips;
    ExcludeChildFromClip(this, dc, parent);
  }
};

class ClippedChildWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    cls_ = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    parent_ = std::make_unique<CParentWnd>();
    ASSERT_TRUE(parent_->CreateEx(0, cls_, "", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    // A test may have destroyed the parent already, hence the check. The window goes before the
    // display stops.
    if (parent_) parent_->DestroyWindow();
    parent_.reset();
    lumira::display::StopDisplay();
  }
  void MakeChild(CWnd& child, CWnd* parent, const RECT& rect, bool visible = true) {
    ASSERT_TRUE(child.CreateEx(0, cls_, "", WS_CHILD | (visible ? WS_VISIBLE : 0), rect, parent, 0));
  }
  // Which of the probed parent-client points stay paintable after the
  // children clipped themselves out of a fresh device context.
  std::pair<bool, bool> VisibleAfterClip(POINT inside, POINT outside) {
    // The parent lacks WS_CLIPCHILDREN, so a hole over a child comes from the notification and not
    // from the window system.
    CClientDC dc(parent_.get());
    parent_->NotifyChildren(&dc, parent_.get());
    return {PtVisible(dc.GetSafeHdc(), inside.x, inside.y) != FALSE,
            PtVisible(dc.GetSafeHdc(), outside.x, outside.y) != FALSE};
  }
  const char* cls_ = nullptr;
  std::unique_ptr<CParentWnd> parent_;
};

TEST_F(ClippedChildWindows, AVisibleChildIsCutOutOfTheParentsClipRegionAndAHiddenOneIsNot) {
  CChildWnd shown, hidden;
  MakeChild(shown, parent_.get(), RECT{10, 20, 60, 70});
  MakeChild(hidden, parent_.get(), RECT{100, 20, 150, 70}, false);
  shown.SetClippingParent(parent_.get());
  hidden.SetClippingParent(parent_.get());

  // (30, 40) lies inside the shown child's rectangle from (10, 20) to (60, 70); (5, 5) lies
  // outside both children.
  EXPECT_EQ(VisibleAfterClip({30, 40}, {5, 5}), std::make_pair(false, true));
  EXPECT_EQ(VisibleAfterClip({120, 40}, {5, 5}), std::make_pair(true, true)) << "a hidden child clips nothing";
  // Each of the two probes above notified both children once.
  EXPECT_EQ(shown.clips, 2);
  EXPECT_EQ(hidden.clips, 2) << "asked, but excludes nothing";
  shown.DestroyWindow();
  hidden.DestroyWindow();
}

TEST_F(ClippedChildWindows, LinksFollowRegistrationAndDestructionOnEitherSide) {
  CWnd plain;
  MakeChild(plain, parent_.get(), RECT{0, 0, 10, 10});
  auto second = std::make_unique<CParentWnd>();
  ASSERT_TRUE(second->CreateEx(0, cls_, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));

  auto a = std::make_unique<CChildWnd>();
  CChildWnd b;
  // A bare CWnd has no CChildClippingParent part, so no link is made.
  a->SetClippingParent(&plain);
  EXPECT_EQ(a->GetClippingParent(), nullptr) << "a plain window does not clip children";

  a->SetClippingParent(parent_.get());
  b.SetClippingParent(parent_.get());
  EXPECT_EQ(parent_->GetChildCount(), 2);
  a->SetClippingParent(second.get());
  EXPECT_EQ(parent_->GetChildCount(), 1) << "joining a second parent leaves the first";
  EXPECT_EQ(second->GetChildCount(), 1);
  EXPECT_EQ(a->GetClippingParent(), static_cast<CChildClippingParent*>(second.get()));

  a.reset();
  EXPECT_EQ(second->GetChildCount(), 0) << "a destroyed child leaves its parent";

  b.SetClippingParent(parent_.get());  // already there: still once
  EXPECT_EQ(parent_->GetChildCount(), 1);
  parent_->DestroyWindow();
  parent_.reset();
  EXPECT_EQ(b.GetClippingParent(), nullptr) << "a destroyed parent lets every child go";

  second->DestroyWindow();
  plain.DestroyWindow();
}

}  // namespace
