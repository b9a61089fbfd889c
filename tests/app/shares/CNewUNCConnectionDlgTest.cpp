// The share dialog on the headless display: what it keeps of the fields,
// the checks that keep it open with a warning on the field to correct, the
// connection test, the share manager storing what the user entered, and the
// question before a password goes into an unencrypted file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shares/CNewUNCConnectionDlg.h"
#include "app/shares/CShareConnectionDialog.h"
#include "app/shares/CUNCConnectionMgr.h"
#include "app/shares/StoredShareText.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/display/Display.h"
#include "platform/secrets/SecretStore.h"
#include "platform/user/Controls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/info/InformationTemplate.h"

namespace {

using Dlg = CNewUNCConnectionDlg;
using ScriptedDlg = ui_test::ScriptedBox<CNewUNCConnectionDlg>;

// Compared whole with the text of the box, so wording, quotes and the line break all have to agree
// with what the dialog shows.
constexpr const char* kNoServerShare =
    "A complete UNC path consisting of computer and authorization name must be entered for a network "
    "connection.\nExample: \"smb://computer/authorizationname\"\nPlease correct the path!";
constexpr const char* kNameMissing =
    "Please enter a login name or deactivate \"Log onto the network using the following data\".";

// Reads a field of a running dialog. The buffer starts zeroed and takes 511 characters; a longer
// text would come back cut.
std::string Text(HWND dialog, int id) {
  char text[512] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

bool Checked(HWND dialog, int id) { return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
// Sets the mark by message, which unlike a click sends the dialog no notification. The name and
// password fields may thus still be disabled when they are filled, which does not stop
// SetDlgItemText.
void SetCheck(HWND dialog, bool on) {
  ::SendMessage(::GetDlgItem(dialog, Dlg::kUseLogonId), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

// Runs the dialogs on a headless display with a main window that carries out queued steps. A modal
// dialog blocks the test, so whatever should happen inside it is queued with main.Later or run
// from onShown before the blocking call is made. The vectors collect what the boxes said and where
// the focus went.
class ShareDialogTest : public ::testing::Test {
 protected:
  ShareDialogTest() {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    SetDialogApplication(&application);
    app.m_pMainWnd = &main;
  }
  // Both pointers to members are withdrawn first, and the main window goes while the display is
  // still running.
  ~ShareDialogTest() override {
    app.m_pMainWnd = nullptr;
    SetDialogApplication(nullptr);
    main.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // Notes the text of the next message box and answers it; when no box
  // comes, the answer finds none and does nothing.
  void AnswerNextBox() {
    // Has to be queued before the click that raises the box: the box is modal, and the click does
    // not return until it has been answered.
    main.Later([this] {
      HWND box = ui_test::FindBox("Lumira");
      if (!box) return;
      char text[1024] = {};
      ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
      boxes.push_back(text);
      ui_test::Click(box, IDOK);
    });
  }
  // Fills the fields (null leaves one as it is) and clicks OK; true when
  // the dialog stayed open, the focus then noted.
  bool FillAndConfirm(HWND dialog, const char* path, int useLogon, const char* name, const char* password) {
    if (path) ::SetDlgItemText(dialog, Dlg::kPathId, path);
    // A negative value leaves the box as it is; 0 clears it and any other sets it.
    if (useLogon >= 0) SetCheck(dialog, useLogon != 0);
    if (name) ::SetDlgItemText(dialog, Dlg::kNameId, name);
    if (password) ::SetDlgItemText(dialog, Dlg::kPasswordId, password);
    // A grown count after the click means that a box came up and was answered. The focus is noted
    // just then, so each entry in focus belongs to a warning.
    const size_t before = boxes.size();
    AnswerNextBox();
    ui_test::Click(dialog, IDOK);
    if (boxes.size() != before) focus.push_back(::GetFocus());
    // An accepted OK ends the dialog and hides its window even though DoModal has not returned
    // yet, so visibility tells the two outcomes apart.
    return ::IsWindowVisible(dialog) != FALSE;
  }

  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  std::vector<CString> boxes;
  std::vector<HWND> focus;
};

TEST_F(ShareDialogTest, OnlyAServerShareIsTakenAndKeptWithATrailingBackslash) {
  const struct {
    const char* path;
    const char* stored;  // null: refused, the dialog stays open
  } rows[] = {
      {"\\\\server\\share\\folder", nullptr},
      {"\\\\server\\share\\\\", nullptr},
      {"\\\\server", nullptr},
      {"C:\\Pictures", nullptr},
      {"", nullptr},
      {"\\\\server\\share\\", "\\\\server\\share\\"},
      {"\\\\server\\share", "\\\\server\\share\\"},
      {"smb://server/share", "\\\\server\\share\\"},
  };
  for (const auto& row : rows) {
    // Both vectors belong to the fixture and would otherwise carry the boxes of the row before.
    boxes.clear();
    focus.clear();
    ScriptedDlg dialog(nullptr);
    bool stayedOpen = false;
    HWND pathField = nullptr;
    dialog.onShown = [&](CNewUNCConnectionDlg& self) {
      // Taken while the window exists; after DoModal the handle serves for comparison alone.
      pathField = ::GetDlgItem(self.m_hWnd, Dlg::kPathId);
      stayedOpen = FillAndConfirm(self.m_hWnd, row.path, 0, nullptr, nullptr);
      // A refused OK leaves the modal loop running, so the row has to end it or DoModal would not
      // return. The IDCANCEL expected below comes from here.
      if (stayedOpen) self.EndDialog(IDCANCEL);
    };
    const INT_PTR result = dialog.DoModal();
    if (!row.stored) {
      EXPECT_EQ(result, IDCANCEL) << row.path;
      EXPECT_TRUE(stayedOpen) << row.path;
      ASSERT_EQ(boxes.size(), 1u) << row.path;
      EXPECT_EQ(boxes[0], CString(kNoServerShare)) << row.path;
      ASSERT_EQ(focus.size(), 1u);
      EXPECT_EQ(focus[0], pathField) << "the path is to be corrected: " << row.path;
    } else {
      EXPECT_EQ(result, IDOK) << row.path;
      EXPECT_TRUE(boxes.empty()) << row.path;
      EXPECT_STREQ(dialog.GetConnection().GetSharePath().GetFullPathString(), row.stored) << row.path;
    }
  }
}

// The check box rules over the fields: cleared, it empties name and password even with "ann" and
// "secret" still typed in. Checked, it demands a name but accepts an empty password.
TEST_F(ShareDialogTest, TheLogonBoxDecidesWhetherNameAndPasswordAreKept) {
  const struct {
    const char* what;
    int useLogon;
    const char* name;
    const char* password;
    bool refused;
    const char* storedName;
    const char* storedPassword;
  } rows[] = {
      {"box cleared with text still in the fields", 0, "ann", "secret", false, "", ""},
      {"box checked", 1, "ann", "secret", false, "ann", "secret"},
      {"box checked, empty password", 1, "ann", "", false, "ann", ""},
      {"box checked without a name", 1, "", "secret", true, nullptr, nullptr},
  };
  for (const auto& row : rows) {
    boxes.clear();
    focus.clear();
    ScriptedDlg dialog(nullptr);
    // An existing login, so that a cleared box has something to empty.
    dialog.SetConnection(CUNCServerConnection("\\\\nas\\photos\\", "old", "oldpass"));
    bool stayedOpen = false;
    HWND nameField = nullptr;
    dialog.onShown = [&](CNewUNCConnectionDlg& self) {
      nameField = ::GetDlgItem(self.m_hWnd, Dlg::kNameId);
      // The null path leaves the field as SetConnection filled it, so the share path must come
      // back unchanged at the end of the row.
      stayedOpen = FillAndConfirm(self.m_hWnd, nullptr, row.useLogon, row.name, row.password);
      if (stayedOpen) self.EndDialog(IDCANCEL);
    };
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(stayedOpen, row.refused) << row.what;
    if (row.refused) {
      EXPECT_EQ(result, IDCANCEL) << row.what;
      ASSERT_EQ(boxes.size(), 1u) << row.what;
      EXPECT_EQ(boxes[0], CString(kNameMissing)) << row.what;
      ASSERT_EQ(focus.size(), 1u);
      EXPECT_EQ(focus[0], nameField) << row.what;
      // The refused row has null for the stored texts, so the comparisons below do not apply to
      // it.
      continue;
    }
    EXPECT_EQ(result, IDOK) << row.what;
    const CUNCServerConnection stored = dialog.GetConnection();
    EXPECT_STREQ(stored.GetUserName(), row.storedName) << row.what;
    EXPECT_STREQ(stored.GetPassword(), row.storedPassword) << row.what;
    EXPECT_STREQ(stored.GetSharePath().GetFullPathString(), "\\\\nas\\photos\\") << row.what;
  }
}

// Opens the dialog for a share with a login, one without and a new one, and reads every field
// back. The check box and both enabled states follow from whether the share has a login.
TEST_F(ShareDialogTest, AnEditedShareShowsItsLoginAndTheBoxEnablesTheFields) {
  const struct {
    const char* what;
    CUNCServerConnection share;
    UINT titleId;
    const char* title;
    bool checked;
    const char* name;
    const char* password;
  } rows[] = {
      {"share with a login", CUNCServerConnection("\\\\nas\\photos\\", "ann", "secret"), Dlg::kEditTitleId,
       "Edit network connection", true, "ann", "secret"},
      {"share without a login", CUNCServerConnection("\\\\nas\\music\\", nullptr, nullptr), Dlg::kEditTitleId,
       "Edit network connection", false, "", ""},
      {"new share", CUNCServerConnection(), Dlg::kNewTitleId, "New network connection", false, "", ""},
  };
  for (const auto& row : rows) {
    ScriptedDlg dialog(nullptr);
    dialog.SetTitleId(row.titleId);
    dialog.SetConnection(row.share);
    // The controls are gone once DoModal returns, so their state is copied into these while the
    // dialog is up.
    std::string title, path, name, password;
    bool checked = false, nameEnabled = false, passwordEnabled = false, hidden = false;
    bool enabledAfterClick = false, disabledAfterSecondClick = false;
    dialog.onShown = [&](CNewUNCConnectionDlg& self) {
      HWND h = self.m_hWnd;
      char caption[128] = {};
      ::GetWindowText(h, caption, sizeof caption);
      title = caption;
      path = Text(h, Dlg::kPathId);
      name = Text(h, Dlg::kNameId);
      password = Text(h, Dlg::kPasswordId);
      // The state before any click; the two click checks further down measure against it.
      checked = Checked(h, Dlg::kUseLogonId);
      nameEnabled = Enabled(h, Dlg::kNameId);
      passwordEnabled = Enabled(h, Dlg::kPasswordId);
      hidden = (::GetWindowLong(::GetDlgItem(h, Dlg::kPasswordId), GWL_STYLE) & ES_PASSWORD) != 0;
      // A click on the box turns the fields on and off with it.
      ui_test::Click(h, Dlg::kUseLogonId);
      // Both fields must have flipped, whichever way they started. With a login, checked is true
      // and they are now disabled; without one, they are now enabled.
      enabledAfterClick = Enabled(h, Dlg::kNameId) != checked && Enabled(h, Dlg::kPasswordId) != checked;
      ui_test::Click(h, Dlg::kUseLogonId);
      // The second click has to bring both fields back to where they began.
      disabledAfterSecondClick = Enabled(h, Dlg::kNameId) == checked && Enabled(h, Dlg::kPasswordId) == checked;
      self.EndDialog(IDCANCEL);
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL) << row.what;
    EXPECT_EQ(title, row.title) << row.what;
    std::string shown = row.share.GetSharePath().GetFullPathString().GetString();
    if (shown.rfind("\\\\", 0) == 0) shown = "smb://" + shown.substr(2);
    std::replace(shown.begin(), shown.end(), '\\', '/');
    EXPECT_EQ(path, shown) << row.what << ": the share as the desktop names it";
    EXPECT_EQ(checked, row.checked) << row.what;
    EXPECT_EQ(nameEnabled, row.checked) << row.what;
    EXPECT_EQ(passwordEnabled, row.checked) << row.what;
    EXPECT_EQ(name, row.name) << row.what;
    EXPECT_EQ(password, row.password) << row.what;
    EXPECT_TRUE(hidden) << "the password field never shows its text";
    EXPECT_TRUE(enabledAfterClick) << row.what;
    EXPECT_TRUE(disabledAfterSecondClick) << row.what;
  }
}

// A share name longer than any connection takes fails at once, without
// the network: the test reports the failure and the dialog stays open.
TEST_F(ShareDialogTest, TheConnectionTestReportsAFailureWithTheSharePath) {
  // The share name alone has 260 characters, so the path passes the form check and fails in the
  // connection attempt instead.
  const std::string share = "\\\\server\\" + std::string(260, 's');
  ScriptedDlg dialog(nullptr);
  bool stillOpen = false;
  std::vector<CString> seen;
  dialog.onShown = [&](CNewUNCConnectionDlg& self) {
    // An invalid path is reported before anything is tried.
    ::SetDlgItemText(self.m_hWnd, Dlg::kPathId, "\\\\server");
    // One queued answer deals with one box, so each of the two clicks gets its own.
    AnswerNextBox();
    ui_test::Click(self.m_hWnd, Dlg::kConnectId);
    ::SetDlgItemText(self.m_hWnd, Dlg::kPathId, share.c_str());
    AnswerNextBox();
    ui_test::Click(self.m_hWnd, Dlg::kConnectId);
    // Read before EndDialog, which would hide the window and make the check meaningless.
    stillOpen = ::IsWindowVisible(self.m_hWnd) != FALSE;
    self.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  // Two boxes in click order: the refused path first, then the failed connection.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], CString(kNoServerShare));
  // The box names the share as the desktop does.
  const std::string shown = "smb://server/" + std::string(260, 's') + "/";
  EXPECT_EQ(boxes[1], CString(("Connection could not be established with \"" + shown + "\".").c_str()));
}

// The program's dialog behind the manager's commands: a new share as the
// user typed it, then an edit of it, land in the manager's list.
TEST_F(ShareDialogTest, TheManagerStoresWhatTheDialogReturned) {
  // Installs the dialog that the manager's interactive commands open. It is process-wide, so the
  // test takes it out again at the end.
  RegisterShareConnectionDialog();
  auto manager = std::make_unique<CUNCConnectionMgr>();
  // Looks a share up by path and returns the address of the entry, or null. That address is good
  // just until the list changes, so each change is followed by a new lookup.
  const auto find = [&](const char* path) -> const CUNCServerConnection* {
    for (const CUNCServerConnection& share : manager->GetShareList())
      if (share.GetSharePath().IsSamePath(CTessoPath(path))) return &share;
    return nullptr;
  };
  std::vector<std::string> titles;
  const auto fill = [&](const char* title, const char* path, bool logon, const char* name, const char* password) {
    // Runs after fill has returned, so the parameters are captured by value. The list of titles
    // lives as long as the test and can be taken by reference.
    main.Later([&titles, title, path, logon, name, password] {
      HWND dialog = ui_test::FindBox(title);
      ASSERT_NE(dialog, nullptr) << title;
      titles.push_back(title);
      ::SetDlgItemText(dialog, Dlg::kPathId, path);
      SetCheck(dialog, logon);
      ::SetDlgItemText(dialog, Dlg::kNameId, name);
      ::SetDlgItemText(dialog, Dlg::kPasswordId, password);
      ui_test::Click(dialog, IDOK);
    });
  };

  // Queued first, because AddShareInteractive blocks in the modal dialog until this step has
  // clicked OK.
  fill("New network connection", "\\\\archive\\scans", true, "ann", "secret");
  ASSERT_TRUE(manager->AddShareInteractive());
  const CUNCServerConnection* added = find("\\\\archive\\scans\\");
  ASSERT_NE(added, nullptr);
  EXPECT_STREQ(added->GetSharePath().GetFullPathString(), "\\\\archive\\scans\\");
  EXPECT_STREQ(added->GetUserName(), "ann");
  EXPECT_STREQ(added->GetPassword(), "secret");

  // A copy, since added points at an entry that the edit is about to replace.
  CUNCServerConnection edited = *added;
  // Changes the path and clears the logon box in one go. The old path must then be gone rather
  // than listed beside the new one, and the login must be empty although both fields were filled.
  fill("Edit network connection", "\\\\archive\\scans2\\", false, "ann", "secret");
  ASSERT_TRUE(manager->EditShareInteractive(edited));
  EXPECT_EQ(find("\\\\archive\\scans\\"), nullptr);
  const CUNCServerConnection* stored = find("\\\\archive\\scans2\\");
  ASSERT_NE(stored, nullptr);
  EXPECT_STREQ(stored->GetUserName(), "");
  EXPECT_STREQ(stored->GetPassword(), "");

  // Cancel keeps the list as it was.
  const size_t count = manager->GetShareList().size();
  // Does not add to titles, which is why the final comparison lists two dialogs and not three.
  main.Later([] {
    HWND dialog = ui_test::FindBox("New network connection");
    ASSERT_NE(dialog, nullptr);
    ui_test::Click(dialog, IDCANCEL);
  });
  EXPECT_FALSE(manager->AddShareInteractive());
  EXPECT_EQ(manager->GetShareList().size(), count);
  EXPECT_EQ(titles, (std::vector<std::string>{"New network connection", "Edit network connection"}));
  SetShareConnectionDialog(nullptr);
}

// A password typed into the program's dialog for a share that never
// connected is the run's only: nobody is asked, and neither the share list
// nor the secret store's file keeps it.
TEST_F(ShareDialogTest, APasswordTypedForAShareThatNeverConnectedIsNotKept) {
  RegisterShareConnectionDialog();
  RvOSAL::RvPath listPath;
  GetConfigurationManager()->GetDataFilePath(listPath, "UNCPath.ini", CConfigurationManager::kItemFileOrEmpty);
  const std::string list = listPath.GetFullPathString().GetString();
  ASSERT_FALSE(list.empty());
  const std::string secrets = platform::SecretStore::User().FilePath();
  // Starts without a secrets file, so whatever is found in it afterwards was written during this
  // test.
  std::filesystem::remove(secrets);
  int boxesSeen = 0;
  {
    // The manager lives in a block of its own because its destruction writes the share list; the
    // file is read back after that.
    auto manager = std::make_unique<CUNCConnectionMgr>();
    main.Later([&] {
      HWND dialog = ui_test::FindBox("New network connection");
      ASSERT_NE(dialog, nullptr);
      ::SetDlgItemText(dialog, Dlg::kPathId, "\\\\archive\\untried");
      // The login has to be switched on, or the dialog would drop the password itself and the test
      // would prove nothing about storing it.
      SetCheck(dialog, true);
      ::SetDlgItemText(dialog, Dlg::kNameId, "ann");
      ::SetDlgItemText(dialog, Dlg::kPasswordId, "untried-pw-5");
      ui_test::Click(dialog, IDOK);
      // A question after OK would be up once this runs.
      main.Later([&] {
        // An unexpected question is counted and answered Yes, the answer that agrees to keeping
        // the password. It also closes the box, so a failing run does not hang in it.
        if (HWND box = ui_test::FindBox("Lumira")) {
          ++boxesSeen;
          ui_test::Click(box, IDYES);
        }
      });
    });
    ASSERT_TRUE(manager->AddShareInteractive());
  }  // the list is saved
  EXPECT_EQ(boxesSeen, 0) << "no question without a connection";
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(list.c_str()));
  bool listed = false;
  // The list file holds a count in Common and one section per share, path0, path1 and so on. A
  // missing count reads as 0 and leaves listed false.
  for (int i = 0; i < ini.GetInt("Common", "Count", 0); ++i) {
    const std::string section = "path" + std::to_string(i);
    if (DecodeStoredText(ini.GetString(section.c_str(), "UNCShare", "").GetString()) != "\\\\archive\\untried\\")
      continue;
    listed = true;
    // The default differs from an empty text, so the key must be present and empty; a key that was
    // left out would fail.
    EXPECT_EQ(ini.GetString(section.c_str(), "Pass", "<none>"), "");
  }
  EXPECT_TRUE(listed) << "the share itself is kept";
  // No file at all is fine too, as it was removed at the start. The word searched for occurs in
  // the password as well as in the share name, so neither may be there.
  if (std::filesystem::exists(secrets))
    EXPECT_EQ(lumira::test::TempDir::read(secrets).find("untried"), std::string::npos);
  SetShareConnectionDialog(nullptr);
}

// Without a keyring: the question says the password would lie unencrypted
// in a file, names the file, the share and the login but not the password,
// and a stray Enter answers No.
TEST_F(ShareDialogTest, ThePasswordFileQuestionSaysUnencryptedAndEnterAnswersNo) {
  CShareConnectionDialog dialog;
  const CUNCServerConnection share("\\\\nas\\photos\\", "ann", "pw-s3cret-9");
  // Just a text for the question to quote; the test does not open it.
  const char* file = "/home/ann/.config/lumira/secrets";
  const struct {
    // The same question is put twice. Enter must count as No, so a refusal needs no deliberate
    // choice while agreement takes a click on Yes.
    const char* what;
    bool pressEnter;  // else a click on Yes
    bool agreed;
  } rows[] = {{"Enter", true, false}, {"Yes", false, true}};
  for (const auto& row : rows) {
    std::string text;
    // Queued before the call below, which does not return until the box is answered; text is
    // therefore filled by the time it is searched.
    main.Later([&] {
      HWND box = ui_test::FindBox("Lumira");
      ASSERT_NE(box, nullptr) << row.what;
      char shown[1024] = {};
      ::GetDlgItemText(box, IDC_INFORMATION, shown, sizeof shown);
      text = shown;
      if (!row.pressEnter) {
        ui_test::Click(box, IDYES);
        // The click has already answered the box, so no Enter may follow it.
        return;
      }
      // A full keystroke, down and then up, sent as input rather than to a particular button, so
      // the box's default button decides the answer.
      lumira::user::InjectKey(VK_RETURN, true);
      lumira::user::InjectKey(VK_RETURN, false);
    });
    EXPECT_EQ(dialog.AgreesToPasswordFile(share, file), row.agreed) << row.what;
    EXPECT_NE(text.find("unencrypted"), std::string::npos) << text;
    EXPECT_NE(text.find(file), std::string::npos) << text;
    // The share appears in its smb form, although it was given with backslashes.
    EXPECT_NE(text.find("smb://nas/photos/"), std::string::npos) << text;
    EXPECT_NE(text.find("\"ann\""), std::string::npos) << text;
    EXPECT_EQ(text.find("pw-s3cret-9"), std::string::npos) << text;
  }
}

}  // namespace
