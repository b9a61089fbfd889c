// The backup dialogs over a real media database, with the burner standing
// in for the disc: what the simple dialog burns, what it asks about the
// rest and stores, and the full dialog taking over its files.
#include "burn/backup/CBackupSimpleDlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "burn/backup/CBackupDlg.h"
#include "burn/backup/CBackupInfoListbox.h"
#include "burn/backup/CBackupPostSimpleDlg.h"
#include "burn/backup/CYVBackupItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "platform/display/Display.h"
#include "tests/burn/backup/HeadlessOwner.h"
#include "platform/user/Controls.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using backup_test::Owner;
using backup_test::SilentMessageBoxes;

namespace fs = std::filesystem;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

void Click(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

// The simple dialog whose question about the rest the test answers.
class SimpleBackup : public ui_test::ScriptedBox<CBackupSimpleDlg> {
 public:
  using ScriptedBox::ScriptedBox;
  int answer = CYVBackupItem::kRemindLater;
  // Stays -1 until the question is asked, which keeps "never asked" distinct from "asked about 0
  // files".
  int askedFiles = -1;

 protected:
  // Stands in for the question box, which would otherwise wait for a user; the file count is kept
  // for the test and the second figure is ignored.
  int AskAboutRemaining(int files, int) override {
    askedFiles = files;
    return answer;
  }
};

class BackupDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
      const std::string relative = std::string("Photos/") + name;
      const std::string path = env_.File("mnt/disk", "D:", relative, std::string("photo ") + name);
      // The write time is moved back before the record is read below, so the record is made from a
      // file that already carries it.
      fs::last_write_time(env_.drives.Folder("mnt/disk/" + relative),
                          fs::file_time_type::clock::now() - std::chrono::hours(1));
      Record record;
      env_.ReadFromDisk(path, record.get());
      ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
    }
  }
  void TearDown() override {
    // The window goes before the display it was made on.
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }

  // The callback captures the fixture and must not outlive it. It appends to burned_, so a test
  // that runs several dialogs has to clear the list between them.
  BackupBurner Burner() {
    return [this](const CFileInfoArray& files, BurnKind kind, const CString& label) {
      for (int i = 0; i < files.GetCount(); ++i) burned_.push_back(files.GetPathAt(i));
      kind_ = kind;
      label_ = label.GetString();
      return 1;
    };
  }
  static int NeverFlags() {
    // Counts the rows whose flags contain bit 4, whatever other bits are set. Reading the table
    // shows what was really stored, not what a dialog holds in memory.
    return static_cast<int>(rvdba::test::FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files WHERE bin_and(C_FileFlags,4)=4"));
  }

  SilentMessageBoxes quiet_;
  MediaDbTestEnv env_;
  // The main window's part: the simple dialog's tree hangs on it.
  Owner owner_;
  std::vector<std::string> burned_;
  BurnKind kind_ = BURN_NONE;
  std::string label_;
};

TEST_F(BackupDialogs, TheDateRangeAsItStandsBurnsEveryPhoto) {
  SimpleBackup dialog(Burner(), &owner_);
  CString information;
  dialog.onShown = [&](CBackupSimpleDlg& self) {
    self.GetDlgItemText(CBackupSimpleDlg::kInformation, information);
    Click(self, CBackupSimpleDlg::kDateRange);
    Click(self, CBackupSimpleDlg::kDvd);
    Click(self, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // rfind with position 0 compares only the start of the text. The three files hold 11 bytes each,
  // yet the text says 1 MB and not 0.
  EXPECT_EQ(std::string(information.GetString()).rfind("You have 3 photos (1 MB)", 0), 0u) << information.GetString();
  EXPECT_EQ(burned_.size(), 3u);
  EXPECT_EQ(kind_, BURN_DATA_DVD);
  EXPECT_EQ(label_.rfind("01RV", 0), 0u) << label_;
  EXPECT_EQ(dialog.askedFiles, -1) << "nothing remained to ask about";
}

TEST_F(BackupDialogs, WhatIsLeftOutIsAskedAboutAndOnlyNeverIsStored) {
  struct Case {
    const char* what;
    int answer;
    // The order of the cases matters: both passes use the same database, and the flags written by
    // "never" would still be there for a case that came after it.
    int neverFlags;
  } const cases[] = {
      {"remind me later writes nothing", CYVBackupItem::kRemindLater, 0},
      {"never suggest again marks all three", CYVBackupItem::kNever, 3},
  };
  for (const Case& c : cases) {
    burned_.clear();
    SimpleBackup dialog(Burner(), &owner_);
    dialog.answer = c.answer;
    dialog.onShown = [&](CBackupSimpleDlg& self) {
      Click(self, CBackupSimpleDlg::kDateRange);
      // A range in which none of the photos was made.
      SYSTEMTIME long_ago{};
      long_ago.wYear = 1990, long_ago.wMonth = 1, long_ago.wDay = 1;
      // Both ends get the same day, so the range covers 1 January 1990 alone, and photos written
      // an hour ago fall outside it. All three are therefore left over for the question.
      for (int picker : {CBackupSimpleDlg::kFromDate, CBackupSimpleDlg::kToDate})
        ::SendDlgItemMessage(self.m_hWnd, picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&long_ago));
      Click(self, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK) << c.what;
    // The dialog still ends with IDOK although no file reached the burner.
    EXPECT_TRUE(burned_.empty()) << c.what;
    EXPECT_EQ(dialog.askedFiles, 3) << c.what;
    EXPECT_EQ(NeverFlags(), c.neverFlags) << c.what;
  }
}

TEST_F(BackupDialogs, AdvancedShowsTheSameFilesWithoutAskingTheDatabaseAgain) {
  SimpleBackup simple(Burner(), &owner_);
  simple.onShown = [](CBackupSimpleDlg& self) { Click(self, CBackupSimpleDlg::kAdvanced); };
  // The button closes the simple dialog with its own id as the result, which tells the caller to
  // open the full dialog.
  ASSERT_EQ(simple.DoModal(), CBackupSimpleDlg::kAdvanced);
  // Should the full dialog query again, it would find these as well.
  env_.File("mnt/disk", "D:", "Photos/late.jpg", "late");
  Record late;
  env_.ReadFromDisk("D:\\Photos\\late.jpg", late.get());
  // Stored after the simple dialog has built its list and before the full one opens, so a fresh
  // query would give 4 rows instead of 3.
  ASSERT_TRUE(env_.handler.WriteFileInfo(late.get(), nullptr, FALSE, FALSE, nullptr));

  // The full dialog takes its rows from the list of the closed simple dialog, so that object has
  // to stay alive until here.
  ui_test::ScriptedBox<CBackupDlg> full(simple.GetList(), Burner(), &owner_);
  int rows = 0;
  full.onShown = [&](CBackupDlg& self) {
    // The tree also holds rows for the drive and the folder, which must not count as photos.
    for (CYVBackupItem* item = self.GetList()->First(); item; item = self.GetList()->Next(item))
      if (!item->IsFolder()) ++rows;
    Click(self, IDCANCEL);
  };
  EXPECT_EQ(full.DoModal(), IDCANCEL);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(simple.GetList()->First(), nullptr) << "the rows moved over";
  EXPECT_TRUE(burned_.empty()) << "Cancel burns nothing";
  EXPECT_EQ(NeverFlags(), 0) << "and stores nothing";
}

}  // namespace
