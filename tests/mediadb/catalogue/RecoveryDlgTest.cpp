/*
 * Runs the recovery dialog with a scripted user against pictures whose file times do or do not
 * match the catalogue. The dialog searches when its start timer fires; if it then enables OK, the
 * script notes the state of the controls, picks a side and confirms. The tests compare the
 * dialog's result with the picture's side file and run the dialog again to see whether differences
 * remain.
 */
#include "mediadb/catalogue/CDBRecoveryDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/mediadb/support/StoredPicture.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::StorePicture;
using mediadb::test::Touch;
using rvdba::test::FakeDatabase;

// The user: once the search has offered the choice, picks `radio` and
// presses OK. Records what the dialog showed on the way.
class ScriptedRecoveryDlg : public CDBRecoveryDlg {
 public:
  explicit ScriptedRecoveryDlg(int radio) : CDBRecoveryDlg(nullptr), m_radio(radio) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const bool start = message == WM_TIMER && wParam == kStartTimer;
    if (start) okEnabledBeforeSearch = GetDlgItem(IDOK)->IsWindowEnabled();
    const LRESULT result = CDBRecoveryDlg::WindowProc(message, wParam, lParam);
    // The search may have closed the dialog, so the window handle is tested before its controls
    // are used.
    if (start && m_hWnd && GetDlgItem(IDOK)->IsWindowEnabled()) {
      offered = true;
      radiosEnabled = GetDlgItem(kFromFilesId)->IsWindowEnabled() && GetDlgItem(kIntoFilesId)->IsWindowEnabled();
      defaultFromFiles = IsDlgButtonChecked(kFromFilesId) == BST_CHECKED;
      CheckRadioButton(kFromFilesId, kIntoFilesId, m_radio);
      SendMessage(WM_COMMAND, IDOK, 0);
    }
    return result;
  }

  // The flags start at the opposite of what a successful run reports, so a timer that never fires
  // fails the tests.
  bool okEnabledBeforeSearch = true;
  bool offered = false;
  bool radiosEnabled = false;
  bool defaultFromFiles = false;

 private:
  int m_radio;
};

// The untouched local picture gives nothing to recover, and the touched one lies on the USB drive.
// The dialog must therefore end with IDCANCEL without enabling OK.
TEST(RecoveryDlg, ClosesByItselfWhenNoLocalFileChanged) {
  MediaDbTestEnv env;
  StorePicture(env, "mnt/disk", "D:", "same.jpg");
  // Removable media are never looked at.
  Touch(StorePicture(env, "media/usb", "E:", "stick.jpg"));
  ScriptedRecoveryDlg dialog(CDBRecoveryDlg::kFromFilesId);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(dialog.okEnabledBeforeSearch);
  EXPECT_FALSE(dialog.offered);
}

// The catalogue and the file are made to differ in the comment. Taking the files' side leaves no
// comment in the side file, while writing into the files puts the catalogue's comment there.
TEST(RecoveryDlg, TheChosenSideWins) {
  struct Case {
    int radio;
    const char* name;  // one per case: side files are cached by path
    const char* sideFile;
    const char* expectedComment;  // in the picture's side file afterwards
  };
  const Case cases[] = {
      {CDBRecoveryDlg::kFromFilesId, "from.jpg", "D:\\from.jpx", ""},
      {CDBRecoveryDlg::kIntoFilesId, "into.jpg", "D:\\into.jpx", "from the catalogue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    MediaDbTestEnv env;
    const std::string picture = StorePicture(env, "mnt/disk", "D:", c.name);
    StorePicture(env, "mnt/disk", "D:", "same.jpg");
    // The comment is set on both rows, but only one picture is touched afterwards, so same.jpg
    // remains unchanged on disk.
    FakeDatabase::Execute("UPDATE T_Files SET C_Comment = 'from the catalogue'");
    Touch(picture);

    ScriptedRecoveryDlg dialog(c.radio);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.okEnabledBeforeSearch);
    EXPECT_TRUE(dialog.offered);
    EXPECT_TRUE(dialog.radiosEnabled);
    EXPECT_TRUE(dialog.defaultFromFiles);
    EXPECT_TRUE(dialog.GetChangedFiles().GetChanged().empty());

    CRVIniFile side;
    const bool hasSide = side.CRVIniFileOpen(c.sideFile);
    // A missing side file counts as an empty comment, which is what the from-files case expects.
    EXPECT_STREQ(hasSide ? side.GetString("Description", "Comment") : "", c.expectedComment);
    if (c.radio == CDBRecoveryDlg::kFromFilesId) {
      // The rows now hold the files' times: a second run finds nothing.
      ScriptedRecoveryDlg again(c.radio);
      EXPECT_EQ(again.DoModal(), IDCANCEL);
    }
  }
}

}  // namespace
