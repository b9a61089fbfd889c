// The ZIP commands' dialog on the headless display: which fields each form
// has, where the focus starts, and the OK that is refused while the two
// passwords differ.
#include "files/zip/CZipParamDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using Dlg = CZipParamDlg;
using ScriptedDlg = ui_test::ScriptedBox<CZipParamDlg>;

// The member user is constructed before the constructor body starts the display and destroyed
// after the destructor body stops it, so a question box is registered for as long as dialogs can
// run.
class ZipParamDlgTest : public ::testing::Test {
 protected:
  ZipParamDlgTest() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  ~ZipParamDlgTest() override { lumira::display::StopDisplay(); }
  lumira::test::ScriptedUser user;
};

TEST_F(ZipParamDlgTest, OkIsRefusedWhilePackingPasswordsDiffer) {
  // A null name or confirmation marks a field that the row leaves alone. In the refused rows
  // IDCANCEL comes from the test closing the dialog itself, not from the OK button.
  const struct {
    const char* what;
    UINT form;
    const char* name;
    const char* password;
    const char* confirmation;
    INT_PTR result;
    bool refused;
  } rows[] = {
      {"pack, same passwords", ZipParameters::kPackForm, "photos", "pw", "pw", IDOK, false},
      {"pack, no password", ZipParameters::kPackForm, "photos", "", "", IDOK, false},
      {"pack, case differs", ZipParameters::kPackForm, "photos", "pw", "Pw", IDCANCEL, true},
      {"pack, no confirmation", ZipParameters::kPackForm, "photos", "pw", "", IDCANCEL, true},
      {"unpack has no confirmation", ZipParameters::kUnpackForm, nullptr, "pw", nullptr, IDOK, false},
  };
  for (const auto& row : rows) {
    user.asked.clear();
    ScriptedDlg dialog(row.form, nullptr);
    int focused = 0;
    bool stayedOpen = false;
    bool hasName = false;
    // Must be set before DoModal, which does not return until the dialog ends; the callback does
    // all the typing and clicking while it is open.
    dialog.onShown = [&](CZipParamDlg& self) {
      focused = ::GetDlgCtrlID(::GetFocus());
      hasName = ::GetDlgItem(self.m_hWnd, Dlg::kFileNameId) != nullptr;
      if (row.name) ::SetDlgItemText(self.m_hWnd, Dlg::kFileNameId, row.name);
      ::SetDlgItemText(self.m_hWnd, Dlg::kPasswordId, row.password);
      if (row.confirmation) ::SetDlgItemText(self.m_hWnd, Dlg::kConfirmationId, row.confirmation);
      ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      // SendMessage returns after the OK has been handled, so the outcome can be read at once. A
      // window that is gone or merely hidden counts as closed.
      stayedOpen = ::IsWindow(self.m_hWnd) && ::IsWindowVisible(self.m_hWnd);
      // A refused OK leaves the dialog running, and DoModal would not return without this.
      if (stayedOpen) self.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), row.result) << row.what;
    EXPECT_EQ(stayedOpen, row.refused) << row.what;
    const bool pack = row.form == ZipParameters::kPackForm;
    EXPECT_EQ(hasName, pack) << row.what;
    EXPECT_EQ(focused, pack ? Dlg::kFileNameId : Dlg::kPasswordId) << row.what;
    if (row.refused) {
      // Stops the test on a wrong count, as the next line reads the first element.
      ASSERT_EQ(user.asked.size(), 1u) << row.what;
      EXPECT_EQ(user.asked[0], "The passwords do not match.");
    } else {
      EXPECT_TRUE(user.asked.empty()) << row.what;
      EXPECT_EQ(std::string(dialog.Parameters().password.GetString()), row.password) << row.what;
      if (row.name) EXPECT_EQ(std::string(dialog.Parameters().archiveName.GetString()), row.name) << row.what;
    }
  }
}

}  // namespace
