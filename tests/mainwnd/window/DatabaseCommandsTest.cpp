// The Database menu's commands on the real catalogue: a backup saved under
// a typed name (an extension of its own kept, none given getting ".rvcdb")
// that loads back with every row; deleting the catalogue, where "No"
// changes nothing and "Yes" empties it and takes the play session file;
// the menu's "Restore" listing the automatic backups that exist.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "mainwnd/window/PlaySessionFile.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CFileDialog.h"
#include "rvdba/backup/RVDBBackup.h"
#include "rvdba/frame/RVDBResult.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/support/ModalAnswers.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;
using rvdba::test::FakeDatabase;

// A Linux path, so a test that hands it to the program or compares it with the program's paths
// converts it with ToDrivePath first.
fs::path CatalogueFolder() { return fs::path(FakeDatabase::Path()).parent_path(); }

// Each test starts with two pictures recorded in the catalogue, so a backup has rows to bring back
// and a deletion has rows to take.
class DatabaseCommands : public ListsWindow {
 protected:
  void SetUp() override {
    ListsWindow::SetUp();
    for (const char* name : {"a.jpg", "b.jpg"}) {
      Record record;
      env_.ReadFromDisk(env_.File("mnt/disk", "D:", name), record.get());
      ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
    }
    // The count is read from the table, not assumed to be 2, and the tests compare against it; at
    // least 2 proves that both writes arrived.
    files_ = MediaDbTestEnv::Count("T_Files");
    ASSERT_GE(files_, 2);
  }
  void Command(UINT id) { window_->SendMessage(WM_COMMAND, id, 0); }

  rvdba::test::BackgroundProgram korp_;
  int64_t files_ = 0;
};

TEST_F(DatabaseCommands, ASavedBackupGetsItsExtensionAndLoadsBackWithEveryRow) {
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
      {"mydb", "mydb.rvcdb"},
      {"kept.rvcdb", "kept.rvcdb"},
  };
  for (const auto& c : cases) {
    const UINT saves = MainWindowCounters::Instance().databaseSave.GetCount();
    // Types the name into the file dialog and presses OK; a new set of answers each round keeps
    // the count below at 1.
    ModalAnswers answers({ModalAnswers::Type(CFileDialog::kNameId, c.typed, IDOK)});
    Command(CKestruneDlg::kSaveDatabaseCommand);
    EXPECT_EQ(answers.answered, 1) << c.typed;
    EXPECT_TRUE(fs::is_regular_file(CatalogueFolder() / c.written))
        << c.typed << ": the dialog opens in the catalogue's folder";
    // No second extension may be appended either: "kept.rvcdb" must not leave a "kept.rvcdb.fbk".
    EXPECT_FALSE(fs::exists(CatalogueFolder() / (std::string(c.typed) + ".fbk"))) << c.typed;
    EXPECT_EQ(MainWindowCounters::Instance().databaseSave.GetCount(), saves + 1u) << c.typed;
  }
  // With the table emptied first, the rows counted after the restore can only have come from the
  // backup.
  FakeDatabase::Execute("DELETE FROM T_Files");
  ASSERT_EQ(MediaDbTestEnv::Count("T_Files"), 0);
  ASSERT_TRUE(env_.handler.RestoreFromFile(platform::ToDrivePath((CatalogueFolder() / "mydb.rvcdb").string()).c_str()));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), files_);
}

TEST_F(DatabaseCommands, DeletingAsksAndOnlyYesEmptiesTheCatalogueAndItsSession) {
  const std::string session = PlaySessionFilePath();
  // rfind from position 0 tests for a prefix. The closing backslash keeps a sibling folder whose
  // name merely begins the same from matching.
  ASSERT_EQ(session.rfind(platform::ToDrivePath(CatalogueFolder().string()) + "\\", 0), 0u)
      << session << ": the session lies beside the catalogue";
  std::string sessionFile;
  ASSERT_TRUE(platform::ToLinuxPath(session, sessionFile));
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the command runs.
  const auto writeSession = [&] { std::ofstream(sessionFile) << "session"; };
  const struct {
    int answer;
    bool emptied;
  } cases[] = {{IDNO, false}, {IDYES, true}};
  // "No" has to come first: it expects all files_ rows still there, and "Yes" removes them. The
  // session file is written anew each round.
  for (const auto& c : cases) {
    writeSession();
    const UINT drops = MainWindowCounters::Instance().databaseDrop.GetCount();
    std::vector<std::string> texts;
    ModalAnswers answers({ModalAnswers::Box(c.answer, &texts)});
    Command(CKestruneDlg::kDeleteDatabaseCommand);
    // An assertion that ends the test, because texts[0] is read next and would not exist without a
    // box.
    ASSERT_EQ(texts.size(), 1u) << c.answer;
    EXPECT_NE(texts[0].find("Deleting cannot be undone"), std::string::npos) << texts[0];
    EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), c.emptied ? 0 : files_) << c.answer;
    EXPECT_EQ(fs::exists(sessionFile), !c.emptied) << c.answer;
    EXPECT_EQ(MainWindowCounters::Instance().databaseDrop.GetCount(), drops + (c.emptied ? 1u : 0u)) << c.answer;
  }
}

// An automatic backup that exists makes the Database menu's "Restore"
// sub-menu, whose item restores it.
TEST_F(DatabaseCommands, RestoreListsTheAutomaticBackupThatExists) {
  CString backup;
  ASSERT_FALSE(rvdba::IsNegative(rvdba::RVDBGetBackupFilePath(0, backup)));
  std::string onDisk;
  ASSERT_TRUE(platform::ToLinuxPath(backup.GetString(), onDisk));
  fs::create_directories(fs::path(onDisk).parent_path());
  // The item is expected although the content is no database: nothing is restored here, only
  // listed.
  std::ofstream(onDisk) << "backup";
  CRV_Menu menu;
  // Calls the hook directly, so the sub-menu can be examined without a menu opening on screen.
  window_->GetDesignerHooks().OnFillMenu(nullptr, 5323, &menu, nullptr);
  HMENU restore = nullptr;
  for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
    if (HMENU sub = ::GetSubMenu(menu.m_hMenu, i)) restore = sub;
  // Removed before the assertions, since a failing ASSERT_NE leaves the test at once and the file
  // would stay behind.
  fs::remove(onDisk);
  ASSERT_NE(restore, nullptr);
  // Exactly one item: backup 0 is the one written above, and it takes the first command of the
  // range.
  EXPECT_EQ(::GetMenuItemCount(restore), 1);
  EXPECT_EQ(::GetMenuItemID(restore, 0), CKestruneDlg::kFirstBackupCommand);
}

}  // namespace
}  // namespace mainwnd_test
