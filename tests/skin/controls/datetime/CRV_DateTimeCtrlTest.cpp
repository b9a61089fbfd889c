/*
 * Checks the skinned date picker on a headless display: a drop button laid over its arrow, a
 * skinned up-down child, listeners that can take over the skinning, and a frame of settable
 * widths. The fixture builds a setup record that names the children wanted and points to a shared
 * button template, and each test passes such a record to Setup. What Setup made is then read from
 * the picker's child controls.
 */
#include "skin/controls/datetime/CRV_DateTimeCtrl.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/datetime/CRV_DateTimeCtrlListener.h"
#include "skin/core/templates/tagsRVBTemplate.h"

namespace {

// Counts how often it is asked to skin a child; `claim` is the answer, where true means that the
// listener does the work itself.
class CClaims : public CRV_DateTimeCtrlListener {
 public:
  bool claim = false;
  int asked = 0, spins = 0;
  bool CreateButton(const CRV_Sender&, CRV_UniButton*, const tagsRVBTemplate*) override {
    ++asked;
    return claim;
  }
  bool SkinSpin(const CRV_Sender&, CRV_SpinButtonCtrl*, const tagsRVSpinInit*) override {
    ++spins;
    return claim;
  }
};

class CRV_DateTimeCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    face_.Create(16, 20, 24, 0);
    buttonTemplate_.options = RVB_OPT_INIT;
    std::strcpy(buttonTemplate_.text, "v");
    buttonTemplate_.standardDib = &face_;
    buttonTemplate_.placement = RECT{0, 0, 16, 20};
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // The record is returned by value but points to the fixture's dialog and template, so it must
  // not outlive the fixture. The spin template is left for the caller to fill in.
  tagsDTCSetup Record(DWORD style, int childFlags) {
    tagsDTCSetup s;
    s.flags = RVDTC_CREATE | RVDTC_CHILDREN;
    s.rect = RECT{10, 10, 160, 34};
    s.parent = &dialog_;
    s.id = 60;
    s.style = WS_CHILD | WS_VISIBLE | style;
    s.childFlags = childFlags;
    s.buttonTemplate = &buttonTemplate_;
    return s;
  }

  CWnd dialog_;
  CRV_DIB face_;
  tagsRVBTemplate buttonTemplate_;
};

TEST_F(CRV_DateTimeCtrlTest, DropButtonFollowsTheEnabledState) {
  CRV_DateTimeCtrl picker;
  // Created disabled: the button must take over the state at creation and not only on later
  // changes.
  ASSERT_TRUE(picker.Setup(Record(WS_DISABLED, RVDTC_CHILD_DROPBUTTON)));
  CRV_UniButton& button = picker.GetDropButton();
  ASSERT_NE(button.GetSafeHwnd(), nullptr);
  EXPECT_EQ(button.GetDlgCtrlID(), 101);
  EXPECT_FALSE(button.IsWindowEnabled());
  picker.EnableWindow(TRUE);
  EXPECT_TRUE(button.IsWindowEnabled());
  picker.EnableWindow(FALSE);
  EXPECT_FALSE(button.IsWindowEnabled());
  // It covers the arrow strip at the right.
  CRect client, r;
  picker.GetClientRect(&client);
  button.CWnd::GetWindowRect(&r);
  // The button's rectangle is in screen coordinates and has to be converted before it is compared
  // with the client area.
  picker.ScreenToClient(&r);
  EXPECT_EQ(r.right, client.right);
  EXPECT_EQ(r.Width(), GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_TRUE(picker.GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(CRV_DateTimeCtrlTest, PressOnTheDropButtonOpensTheCalendar) {
  CRV_DateTimeCtrl picker;
  ASSERT_TRUE(picker.Setup(Record(0, RVDTC_CHILD_DROPBUTTON)));
  // No calendar exists until the drop button is used, so the pointer found after the click shows
  // that the click opened it.
  EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);
  picker.GetDropButton().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  picker.GetDropButton().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  EXPECT_NE(picker.GetMonthCalCtrl(), nullptr);
}

TEST_F(CRV_DateTimeCtrlTest, ListenerThatClaimsTheButtonKeepsTheTemplateOff) {
  struct Row {
    bool claim;
    bool skinned;
  };
  // A claimed button exists but has no state image, since the template was not applied; an
  // unclaimed one gets the template's face. The listener is asked once in both rows.
  for (const Row& row : {Row{true, false}, Row{false, true}}) {
    SCOPED_TRACE(row.claim);
    CRV_DateTimeCtrl picker;
    CClaims claims;
    claims.claim = row.claim;
    picker.CRV_DateTimeCtrlListenerAccu::RegisterListener(&claims);
    ASSERT_TRUE(picker.Setup(Record(0, RVDTC_CHILD_DROPBUTTON)));
    EXPECT_EQ(claims.asked, 1);
    EXPECT_EQ(picker.GetDropButton().GetStateDIB(0) != nullptr, row.skinned);
    // The listener is destroyed before the picker, so it must be taken off the picker's list
    // first.
    picker.CRV_DateTimeCtrlListenerAccu::UnregisterListener(&claims);
  }
}

TEST_F(CRV_DateTimeCtrlTest, UpDownChildBecomesTheSkinnedSpin) {
  CRV_DateTimeCtrl picker;
  tagsRVSpinInit spin;
  spin.options = RVSP_OPT_INIT;
  spin.spinFlags = RVSP_FLAG_OWNERDRAWN;
  // DTS_UPDOWN makes the native control create an up-down child, which is what the spin skin
  // attaches to.
  tagsDTCSetup record = Record(DTS_UPDOWN, RVDTC_CHILD_SPIN);
  record.spinTemplate = &spin;
  ASSERT_TRUE(picker.Setup(record));
  ASSERT_NE(picker.GetSpin().GetSafeHwnd(), nullptr);
  EXPECT_EQ(picker.GetSpin().GetParent(), &picker);
  EXPECT_EQ(picker.GetSpin().GetSpinFlags(), RVSP_FLAG_OWNERDRAWN);
  // Without an up-down child nothing happens.
  CRV_DateTimeCtrl plain;
  // Asking for the spin without that style is no error: Setup succeeds and the spin object stays
  // without a window.
  ASSERT_TRUE(plain.Setup(Record(0, RVDTC_CHILD_SPIN)));
  EXPECT_EQ(plain.GetSpin().GetSafeHwnd(), nullptr);
}

TEST_F(CRV_DateTimeCtrlTest, FrameWidthsShrinkTheClientArea) {
  CRV_DateTimeCtrl picker;
  ASSERT_TRUE(picker.Setup(Record(0, 0)));
  CRect before;
  picker.GetClientRect(&before);
  // The rectangle handed back is empty for a picker that had no frame so far, and zero widths
  // leave the client area as it was.
  const RECT none = picker.SetFrame(RECT{0, 0, 0, 0});
  EXPECT_TRUE(IsRectEmpty(&none));
  CRect same;
  picker.GetClientRect(&same);
  EXPECT_EQ(same, before);
  picker.SetFrame(RECT{2, 3, 4, 5});
  CRect framed;
  picker.GetClientRect(&framed);
  // Left 2 and right 4 take 6 from the width; top 3 and bottom 5 take 8 from the height.
  EXPECT_EQ(framed.Width(), before.Width() - 6);
  EXPECT_EQ(framed.Height(), before.Height() - 8);
  // Without a background the frame is not painted and nothing fails.
  EXPECT_FALSE(picker.SetBackground(nullptr, nullptr));
  // RDW_FRAME with RDW_UPDATENOW forces the non-client painting to happen inside this call.
  picker.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace
