/*
 * Runs the folder picker modally over real temporary folders and checks its path field, its lists
 * and its results. A test gives its Picker an onShown callback that drives the open dialog with
 * window messages, copies what it sees into locals and closes the dialog; the expectations run
 * once DoModal has returned. The fixture supplies the main window and application the dialogs rely
 * on. Folders are handed over in drive form with backslashes while the path field shows the Linux
 * form, so expectations on the field go through Shown or a plain Linux path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/files/ShownPath.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/folders/CDirDialog.h"
#include "ui/info/InformationTemplate.h"

namespace {

namespace fs = std::filesystem;
using Picker = ui_test::ScriptedBox<CDirDialog>;

CString DirDrive(const fs::path& path) { return platform::ToDrivePath(path.string()).c_str(); }
// The path field's text for a drive-form path: its Linux form.
CString Shown(const CString& drive) { return platform::ShownPath(drive.GetString()).c_str(); }

// The buffer starts zeroed, so a control that yields no text reads as an empty string; text beyond
// 2047 characters is cut.
CString ItemText(HWND dialog, int id) {
  char text[2048] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Sends the characters one at a time and waits for the control after each, so completion runs as
// it would for a keyboard. The cast to unsigned char keeps bytes above 127 from turning into huge
// sign-extended key codes.
void Type(HWND field, const char* text) {
  for (const char* c = text; *c; ++c) ::SendMessage(field, WM_CHAR, static_cast<unsigned char>(*c), 0);
}

// Both registrations below hold plain addresses of members, so the fixture must outlive any dialog
// a test opens.
class CDirDialogTest : public ::testing::Test {
 protected:
  CDirDialogTest() {
    SetDialogApplication(&application);
    app.m_pMainWnd = &main;
  }
  ~CDirDialogTest() override {
    // Cleared while the members still exist; they are destroyed after this body, and nothing may
    // keep pointing at them.
    app.m_pMainWnd = nullptr;
    SetDialogApplication(nullptr);
  }

  // The next box is answered with `button`; its text is kept.
  void AnswerNextBox(int button) {
    // Only queues the script. It runs when a modal loop fetches the message, so this must be
    // called before the step that opens the box, because that step blocks until the box is
    // answered.
    main.Later([this, button] {
      HWND box = ui_test::FindBox("Lumira");
      ASSERT_NE(box, nullptr);
      // Read before the click, which closes the box and takes its controls with it.
      boxes.push_back(ItemText(box, IDC_INFORMATION));
      ui_test::Click(box, button);
    });
  }

  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  // Texts of the answered boxes in the order they appeared; back() is the latest.
  std::vector<CString> boxes;
  lumira::test::TempDir dir;
};

TEST_F(CDirDialogTest, AMissingStartFolderOpensAtItsNearestExistingParent) {
  fs::create_directory(dir.path() / "top");
  const CString top = DirDrive(dir.path() / "top");
  // Only "top" exists, so the search has to climb over the three missing levels c, b and a.
  Picker picker(top + "\\a\\b\\c", nullptr, dirpath::kShowPathRow, nullptr);
  CString current, field;
  picker.onShown = [&](CDirDialog& self) {
    current = self.GetCurrentFolder();
    field = ItemText(self.m_hWnd, CDirDialog::kPathFieldId);
    self.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
  // The current folder carries a trailing backslash even though the start path had none.
  EXPECT_EQ(current, top + "\\");
  EXPECT_EQ(field, Shown(top + "\\"));
}

TEST_F(CDirDialogTest, TypingCompletesAndEnterOpensTheFolder) {
  fs::create_directories(dir.path() / "Windows" / "System");
  const CString base = DirDrive(dir.path()) + "\\";
  Picker picker(base, nullptr, dirpath::kShowPathRow, nullptr);
  CString completed, afterEnter, current;
  int start = -1, end = -1;
  picker.onShown = [&](CDirDialog& self) {
    HWND field = ::GetDlgItem(self.m_hWnd, CDirDialog::kPathFieldId);
    // The letters must land behind the folder already shown, so this also relies on the caret
    // standing at the end of the field when the dialog opens.
    Type(field, "Wi");
    completed = ItemText(self.m_hWnd, CDirDialog::kPathFieldId);
    ::SendMessage(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The carriage return has the same code as VK_RETURN, so it takes the field's Enter path.
    Type(field, "\r");
    afterEnter = ItemText(self.m_hWnd, CDirDialog::kPathFieldId);
    current = self.GetCurrentFolder();
    self.EndDialog(IDCANCEL);
  };
  picker.DoModal();
  EXPECT_EQ(completed, Shown(base) + "Windows") << "typed and completed in Linux form";
  // Only the added letters are selected: after "Wi" the selection starts two characters past the
  // base and covers "ndows", so the next key typed replaces the suggestion.
  EXPECT_EQ(start, (Shown(base) + "Wi").GetLength());
  EXPECT_EQ(end, completed.GetLength());
  // Enter takes the completed name, not just the two typed letters.
  EXPECT_EQ(current, base + "Windows\\");
  EXPECT_EQ(afterEnter, Shown(base) + "Windows/");
}

// A folder typed from the home folder opens; the drive box names the
// volumes as their Linux folders.
TEST_F(CDirDialogTest, AFolderTypedFromHomeOpensAndTheDrivesAreLinuxFolders) {
  fs::create_directories(dir.path() / "Pictures" / "2026-07 Family");
  // Makes "~" stand for the temporary folder, so the typed path leads to the folder created above.
  lumira::test::ScopedEnv home("HOME", dir.path().string());
  Picker picker(DirDrive(dir.path()), nullptr, dirpath::kShowPathRow, nullptr);
  CString current, field;
  std::vector<std::string> drives;
  picker.onShown = [&](CDirDialog& self) {
    HWND combo = ::GetDlgItem(self.m_hWnd, CDirDialog::kDriveComboId);
    const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXT is given no buffer size, so the buffer has to be large enough for the longest
      // entry.
      char text[MAX_PATH] = {};
      ::SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      drives.push_back(text);
    }
    HWND edit = ::GetDlgItem(self.m_hWnd, CDirDialog::kPathFieldId);
    ::SetWindowText(edit, "~/Pictures/2026-07 Family");
    ::SendMessage(edit, WM_CHAR, VK_RETURN, 0);
    current = self.GetCurrentFolder();
    field = ItemText(self.m_hWnd, CDirDialog::kPathFieldId);
    self.EndDialog(IDCANCEL);
  };
  picker.DoModal();
  EXPECT_EQ(current, DirDrive(dir.path() / "Pictures" / "2026-07 Family") + "\\");
  EXPECT_EQ(field, CString((dir.path() / "Pictures" / "2026-07 Family").string().c_str()) + "/");
  // Stops here on an empty list, because front() below needs at least one entry.
  ASSERT_FALSE(drives.empty());
  EXPECT_EQ(drives.front(), "/") << "the root first";
  for (const std::string& drive : drives) EXPECT_EQ(drive.find('\\'), std::string::npos) << drive;
}

TEST_F(CDirDialogTest, EnterOnAMissingFolderAsksAndYesCreatesTheChain) {
  const CString base = DirDrive(dir.path()) + "\\";
  // No has to come first: Yes creates the folders, and after that the same path exists and would
  // raise no question.
  for (int answer : {IDNO, IDYES}) {
    Picker picker(base, nullptr, dirpath::kShowPathRow, nullptr);
    CString current;
    picker.onShown = [&](CDirDialog& self) {
      HWND field = ::GetDlgItem(self.m_hWnd, CDirDialog::kPathFieldId);
      ::SetWindowText(field, base + "one\\two\\three");
      // Queued before Enter is sent, since that SendMessage returns only after the question has
      // been answered.
      AnswerNextBox(answer);
      ::SendMessage(field, WM_CHAR, VK_RETURN, 0);
      current = self.GetCurrentFolder();
      self.EndDialog(IDCANCEL);
    };
    picker.DoModal();
    ASSERT_FALSE(boxes.empty());
    EXPECT_GE(boxes.back().Find("does not exist"), 0) << boxes.back().GetString();
    EXPECT_EQ(fs::is_directory(dir.path() / "one" / "two" / "three"), answer == IDYES);
    // Yes moves the dialog into the new folder; No leaves it where it was.
    EXPECT_EQ(current, answer == IDYES ? base + "one\\two\\three\\" : base);
  }
}

TEST_F(CDirDialogTest, OkRefusesABareServerAFileAndAMissingDrive) {
  dir.write("file.txt", "x");
  // The last row counts on no volume being mapped as Q:.
  const struct {
    const char* what;
    CString text;
    const char* message;
  } rows[] = {
      {"bare server", "\\\\server", "This is not a valid folder."},
      {"two backslashes", "\\\\", "This is not a valid folder."},
      {"file", DirDrive(dir.path() / "file.txt"), "The selected entry is a file and not a folder."},
      {"missing drive", "Q:\\", "Drive is not valid."},
  };
  for (const auto& row : rows) {
    Picker picker(DirDrive(dir.path()), nullptr, dirpath::kShowPathRow, nullptr);
    bool stillOpen = false;
    picker.onShown = [&](CDirDialog& self) {
      ::SetDlgItemText(self.m_hWnd, CDirDialog::kPathFieldId, row.text);
      // The click on OK blocks inside the message box, so the answer has to be waiting already.
      AnswerNextBox(IDOK);
      ui_test::Click(self.m_hWnd, CDirDialog::kOwnOkId);
      // Taken after the message box is gone. This is what proves the refusal, as the IDCANCEL
      // result comes from the script's own EndDialog.
      stillOpen = ::IsWindowVisible(self.m_hWnd);
      self.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(picker.DoModal(), IDCANCEL) << row.what;
    EXPECT_TRUE(stillOpen) << row.what;
    ASSERT_FALSE(boxes.empty()) << row.what;
    EXPECT_GE(boxes.back().Find(row.message), 0) << row.what << ": " << boxes.back().GetString();
  }
}

TEST_F(CDirDialogTest, TwoSelectedFoldersShowTheFirstAndBothAreKept) {
  for (const char* name : {"beta", "Alpha", "gamma"}) fs::create_directory(dir.path() / name);
  const CString base = DirDrive(dir.path()) + "\\";
  Picker picker(base, nullptr, dirpath::kShowPathRow | dirpath::kMultipleSelection, nullptr);
  CString shown;
  picker.onShown = [&](CDirDialog& self) {
    HWND list = ::GetDlgItem(self.m_hWnd, CDirDialog::kFolderListId);
    // Selecting by message raises no LBN_SELCHANGE, so the notification is sent by hand after the
    // loop; without it the dialog would not learn of the new selection.
    for (const char* name : {"beta", "Alpha"}) {
      // A start index of -1 searches the list from its top.
      const LRESULT index =
          ::SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
      ::SendMessage(list, LB_SETSEL, TRUE, index);
    }
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(CDirDialog::kFolderListId, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(list));
    shown = ItemText(self.m_hWnd, CDirDialog::kPathFieldId);
    ui_test::Click(self.m_hWnd, CDirDialog::kOwnOkId);
  };
  ASSERT_EQ(picker.DoModal(), IDOK);
  // The folders were selected as beta, then Alpha, yet the field and the result follow the list's
  // order, with Alpha first.
  EXPECT_EQ(shown, Shown(base) + "Alpha");
  ASSERT_EQ(picker.GetSelection().GetSize(), 2);
  EXPECT_EQ(picker.GetSelection().GetAt(0), CString("Alpha"));
  EXPECT_EQ(picker.GetSelection().GetAt(1), CString("beta"));
}

TEST_F(CDirDialogTest, FreeSpaceLineAndExtraRow) {
  const CString base = DirDrive(dir.path()) + "\\";
  // No flag for the first free-space line is passed; kFreeSpaceMB brings it along, as the
  // NormalizeOptions checks in DirPathRulesTest.cpp show.
  Picker picker(base, nullptr, dirpath::kShowPathRow | dirpath::kFreeSpaceMB | dirpath::kShowExtraRow, nullptr);
  picker.SetFreeSpaceFormat("Free hard disk space %d MB");
  CString line, label;
  picker.onShown = [&](CDirDialog& self) {
    line = ItemText(self.m_hWnd, CDirDialog::kFreeSpace1Id);
    label = ItemText(self.m_hWnd, CDirDialog::kExtraLabelId);
    ::SetDlgItemText(self.m_hWnd, CDirDialog::kExtraValueId, "typed");
    ui_test::Click(self.m_hWnd, CDirDialog::kOwnOkId);
  };
  ASSERT_EQ(picker.DoModal(), IDOK);
  // The amount depends on the disk, so only the fixed text around it is checked, and that the
  // placeholder is gone.
  EXPECT_EQ(line.Find("Free hard disk space "), 0) << line.GetString();
  EXPECT_EQ(line.Right(3), CString(" MB"));
  EXPECT_EQ(line.Find("%d"), -1);
  EXPECT_EQ(label, CString("EXTRA:"));
  // The typed value stays readable after the dialog's window has closed.
  EXPECT_EQ(picker.GetExtraValue(), CString("typed"));
  EXPECT_EQ(picker.GetPath(), base);
}

}  // namespace
