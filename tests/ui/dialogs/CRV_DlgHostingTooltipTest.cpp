/*
 * Opens a balloon window around a hosted dialog close to the bottom of the screen and checks its
 * position, its parent link and the shape of its window region.
 */
#include "ui/dialogs/CRV_DlgHostingTooltipBase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/BalloonPlacement.h"
#include "ui/dialogs/CTessoDlg.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kToolTemplate = 971;

TEST(CRV_DlgHostingTooltip, ABalloonNearTheBottomPointsDownAtItsAnchor) {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP;
  d.cx = 80, d.cy = 40;
  ResourceTable::Instance().Register(ResourceTable::Kind::Dialog, kToolTemplate, d.Build());
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  // Only 10 pixels remain below the anchor, too few for the balloon, so it has to open upwards
  // although BALLOON_POINTER_ABOVE was asked for.
  const POINT anchor{200, screenHeight - 10};
  {
    CRV_DlgHostingTooltip<CTessoDlg> balloon(BALLOON_POINTER_ABOVE);
    EXPECT_EQ(balloon.Create(kToolTemplate, anchor, nullptr, 0), 0);
    ASSERT_NE(balloon.m_hWnd, nullptr);
    ASSERT_NE(balloon.GetHostedDialog(), nullptr);
    EXPECT_EQ(balloon.GetHostedDialog()->GetParent(), &balloon);
    CRect host, hosted;
    balloon.GetWindowRect(&host);
    balloon.GetHostedDialog()->GetWindowRect(&hosted);
    EXPECT_LE(host.bottom, anchor.y) << "flipped above the anchor";
    EXPECT_GE(host.bottom - hosted.bottom, 14) << "the pointer lies below the hosted dialog";
    EXPECT_TRUE(balloon.IsWindowVisible());
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first and
    // deleted afterwards.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(balloon.m_hWnd, region), ERROR);
    const int w = host.Width(), h = host.Height();
    // Region points count from the window's top left corner. For a balloon of 200 by 100, a is 50
    // and b is 100, so the point tested is (37, 75).
    const int a = std::min(h / 2, w / 4), b = std::min(h, w / 2);
    EXPECT_TRUE(::PtInRegion(region, (a + b) / 4, h * 3 / 4)) << "the pointer below the body";
    EXPECT_FALSE(::PtInRegion(region, w - 1, h - 1)) << "nothing else below the body";
    ::DeleteObject(region);
  }
}

}  // namespace
