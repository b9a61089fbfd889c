/*
 * Drives the dialog that asks for a target folder and checks what it creates, remembers and
 * displays. The fixture installs an application, a main window and an explorer of its own, and
 * each test runs the dialog modally with a script that sets a path or sends notifications.
 * Accepted targets are kept in the user settings as Path_0, Path_1 and so on, with the newest
 * first. Tests that depend on the exact history use a section of their own, so they do not see
 * each other's entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/folders/CCopyToDlg.h"
#include "ui/folders/IExplorerFolders.h"
#include "ui/info/InformationTemplate.h"

namespace {

namespace fs = std::filesystem;

CString Drive(const fs::path& path) { return platform::ToDrivePath(path.string()).c_str(); }

// Opens the dialog on its own history section when the test asks for one.
class TestCopyTo : public ui_test::ScriptedBox<CCopyToDlg> {
 public:
  // Without a section the dialog keeps its default one, which the first test reads as "CopyTo".
  // The section is set before DoModal, in time for the history to be read.
  explicit TestCopyTo(const char* section = nullptr) : ScriptedBox(CCopyToDlg::kTemplateId, nullptr) {
    if (section) m_historySection = section;
  }
};

class FakeExplorer : public IExplorerFolders {
 public:
  CString GetExplorerPath() override { return start; }
  void SetExplorerPath(const CString& folder) override { start = folder; }
  std::vector<CString> GetFavoriteFolders() override { return favourites; }
  CString start;
  std::vector<CString> favourites;
};

// The typed text is in the edit control inside the combo box, so it takes two lookups: the combo
// in the dialog, then the edit in the combo.
CString EditText(HWND dialog) {
  HWND combo = ::GetDlgItem(dialog, CCopyToDlg::kPathId);
  char text[1024] = {};
  ::GetWindowText(::GetDlgItem(combo, kComboEditId), text, sizeof text);
  return text;
}

class CCopyToDlgTest : public ::testing::Test {
 protected:
  // The members already exist when this body runs, so their addresses can be registered. The
  // destructor withdraws them before the members are destroyed.
  CCopyToDlgTest() {
    SetDialogApplication(&application);
    SetExplorerFolders(&explorer);
    app.m_pMainWnd = &main;
  }
  ~CCopyToDlgTest() override {
    app.m_pMainWnd = nullptr;
    SetExplorerFolders(nullptr);
    SetDialogApplication(nullptr);
  }

  // The settings path comes in drive form and is converted because an external Linux program has
  // to open the file.
  static std::string SettingsFile() {
    std::string file;
    platform::ToLinuxPath(GetConfigurationManager()->GetUserSettingsPath().GetFullPath().GetString(), file);
    return file;
  }

  // Runs the dialog, chooses `target` and presses OK; the result of DoModal.
  INT_PTR CopyTo(const CString& target, const char* section = nullptr) {
    // Each call makes a new dialog, so whatever a later call knows of earlier targets was kept
    // outside the dialog.
    TestCopyTo dialog(section);
    dialog.onShown = [&](CCopyToDlg& self) {
      self.SetPath(target);
      ui_test::Click(self.m_hWnd, IDOK);
    };
    return dialog.DoModal();
  }

  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  FakeExplorer explorer;
  lumira::test::TempDir dir;
};

TEST_F(CCopyToDlgTest, TheTenNewestTargetsAreKeptNewestFirstAndMissingOnesAreMade) {
  std::vector<CString> targets;
  // Neither "t0" nor "deeper" exists yet, so OK has to make two levels. Eleven targets are one
  // more than the history holds.
  for (int i = 0; i < 11; ++i) targets.push_back(Drive(dir.path() / ("t" + std::to_string(i)) / "deeper"));
  for (const CString& target : targets) ASSERT_EQ(CopyTo(target), IDOK);
  for (const CString& target : targets) {
    std::string linux;
    ASSERT_TRUE(platform::ToLinuxPath(target.GetString(), linux));
    EXPECT_TRUE(fs::is_directory(linux)) << linux;
  }
  EXPECT_EQ(explorer.start, targets.back()) << "the last target becomes the explorer's folder";

  // The tool is asked for only now, after the checks that can do without it.
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  for (int i = 0; i < 10; ++i) {
    const std::string key = "Path_" + std::to_string(i);
    // Path_0 must be targets[10] and Path_9 targets[1]; targets[0], the oldest, has dropped out.
    // The tool ends its output with a newline, which is added to the expected text.
    EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", SettingsFile(), "CopyTo", key}),
              std::string(targets[10 - i].GetString()) + "\n")
        << key;
  }
}

TEST_F(CCopyToDlgTest, ATargetAlreadyKeptInOtherCaseOrWithBackslashIsNotAddedAgain) {
  const CString a = Drive(dir.path() / "Alpha"), b = Drive(dir.path() / "Beta");
  ASSERT_EQ(CopyTo(a, "CopyToCase"), IDOK);
  ASSERT_EQ(CopyTo(b, "CopyToCase"), IDOK);
  CString upper = a;
  upper.MakeUpper();
  // By now the history is Beta, Alpha. The capitals and the closing backslash must both be ignored
  // when looking for a known target, and the entry keeps its first spelling and its place.
  ASSERT_EQ(CopyTo(upper + "\\", "CopyToCase"), IDOK);
  ASSERT_EQ(CopyTo(a + "\\", "CopyToCase"), IDOK);
  CRVIniFile settings;
  GetConfigurationManager()->GetUserSettings(settings);
  EXPECT_EQ(settings.GetString("CopyToCase", "Path_0", ""), b) << "not moved to the top";
  EXPECT_EQ(settings.GetString("CopyToCase", "Path_1", ""), a);
  EXPECT_EQ(settings.GetString("CopyToCase", "Path_2", ""), CString(""));
}

TEST_F(CCopyToDlgTest, AFolderThatCannotBeMadeShowsTheErrorAndTheDialogStaysOpen) {
  // A file of that name blocks the way, so no folder can be made below it.
  dir.write("taken", "a file where the folder should be");
  const CString target = Drive(dir.path() / "taken" / "below");
  TestCopyTo dialog("CopyToFail");
  CString shown;
  bool stillOpen = false;
  dialog.onShown = [&](CCopyToDlg& self) {
    self.SetPath(target);
    // Queued before the click, because OK opens a modal message box and does not return until that
    // is closed. The queued step runs meanwhile, reads the text and closes the box.
    main.Later([&] {
      HWND box = ui_test::FindBox("Lumira");
      ASSERT_NE(box, nullptr);
      char text[1024] = {};
      ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
      shown = text;
      ui_test::Click(box, IDOK);
    });
    ui_test::Click(self.m_hWnd, IDOK);
    // Reached only after the message box is gone. The dialog must still be visible, and since OK
    // did not end it, the script has to.
    stillOpen = ::IsWindowVisible(self.m_hWnd);
    self.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_GE(shown.Find("Invalid path."), 0) << shown.GetString();
  // The box names the folder as the user knows it, in Linux form.
  const std::string linuxTarget = (dir.path() / "taken" / "below").string();
  EXPECT_GE(shown.Find(CString("\"") + linuxTarget.c_str() + "\""), 0) << shown.GetString();
  CRVIniFile settings;
  GetConfigurationManager()->GetUserSettings(settings);
  EXPECT_EQ(settings.GetString("CopyToFail", "Path_0", ""), CString("")) << "nothing remembered";
}

TEST_F(CCopyToDlgTest, AnEmptyHistoryListsTheFavouritesAndClearingShowsTheStartFolder) {
  explorer.start = Drive(dir.path());
  // "DRIVELIST\\" is not a folder on a drive and must be left out, so two of the three favourites
  // are listed.
  explorer.favourites = {"C:\\Fav\\One", "DRIVELIST\\", "C:\\Fav\\Two"};
  TestCopyTo dialog("CopyToEmpty");
  std::vector<CString> listed, refilled;
  CString initial, afterClear;
  dialog.onShown = [&](CCopyToDlg& self) {
    listed = self.GetHistory();
    initial = self.GetDestination();
    HWND combo = ::GetDlgItem(self.m_hWnd, CCopyToDlg::kPathId);
    ::SetWindowText(::GetDlgItem(combo, kComboEditId), "");
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(CCopyToDlg::kPathId, CBN_EDITCHANGE),
                  reinterpret_cast<LPARAM>(combo));
    // The notification was sent, so the dialog has finished handling the emptied field here. The
    // list must be the same as before, and the field must show the start folder again.
    refilled = self.GetHistory();
    afterClear = EditText(self.m_hWnd);
    self.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(listed, (std::vector<CString>{"C:\\Fav\\One", "C:\\Fav\\Two"}));
  EXPECT_EQ(refilled, listed);
  EXPECT_EQ(initial, explorer.start);
  EXPECT_EQ(afterClear, explorer.start);
}

TEST_F(CCopyToDlgTest, ALongPathLosesItsMiddleOnlyWithoutTheFocus) {
  const CString longPath = "C:\\Pictures\\Holidays\\A very long folder name\\Another long folder name\\2024\\Beach";
  TestCopyTo dialog("CopyToLong");
  CString unfocused, focused, destination;
  dialog.onShown = [&](CCopyToDlg& self) {
    self.SetPath(longPath);
    // The focus is not really moved; the dialog is told of its loss and return by the combo box
    // notifications alone.
    HWND combo = ::GetDlgItem(self.m_hWnd, CCopyToDlg::kPathId);
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(CCopyToDlg::kPathId, CBN_KILLFOCUS),
                  reinterpret_cast<LPARAM>(combo));
    unfocused = EditText(self.m_hWnd);
    // Taken while the field shows the shortened text: the destination must not be read from what
    // is displayed, or the copy would go to a path with dots in it.
    destination = self.GetDestination();
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(CCopyToDlg::kPathId, CBN_SETFOCUS),
                  reinterpret_cast<LPARAM>(combo));
    focused = EditText(self.m_hWnd);
    self.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_GE(unfocused.Find("..."), 0) << unfocused.GetString();
  EXPECT_EQ(unfocused.Find("C:\\Pic"), 0) << unfocused.GetString();
  // The last six characters are the backslash and "Beach", so the beginning and the final folder
  // both survive the shortening.
  EXPECT_EQ(unfocused.Right(6), CString("\\Beach"));
  EXPECT_EQ(destination, longPath);
  EXPECT_EQ(focused, longPath);
}

}  // namespace
