// The question about a newly connected medium: which buttons it offers,
// the device's name as it is, and the answer of each way out.
#include "export/handy/CExtMediaDataDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/usage/CCRMInt.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using D = CExtMediaDataDlg;

TEST(CExtMediaDataDlg, EachWayOutAnswersAndTheOfferDecidesTheButtons) {
  const struct {
    bool importOffered;
    UINT message;  // WM_COMMAND click, or WM_CLOSE
    int button;
    int answer;
    bool importShown, hintShown;
  } rows[] = {
      {true, WM_COMMAND, D::kImport, D::kAnswerImport, true, false},
      {false, WM_COMMAND, D::kDisplay, D::kAnswerDisplay, false, true},
      {false, WM_COMMAND, D::kIgnore, D::kAnswerIgnore, false, true},
      {true, WM_CLOSE, 0, D::kAnswerClosed, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    ui_test::ScriptedBox<D> dialog(nullptr);
    bool importShown = false, hintShown = false;
    std::string text;
    dialog.onShown = [&](D& self) {
      importShown = self.GetDlgItem(D::kImport)->IsWindowVisible();
      hintShown = self.GetDlgItem(D::kHint)->IsWindowVisible();
      CString shown;
      self.GetDlgItemText(D::kDeviceText, shown);
      text = shown.str();
      if (row.message == WM_CLOSE)
        self.SendMessage(WM_CLOSE, 0, 0);
      else
        self.SendMessage(WM_COMMAND, MAKEWPARAM(row.button, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.Ask("100% Card (E:)", row.importOffered), row.answer);
    EXPECT_EQ(importShown, row.importShown);
    EXPECT_EQ(hintShown, row.hintShown);
    EXPECT_NE(text.find("\n100% Card (E:)\n"), std::string::npos) << text;
  }
  // The choices counted go to the statistics file now, not at the exit.
  FlushAllCRMCounters();
}

}  // namespace
