/*
 * Works the import options dialog through its controls and checks what reaches the
 * CameraImportTarget behind it. DoModal does not return until the dialog closes, so each test
 * first gives ModalAnswers a lambda that receives the dialog's window, changes controls and sends
 * OK or Cancel. The second test then saves the choices and reads them back through a CRegCString,
 * an outside ini reader and a fresh target.
 */
#include <string>

#include <gtest/gtest.h>

#include "acquire/import/CCameraImportDBSettingsDlg.h"
#include "acquire/import/CameraImportTarget.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/settings/CRegCString.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"

namespace {

using D = CCameraImportDBSettingsDlg;

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
bool Checked(HWND dialog, int id) { return ::SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
// BM_SETCHECK changes the tick without notifying the parent, so the click is sent by hand, after
// the change, for the handler to find the new state.
void Click(HWND dialog, int id) {
  ::SendDlgItemMessage(dialog, id, BM_SETCHECK, Checked(dialog, id) ? BST_UNCHECKED : BST_CHECKED, 0);
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Ignoring the camera's dates greys the file-date option without changing
// its tick; an emptied author keeps the one the import had.
TEST(CameraImportSettings, TheDialogKeepsTheAuthorAndGreysTheFileDate) {
  CameraImportTarget target;
  target.author = "Ann";
  target.hasAuthor = true;
  // Filled inside the lambda, because the controls can no longer be asked once DoModal has
  // returned.
  bool greyed = false, stillTicked = false, enabledBefore = false;
  lumira::test::ModalAnswers answers({[&](HWND dialog) {
    char author[64] = {};
    ::GetDlgItemText(dialog, D::kAuthor, author, sizeof author);
    EXPECT_STREQ(author, "Ann");
    enabledBefore = Enabled(dialog, D::kExifDateAsFileDate);
    Click(dialog, D::kIgnoreExifDate);
    greyed = !Enabled(dialog, D::kExifDateAsFileDate);
    stillTicked = Checked(dialog, D::kExifDateAsFileDate);
    ::SetDlgItemText(dialog, D::kAuthor, "");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  CCameraImportDBSettingsDlg dialog(target, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The expectations inside the lambda count only if it ran.
  EXPECT_EQ(answers.answered, 1);
  EXPECT_TRUE(enabledBefore);
  EXPECT_TRUE(greyed);
  EXPECT_TRUE(stillTicked);
  EXPECT_STREQ(target.author, "Ann");
  EXPECT_TRUE(target.ignoreExifDate);
  // The test never sets this, so it is the target's initial value, kept through OK although its
  // control was grey.
  EXPECT_TRUE(target.fileDateFromExif);
}

// Cancel leaves the import's choices alone; the choices pass through the
// "CameraImport" settings to the next import window.
TEST(CameraImportSettings, CancelChangesNothingAndTheChoicesAreKept) {
  CameraImportTarget target;
  lumira::test::ModalAnswers answers({[](HWND dialog) {
    ::SetDlgItemText(dialog, D::kAuthor, "Bob");
    Click(dialog, D::kIgnoreExifDate);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }});
  CCameraImportDBSettingsDlg dialog(target, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(target.hasAuthor);
  EXPECT_FALSE(target.ignoreExifDate);

  target.author = "Bob";
  target.hasAuthor = true;
  target.fileDateFromExif = false;
  target.SaveImportOptions();
  // The fallback differs from an empty text, so a missing entry would read "unset" and fail the
  // check below.
  CRegCString categories("CameraImport", "AssignCatsOnImport", "unset", 0);
  categories.Load();
  EXPECT_STREQ(categories, "") << "no categories are stored as an empty text";
  // The settings file as another program reads it.
  CRVIniFile::FlushAll(false);
  std::string file;
  ASSERT_TRUE(platform::ToLinuxPath(GetConfigurationManager()->GetProgramSettingsPath().GetFullPathString().GetString(),
                                    file));
  // crudini reads the file on disk, so the flush has to come first. Without the tool only these
  // two checks are skipped.
  if (lumira::test::HaveProgram("crudini")) {
    EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", file, "CameraImport", "Artist"}), "Bob\n");
    EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", file, "CameraImport", "FiledateFromEXIF"}), "0\n");
  }
  CameraImportTarget next;
  next.LoadImportOptions();
  EXPECT_STREQ(next.author, "Bob");
  EXPECT_TRUE(next.hasAuthor);
  // A new target starts with true here, so false can only have come from the settings.
  EXPECT_FALSE(next.fileDateFromExif);
  EXPECT_FALSE(next.ignoreExifDate);
  // The empty text stored for no categories comes back as null, not as an empty string.
  EXPECT_EQ(next.GetCategories(), nullptr);
}

}  // namespace
