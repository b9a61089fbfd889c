/*
 * Runs real modal dialogs and acts on them from inside their own message loop. DoModal blocks
 * until the dialog ends, so what needs a live window happens in callbacks, and captured variables
 * carry the findings out to the checks that follow. A script has to bring its dialog to an end,
 * directly or through a posted message, or DoModal never returns. The clock and the animation
 * setting outlive a single dialog, so the tests that replace them put them back.
 */
#include "ui/dialogs/CRVTessoDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/kernel/Clock.h"
#include "platform/mfc/CButton.h"
#include "platform/kernel/TestClock.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "platform/user/User.h"

namespace {

using ui_test::kEnd;
using ui_test::ScriptedDialog;

int Alpha(HWND window) {
  BYTE alpha = 0;
  EXPECT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr));
  return alpha;
}

}  // namespace

TEST(CRVTessoDialog, TopModalDialogIsTheOneOpenedLast) {
  std::vector<CRVTessoDialog*> seen;
  ScriptedDialog outer(false);
  ScriptedDialog inner(false);
  inner.onRun = [&](ScriptedDialog& self) {
    seen.push_back(CRVTessoDialog::GetTopModalDlg());
    EXPECT_TRUE(self.IsInModalLoop(false));
    self.EndDialog(7);
  };
  outer.onRun = [&](ScriptedDialog& self) {
    seen.push_back(CRVTessoDialog::GetTopModalDlg());
    // This starts a second modal loop inside the outer one and returns only after the inner dialog
    // has ended, so the next entry in `seen` shows that the outer dialog is on top again.
    EXPECT_EQ(inner.DoModal(), 7);
    seen.push_back(CRVTessoDialog::GetTopModalDlg());
    self.EndDialog(5);
  };
  EXPECT_EQ(outer.DoModal(), 5);
  EXPECT_EQ(seen, (std::vector<CRVTessoDialog*>{&outer, &inner, &outer}));
  EXPECT_EQ(CRVTessoDialog::GetTopModalDlg(), nullptr);
  EXPECT_FALSE(outer.IsInModalLoop(true));
}

TEST(CRVTessoDialog, FadesInOnTheClockAndCancelFadesOutBeforeEnding) {
  // The start lies 256 ms before the wrap to 0, so a fade of 500 ms crosses it about half way.
  platform::TestClock clock(0xFFFFFF00u);  // the tick count wraps during the fade
  platform::Clock::Install(&clock);
  std::vector<int> in, out;
  bool fadingOut = false;
  ScriptedDialog dialog(true);
  dialog.onRun = [&](ScriptedDialog& self) {
    EXPECT_TRUE(self.FadeIn(500));
    clock.AdvanceMilliseconds(CTessoFade::kPeriodMs);
  };
  dialog.onFadeTick = [&](ScriptedDialog& self) {
    // The base class has already handled the timer message here, so the window may be gone and
    // there would be no alpha to read.
    if (!self.m_hWnd) return;
    (fadingOut ? out : in).push_back(Alpha(self.m_hWnd));
    // The flag changes before OnCancel, so the value 255 still belongs to `in`, later ticks go to
    // `out`, and OnCancel is called just once.
    if (!fadingOut && in.back() == 255) {
      fadingOut = true;
      self.OnCancel();
    }
    clock.AdvanceMilliseconds(CTessoFade::kPeriodMs);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  platform::Clock::Install(nullptr);
  ASSERT_FALSE(in.empty());
  // The ramps start at 50 and 205. The first observed tick comes one period later, so these are
  // bounds and not exact values.
  EXPECT_GE(in.front(), 50);
  EXPECT_EQ(in.back(), 255);
  ASSERT_FALSE(out.empty());
  EXPECT_LE(out.front(), 205);
  EXPECT_EQ(out.back(), 0);
}

TEST(CRVTessoDialog, WithoutAnimationOkEndsAtOnce) {
  // The setting is process-wide. Nothing below leaves the test early on a failed check, so the
  // line that restores it is reached.
  DialogAnimationSetting() = FALSE;
  ScriptedDialog dialog(true);
  int ticks = 0;
  dialog.onFadeTick = [&](ScriptedDialog&) { ++ticks; };
  dialog.onRun = [&](ScriptedDialog& self) {
    EXPECT_FALSE(self.FadeIn(500));
    self.OnOK();
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(ticks, 0);
  DialogAnimationSetting() = TRUE;
}

TEST(CRVTessoDialog, EscapeCancelsUnlessTheDialogKeepsItOpen) {
  struct Case {
    bool closeOnEscape;
    INT_PTR result;
  } cases[] = {{true, IDCANCEL}, {false, 9}};
  for (const Case& c : cases) {
    ScriptedDialog dialog(false);
    dialog.closeOnEscape = c.closeOnEscape;
    dialog.onRun = [](ScriptedDialog& self) {
      // Order matters: Escape is queued ahead of kEnd. If Escape cancels, DoModal returns
      // IDCANCEL; if the dialog ignores it, kEnd ends the loop with 9, which also keeps that case
      // from waiting for ever.
      self.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
      self.PostMessage(kEnd, 9, 0);
    };
    EXPECT_EQ(dialog.DoModal(), c.result) << c.closeOnEscape;
  }
}

namespace {

class RememberingDialog : public ScriptedDialog {
 public:
  // The template comes from memory, so this id needs no registered resource; it selects the
  // settings keys, 947 giving Dialog_947 and Dialog_947State.
  explicit RememberingDialog(UINT id) : ScriptedDialog(false, nullptr, id) { m_rememberWindowState = true; }
};

CRVIniFile UserSettings() {
  CRVIniFile file;
  GetConfigurationManager()->GetUserSettings(file);
  return file;
}

TEST(CRVTessoDialog, AWindowSavedMaximisedOpensMaximisedOverItsNormalPlace) {
  {
    CRVIniFile settings = UserSettings();
    settings.WriteString("ChildWindowPos", "Dialog_947", "30,40,330,240");
    settings.WriteString("ChildWindowPos", "Dialog_947State", "1");
    settings.Flush();
  }
  RememberingDialog dialog(947);
  bool zoomed = false;
  CRect normal;
  dialog.onRun = [&](ScriptedDialog& self) {
    zoomed = ::IsZoomed(self.m_hWnd);
    // rcNormalPosition holds the restored rectangle even while the window is maximised, where
    // GetWindowRect would give the maximised one. The length must be set before the call.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(self.m_hWnd, &placement);
    normal = placement.rcNormalPosition;
    // Restoring before saving makes the stored state change from 1 to 0, which shows that the
    // state at the time of saving is written.
    self.ShowWindow(SW_RESTORE);
    self.SaveWindowState();
    self.EndDialog(1);
  };
  dialog.DoModal();
  EXPECT_TRUE(zoomed);
  EXPECT_EQ(normal, CRect(30, 40, 330, 240));
  EXPECT_STREQ(UserSettings().GetString("ChildWindowPos", "Dialog_947State", ""), "0") << "saved as it was left";
}

TEST(CRVTessoDialog, ItemAccessorsGiveNothingForMissingItemsOrOtherClasses) {
  ScriptedDialog dialog(false);
  dialog.onRun = [](ScriptedDialog& self) {
    CButton plain;
    // Item 100 exists but has the wrong class, and item 101 does not exist; the accessors answer
    // both cases with null or 0.
    plain.Create("Plain", WS_CHILD, CRect(0, 0, 10, 10), &self, 100);
    EXPECT_EQ(self.GetUniButtonItem(100), nullptr) << "a plain button is no skinned one";
    EXPECT_EQ(self.GetStaticItem(101), nullptr);
    EXPECT_EQ(self.GetFaderValue(100), 0);
    EXPECT_EQ(self.IsUniButtonItemChecked(101), 0);
    EXPECT_EQ(self.CheckUniButtonItem(100, TRUE, FALSE), 0);
    self.EndDialog(1);
  };
  dialog.DoModal();
}

}  // namespace
