// Darkening a disabled skinned dialog, on the test clock.
#include "skin/core/dialogs/CRV_DarkenWndProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/user/DialogTemplate.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"
#include "tests/skin/render/AnimationTicks.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::TestDialog;

// A modal dialog at (100, 50), 300 x 200 pixels, that runs `inside` once
// its loop runs and then ends.
class ModalDialog : public CRV_BeautyDialog {
 public:
  // InitModalIndirect keeps only a pointer to the template, so the bytes live in a member and last
  // until DoModal has run.
  ModalDialog(CWnd* parent, std::function<void(ModalDialog&)> inside) : m_inside(std::move(inside)) {
    lumira::user::DialogDescription d;
    d.style = WS_POPUP;
    d.title = "modal";
    m_template = d.Build();
    InitModalIndirect(m_template.data(), parent);
  }
  BOOL OnInitDialog() override {
    CRV_BeautyDialog::OnInitDialog();
    SetWindowPos(nullptr, 100, 50, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // Posted, not sent, so that `inside` runs from the modal loop once initialisation is over.
    PostMessage(kRun);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kRun) return CRV_BeautyDialog::WindowProc(message, wParam, lParam);
    // An empty function is allowed: the dialog then opens and ends at once with IDOK.
    if (m_inside) m_inside(*this);
    EndDialog(IDOK);
    return 0;
  }

 private:
  static constexpr UINT kRun = WM_APP + 7;
  std::function<void(ModalDialog&)> m_inside;
  std::vector<BYTE> m_template;
};

// Where the window stands among the top-level windows, 0 in front.
int PlaceOf(HWND window) {
  // Walks from the front window backwards, so a smaller number is nearer the front. A window that
  // is not top-level gives -1.
  int place = 0;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT), ++place)
    if (w == window) return place;
  return -1;
}

class DarkenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test clock is in place before the dialog and its overlay exist and is removed after they
    // are gone, so no animation of theirs outlives it.
    ticks_ = std::make_unique<skin_test::AnimationTicks>();
    ASSERT_TRUE(dialog_.Make(300, 200));
    dialog_.Init(RVBDLG_FLG_CREATE_DECORATIONWINDOW, 0xFFFFFFFF, nullptr, nullptr);
    // Alpha and Shown use the overlay without checking for null, so a dialog without one ends the
    // test here.
    ASSERT_TRUE(dialog_.GetDecorationWindow());
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    ticks_.reset();
  }
  short Alpha() { return dialog_.GetDecorationWindow()->Alpha.Get(); }
  bool Shown() { return dialog_.GetDecorationWindow()->IsWindowVisible() != FALSE; }

  DialogSkin skin_;
  std::unique_ptr<skin_test::AnimationTicks> ticks_;
  TestDialog dialog_;
};

// 30 ms ticks: 10 are 300 ms.
TEST_F(DarkenTest, DisablingFadesInAndEnablingFadesOut) {
  RECT dialogRect{0, 0, 0, 0};
  dialog_.GetWindowRect(&dialogRect);
  const auto size = dialog_.GetDecorationWindow()->Size.Get();
  EXPECT_EQ(size.cx, dialogRect.right - dialogRect.left) << "the overlay covers the dialog";
  EXPECT_FALSE(Shown());

  dialog_.EnableWindow(FALSE);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Alpha(), 0) << "at 0 ms";
  ticks_->Tick(10);
  // Halfway through a fade to 130 only a range is asked for, so the exact shape of the curve is
  // left open.
  EXPECT_GT(Alpha(), 30) << "at 300 ms";
  EXPECT_LT(Alpha(), 100) << "at 300 ms";
  // 21 ticks in all are 630 ms, one tick past the end of the fade. The value must have stopped at
  // 130 and not run on.
  ticks_->Tick(11);
  EXPECT_EQ(Alpha(), 130) << "at 600 ms";
  EXPECT_EQ(dialog_.GetShowCount(), 1);

  dialog_.EnableWindow(TRUE);
  ticks_->Tick(5);
  EXPECT_GT(Alpha(), 0) << "at 150 ms of the fade-out";
  EXPECT_LT(Alpha(), 130);
  // 11 ticks are 330 ms, again one past the end. Reaching 0 also hides the overlay, while merely
  // starting the fade-out does not.
  ticks_->Tick(6);
  EXPECT_EQ(Alpha(), 0) << "at 300 ms";
  EXPECT_FALSE(Shown());
}

TEST_F(DarkenTest, ADisabledProviderOnlyFadesOut) {
  dialog_.SetEnabled(false);
  dialog_.EnableWindow(FALSE);
  // 25 ticks are 750 ms, longer than the whole default fade, so a late start would show as well.
  ticks_->Tick(25);
  EXPECT_FALSE(Shown()) << "disabling the dialog leaves the overlay hidden";
  EXPECT_EQ(dialog_.GetShowCount(), 0);
  dialog_.EnableWindow(TRUE);
  EXPECT_FALSE(dialog_.IsShown());

  dialog_.SetEnabled(true);
  dialog_.SetParameters(90, 0, 60, 0, 200, RGB(255, 0, 0));
  dialog_.EnableWindow(FALSE);
  // Four ticks are 120 ms, past the 90 given as the first parameter, so the new alpha of 200 is
  // reached.
  ticks_->Tick(4);
  EXPECT_EQ(Alpha(), 200) << "the template's parameters";
  EXPECT_EQ(dialog_.GetDecorationWindow()->Color.Get().red, 255);
  // No tick passes between the two calls, so the second fade-in starts with the first fade-out
  // unfinished and still counts. The attempt while disabled added nothing, which makes two.
  dialog_.EnableWindow(TRUE);
  dialog_.EnableWindow(FALSE);
  EXPECT_EQ(dialog_.GetShowCount(), 2) << "each fade-in counts";
}

// A provider that was never given a window accepts these calls, counts no fade-in and has nothing
// to destroy.
TEST(DarkenWithoutWindow, DoesNothing) {
  CRV_DarkenWndProvider provider;
  provider.Show(true);
  provider.HideNow();
  EXPECT_EQ(provider.GetShowCount(), 0);
  EXPECT_EQ(provider.Destroy(), 0);
  EXPECT_FALSE(provider.DecorationWindow.Get());
}

// A dialog over the darkened window opens one of its own, owned by the
// darkened window (as a list's new-person dialog is); when that one ends
// the darkened window is activated again, yet the first dialog stays in
// front of it and its shade and takes the clicks where it lies over them.
TEST_F(DarkenTest, ADialogStaysInFrontOfTheShadeAfterANestedDialogEnded) {
  dialog_.ShowWindow(SW_SHOW);
  HWND shade = dialog_.GetDecorationWindow()->GetSafeHwnd();
  int first = -1, shadePlace = -1, dialogPlace = -1;
  HWND hit = nullptr, firstWindow = nullptr;
  bool shadeShown = false;
  // Opening it disables the darkened window, which brings up the shade. The places are read inside
  // the callback, because this dialog's window no longer exists once DoModal returns.
  ModalDialog outer(&dialog_, [&](ModalDialog& self) {
    // Its parent is the darkened window and not `self`, so when it ends the activation goes to a
    // window behind the outer dialog.
    ModalDialog inner(&dialog_, nullptr);
    inner.DoModal();
    firstWindow = self.GetSafeHwnd();
    first = PlaceOf(firstWindow);
    shadePlace = PlaceOf(shade);
    dialogPlace = PlaceOf(dialog_.GetSafeHwnd());
    shadeShown = IsWindowVisible(shade) != FALSE;
    // (150, 100) is inside the outer dialog, which covers 100 to 400 and 50 to 250.
    hit = WindowFromPoint(POINT{150, 100});
  });
  EXPECT_EQ(outer.DoModal(), IDOK);
  EXPECT_TRUE(shadeShown) << "the darkened window is still disabled";
  EXPECT_LT(first, shadePlace) << "the dialog is in front of the shade";
  EXPECT_LT(shadePlace, dialogPlace) << "the shade is in front of its window";
  EXPECT_EQ(hit, firstWindow) << "a click over the darkened window reaches the dialog";
}

}  // namespace
