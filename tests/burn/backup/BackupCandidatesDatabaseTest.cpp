// The backup tree over a real media database: which photos it offers
// after a recorded backup, and what each action the user gives a row
// leaves in the database for the next time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "burn/backup/BackupDiscLabel.h"
#include "burn/backup/BackupRecords.h"
#include "burn/backup/CBackupInfoListbox.h"
#include "burn/backup/CBackupStatus.h"
#include "burn/backup/CYVBackupItem.h"
#include "files/arrays/CBurnFilesArray.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "tests/burn/backup/HeadlessOwner.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using backup_test::Owner;
using backup_test::SilentMessageBoxes;

namespace fs = std::filesystem;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

// Runs the backup tree against a real media database holding photos on the fixed disk D:. Photo
// writes a source file and catalogues it, RecordBackup puts copies on F: and records them as
// backups, and Candidates fills the list again and collects the file rows it offers. The tests
// chain these steps: catalogue, then record a backup or store actions, then fill anew, because the
// outcome shows in the next filling. Row searches the rows of the latest filling, so one must have
// run before it.
class BackupCandidates : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    list_ = new CBackupInfoListbox;
    // The fixture's own reference, given back by Release in TearDown. It keeps list_ usable after
    // DestroyWindow has ended the window.
    list_->AddRef();
    ASSERT_EQ(list_->CreateWithView(&owner_, CBackupInfoListbox::kListId, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  }
  void TearDown() override {
    // The reverse of SetUp: the list's window goes before the owner it was created on, and the
    // display stops last.
    if (list_->GetSafeHwnd()) list_->DestroyWindow();
    list_->Release();
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }

  // A photo on the fixed disk D: ("Folder/name.jpg"), catalogued.
  std::string Photo(const std::string& relative) {
    const std::string path = env_.File("mnt/disk", "D:", relative, Content(relative));
    // Written well before any backup the test records, whatever the
    // precision of the times kept.
    fs::last_write_time(env_.drives.Folder("mnt/disk/" + relative),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    Record record;
    env_.ReadFromDisk(path, record.get());
    // EXPECT rather than ASSERT: a failing ASSERT does a plain return, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << path;
    return path;
  }
  // Depends on the bare file name alone, so a size check may leave the folder out. Without a slash
  // rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name: "Status/plain.jpg" and
  // "plain.jpg" both give "photo plain.jpg", 15 bytes.
  static std::string Content(const std::string& name) { return "photo " + name.substr(name.rfind('/') + 1); }
  // Burned copies of the photos on the disc F:, recorded as their backups.
  void RecordBackup(const std::vector<std::string>& photos) {
    CFileInfoArray records;
    for (const std::string& photo : photos) {
      // Cuts the "D:\" off, so that "D:\Photos\kept.jpg" becomes "Photos/kept.jpg", the form
      // env_.File is given.
      std::string relative = photo.substr(3);
      for (char& c : relative)
        if (c == '\\') c = '/';
      env_.File("media/cd", "F:", relative, "copy");
      auto* record = new CFileInfo;
      record->SetPath(photo.c_str());
      records.Add(record);
    }
    CBurnFilesArray burned(records);
    // Entry i of the burn list names the copy of record i, so both must be filled in the order of
    // `photos`.
    for (size_t i = 0; i < photos.size(); ++i)
      burned.SetEntryText(("F:\\" + photos[i].substr(3)).c_str(), static_cast<int>(i));
    // A failing ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(RecordBurnedBackup(burned, nullptr).complete);
  }
  // The file rows a filling offers.
  std::set<std::string> Candidates() {
    std::set<std::string> out;
    // The result is dropped on purpose: a filling with nothing to offer returns false, and the
    // empty set says the same.
    list_->FillFromDatabase();
    for (CYVBackupItem* item = list_->First(); item; item = list_->Next(item))
      if (!item->IsFolder()) out.insert(item->GetFileInfo(TRUE)->GetPath());
    return out;
  }
  // The "never back up" bit of the file's row.
  static int NeverFlag(const std::string& name) {
    // Yields 4 or 0, not 1, as bin_and keeps the value of the bit. The lookup knows no folder, so
    // a test must use the file name in one folder only.
    return static_cast<int>(rvdba::test::FakeDatabase::Scalar(
        "SELECT bin_and(C_FileFlags,4) FROM T_Files WHERE C_RefFilenameID=(SELECT C_FilenameID FROM T_Filename "
        "WHERE C_Filename='" + name + "')"));
  }
  // Returns null when the latest filling has no row for the path; callers check this before they
  // use the row.
  CYVBackupItem* Row(const std::string& path) {
    for (CYVBackupItem* item = list_->First(); item; item = list_->Next(item)) {
      std::string own = item->GetFileInfo(TRUE)->GetPath();
      // Folder paths end in a backslash, so "D:\Skip\" is cut to match "D:\Skip". The length test
      // leaves the root "D:\" whole.
      if (own.size() > 3 && own.back() == '\\') own.pop_back();
      if (own == path) return item;
    }
    return nullptr;
  }

  // Members are destroyed from the last to the first, so the owner goes before the database
  // environment, and the message boxes stay silenced until the end.
  SilentMessageBoxes quiet_;
  MediaDbTestEnv env_;
  Owner owner_;
  CBackupInfoListbox* list_ = nullptr;
};

TEST_F(BackupCandidates, NewAndEditedPhotosAreOfferedBackedUpOnesAreNot) {
  const std::string kept = Photo("Photos/kept.jpg");
  const std::string edited = Photo("Photos/edited.jpg");
  const std::string fresh = Photo("Photos/fresh.jpg");
  EXPECT_EQ(Candidates(), (std::set<std::string>{kept, edited, fresh})) << "nothing has a backup yet";
  RecordBackup({kept, edited});
  // The photo's edits land in its side file, an hour after the backup.
  const fs::path side = env_.drives.Folder("mnt/disk/Photos/edited.jpx");
  fs::copy_file(env_.drives.Folder("mnt/disk/Photos/edited.jpg"), side);
  // The photo itself keeps its time of an hour ago, so only the newer side file can bring it back
  // among the candidates.
  fs::last_write_time(side, fs::file_time_type::clock::now() + std::chrono::hours(1));
  EXPECT_EQ(Candidates(), (std::set<std::string>{edited, fresh}));
}

TEST_F(BackupCandidates, EachActionIsRememberedForTheNextBackup) {
  const std::string later = Photo("Photos/later.jpg");
  const std::string seen = Photo("Photos/seen.jpg");
  const std::string never = Photo("Photos/never.jpg");
  const std::string now = Photo("Photos/now.jpg");
  // Besides the count, this call does the filling in which Row finds its items below.
  ASSERT_EQ(Candidates().size(), 4u);
  struct Case {
    // Refers to the strings of the test body, which outlive the array.
    const std::string& path;
    int action;
  } const cases[] = {
      {later, CYVBackupItem::kRemindLater},       // stays a candidate
      {seen, CYVBackupItem::kRemindWhenEdited},   // counts as backed up now
      {never, CYVBackupItem::kNever},             // file flag 4
      {now, CYVBackupItem::kBurnNow},             // not burned here: stays
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Row(c.path)) << c.path;
    Row(c.path)->SetAction(c.action);
  }
  // Must come before the next Candidates, which fills the list from the database and not from the
  // actions set on the old rows.
  list_->StoreActions();
  EXPECT_EQ(Candidates(), (std::set<std::string>{later, now}));
  EXPECT_EQ(NeverFlag("never.jpg"), 4);

  // A later "remind me" on the same file clears its "never" again.
  Row(later)->SetAction(CYVBackupItem::kRemindLater);
  list_->StoreActions();
  EXPECT_EQ(NeverFlag("later.jpg"), 0);
}

TEST_F(BackupCandidates, NeverOnAFolderHidesItAndFilesAddedToItLater) {
  const std::string keep = Photo("Keep/k.jpg");
  Photo("Skip/s.jpg");
  ASSERT_EQ(Candidates().size(), 2u);
  CYVBackupItem* folder = Row("D:\\Skip");
  ASSERT_TRUE(folder);
  list_->SetActionRecursive(folder, CYVBackupItem::kNever);
  list_->StoreActions();
  // Catalogued after the actions were stored, so SetActionRecursive had no row for it. Only what
  // was kept for the folder can hide it.
  Photo("Skip/t.jpg");
  EXPECT_EQ(Candidates(), (std::set<std::string>{keep}));
}

TEST_F(BackupCandidates, ThePhotoCarriesItsSideFileAndItsSpokenComment) {
  const std::string plain = Photo("Status/plain.jpg");
  const std::string edited = Photo("Status/edited.jpg");
  const std::string spoken = Photo("Status/spoken.jpg");
  const std::string gone = Photo("Status/gone.jpg");
  RecordBackup({plain, edited, spoken, gone});
  const auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
  const auto write = [&](const std::string& name, size_t bytes) {
    const fs::path path = env_.drives.Folder("mnt/disk/Status/" + name);
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    // Uses the one time taken above, an hour ahead, so that the companion is newer than the backup
    // just recorded.
    fs::last_write_time(path, later);
  };
  // The two sizes differ so that a total shows which companion was counted: 16 + 100 = 116 bytes
  // for the edited photo, 16 + 1000 = 1016 for the spoken one.
  write("edited.jpx", 100);
  write("spoken.wav", 1000);
  // Each status starts from the record the program holds of the file.
  std::vector<std::unique_ptr<Record>> records;
  for (const std::string& path : {plain, edited, spoken, gone}) {
    records.push_back(std::make_unique<Record>());
    env_.ReadFromDisk(path, records.back()->get());
  }
  // Removed only after its record was read: the record still describes a file, and the status has
  // to find out from the disk that it is missing.
  fs::remove(env_.drives.Folder("mnt/disk/Status/gone.jpg"));
  struct Case {
    const std::string path;
    bool needed;
    int existence;
    uint64_t size;  // photo, side file and comment together
  } const cases[] = {
      {plain, false, CBackupStatus::kPresent, Content("plain.jpg").size()},
      {edited, true, CBackupStatus::kPresent, Content("edited.jpg").size() + 100},
      {spoken, true, CBackupStatus::kPresent, Content("spoken.jpg").size() + 1000},
      {gone, true, CBackupStatus::kMissing, 0},
  };
  // Case i is judged with record i, so the table must keep the order in which the records were
  // read.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    CBackupStatus status(*records[i]->get());
    EXPECT_EQ(status.NeedsBackup(), c.needed) << c.path;
    EXPECT_EQ(status.GetExistence(), c.existence) << c.path;
    EXPECT_EQ(status.GetTotalSize(), c.size) << c.path;
  }
  // The comment alone is no candidate: its photo takes it along.
  Record comment;
  env_.ReadFromDisk("D:\\Status\\spoken.wav", comment.get());
  CBackupStatus ofComment(*comment.get());
  EXPECT_FALSE(ofComment.NeedsBackup());
  // The state still tells that the comment changed; it just needs no backup of its own.
  EXPECT_EQ(ofComment.GetState(), CBackupStatus::kChangedCompanion);
}

TEST_F(BackupCandidates, ADiscBurnedToAnImageFileIsRecordedUnderItsLabel) {
  const std::string photo = Photo("Image/a.jpg");
  CString first;
  MakeBackupDiscLabel(first);
  // With a start position of 0, rfind can match only at the beginning, which makes this a test for
  // the prefix.
  ASSERT_EQ(std::string(first.GetString()).rfind("01RV", 0), 0u) << first.GetString();
  CFileInfoArray records;
  auto* record = new CFileInfo;
  record->SetPath(photo.c_str());
  records.Add(record);
  CBurnFilesArray burned(records);
  // No drive stands for the image file: the copy's drive is not mounted.
  burned.SetEntryText("Q:\\Image\\a.jpg", 0);
  const BackupRecordOutcome outcome = RecordBurnedBackup(burned, nullptr, first);
  EXPECT_TRUE(outcome.complete) << outcome.error.GetString();
  EXPECT_EQ(rvdba::test::FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo"), 1);
  EXPECT_EQ(Candidates(), (std::set<std::string>{})) << "the photo has its backup";
  // Asked for again once the first label is recorded, the number moves on from 01 to 02, and the
  // rest of the label must stay the same.
  CString second;
  MakeBackupDiscLabel(second);
  EXPECT_EQ(std::string(second.GetString()), "02" + std::string(first.GetString()).substr(2))
      << "the second disc of the day";
}

TEST_F(BackupCandidates, NothingToBackUpFillsNothing) {
  EXPECT_FALSE(list_->FillFromDatabase());
  EXPECT_EQ(list_->First(), nullptr);
}

}  // namespace

namespace {

// A window that notes whether a message reached it while the list filled.
class Watcher : public Owner {
 public:
  // Numbers from WM_APP upwards are left to applications, so this one does not clash with the
  // system's messages.
  static constexpr UINT kPing = WM_APP + 7;
  bool filling = false;
  bool answeredWhileFilling = false;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kPing) {
      // Copies the flag instead of setting true: a ping handled before or after the filling leaves
      // the answer false.
      answeredWhileFilling = filling;
      return 0;
    }
    return Owner::WindowProc(message, wParam, lParam);
  }
};

TEST_F(BackupCandidates, TheWindowsAreAnsweredWhileTheDatabaseIsRead) {
  std::set<std::string> photos;
  // More than one page of rows.
  for (int i = 0; i < 120; ++i) photos.insert(Photo("Many/p" + std::to_string(i) + ".jpg"));
  Watcher watcher;
  ASSERT_TRUE(watcher.Make());
  // PostMessage only queues the ping. It reaches WindowProc when messages are dispatched, and
  // between the two changes of `filling` nothing but FillFromDatabase runs that could do so.
  watcher.PostMessage(Watcher::kPing, 0, 0);
  watcher.filling = true;
  const bool filled = list_->FillFromDatabase();
  watcher.filling = false;
  EXPECT_TRUE(filled);
  EXPECT_TRUE(watcher.answeredWhileFilling) << "the message waited for the whole read";
  std::set<std::string> rows;
  for (CYVBackupItem* item = list_->First(); item; item = list_->Next(item))
    if (!item->IsFolder()) rows.insert(item->GetFileInfo(TRUE)->GetPath());
  // Comparing whole sets catches a page that was skipped as well as a row that does not belong
  // here.
  EXPECT_EQ(rows, photos) << "every page is placed";
  watcher.DestroyWindow();
}

}  // namespace
