// The explorer over a real database: what isql-fb stores shows in the
// listing after a refresh, and a manual order is written when the folder
// is left and sorts the folder again when it is entered. A database view
// shows a filter's rows, keeps the items of unchanged rows and follows
// changes made elsewhere.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "browser/explorer/CBFIDatabaseFilter.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/CFolderRecordsReader.h"
#include "browser/explorer/IExplorerListboxListener.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/IFileInfoDialog.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/listing/CDBDirInfos.h"
#include "platform/display/Display.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/Mfc.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/write/IRVDBWrite.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using rvdba::test::FakeDatabase;
using Lines = std::vector<std::string>;

// The information dialog lives above the browser; this one notes what it
// is shown.
class InfoDialog : public IFileInfoDialog {
 public:
  int ShowFile(CFilesListbox*, CFileInfo* record, CFileInfoArray* selection) override {
    std::string line = RvOSAL::RvPath(record->GetPath()).GetFileName().GetString();
    if (selection)
      for (int i = 0; i < selection->GetCount(); ++i)
        line += std::string(" ") + RvOSAL::RvPath(selection->GetAt(i)->GetPath()).GetFileName().GetString();
    runs.push_back(line);
    return IDCANCEL;
  }
  int ApplyToFile(CFileInfo*, int) override { return 0; }
  void Close() override {}
  std::vector<std::string> runs;
};

class ExplorerDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"b.jpg", "c.jpg", "a.jpg"}) {
      const std::string path = env_.File("mnt/disk", "D:", std::string("Trip/") + name);
      mediadb::test::Record record;
      env_.ReadFromDisk(path, record.get());
      ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
      ids_[name] = record->GetDatabaseFileId();
    }
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CExplorerListBox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetViewStyle(0);
  }
  void TearDown() override {
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  BOOL List(const char* path) {
    return box_->ChangeDirectory(CTessoPath(path), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  CYVTessoItem* Row(const std::string& text) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (i->text == text) return dynamic_cast<CYVTessoItem*>(i);
    return nullptr;
  }
  Lines Rows() {
    Lines out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      out.emplace_back(i->text);
    return out;
  }
  std::string Id(const char* name) { return std::to_string(ids_[name]); }
  static DbRef<CDatabaseFilter> JpegFilter() {
    DbRef<rvdba::IRVDBCondition> condition;
    rvdba::RVDBCreateExtensionCondition(condition.Put(), "jpg");
    return DbRef<CDatabaseFilter>(new CDatabaseFilter(condition.get(), 0, "Pictures"));
  }
  // Delivers the database's events and the list's messages until `done`
  // or 20 s have passed.
  template <typename Done>
  bool PumpUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      rvdba::RVDBDispatchEvents();
      MSG message;
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  enum class Stored { Not, Changed };
  // `count` photos in D:\\<name>\\, not in the catalogue or stored and
  // then changed on the disk (an hour later), so that their rows are stale.
  std::vector<std::string> MakeFolder(const std::string& name, size_t count, Stored stored) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < count; ++i) {
      char file[32];
      std::snprintf(file, sizeof file, "/IMG_%04zu.jpg", i);
      paths.push_back(env_.File("mnt/disk", "D:", name + file));
    }
    if (stored == Stored::Not) return paths;
    rvdba::IRVDBWrite* writer = nullptr;
    EXPECT_EQ(rvdba::RVDBCreateWrite(&writer), 0u);
    for (const std::string& path : paths) {
      mediadb::test::Record record;
      env_.ReadFromDisk(path, record.get());
      EXPECT_TRUE(env_.handler.WriteFileInfo(record.get(), writer, FALSE, FALSE, nullptr)) << path;
    }
    if (writer) writer->Release();
    const std::filesystem::path folder = env_.drives.Folder("mnt/disk/" + name);
    const auto later = std::filesystem::last_write_time(folder / "IMG_0000.jpg") + std::chrono::hours(1);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      std::filesystem::last_write_time(entry.path(), later);
    return paths;
  }
  // How many of the files the catalogue holds as they are on the disk.
  static size_t CurrentInCatalogue(const char* folder, const std::vector<std::string>& paths) {
    CDBDirInfos stored{CTessoPath(folder)};
    size_t current = 0;
    for (const std::string& path : paths) {
      WIN32_FIND_DATA found;
      HANDLE find = FindFirstFile(path.c_str(), &found);
      EXPECT_NE(find, INVALID_HANDLE_VALUE) << path;
      if (find == INVALID_HANDLE_VALUE) continue;
      FindClose(find);
      bool isStored = false;
      CFileInfo* record = stored.GetFileInfo(found, &isStored);
      current += record && isStored && record->IsUpToDate(&found);
      if (record && !isStored) {
        record->AddRef();
        record->Release();
      }
    }
    return current;
  }

  mediadb::test::MediaDbTestEnv env_;
  browser_lists_test::SilentMessageBoxes silent_;
  std::map<std::string, LONG> ids_;
  browser_lists_test::OwnerWindow owner_;
  CExplorerListBox* box_ = nullptr;
};

TEST_F(ExplorerDatabaseTest, RatingStoredWithIsqlShowsAfterARefresh) {
  ASSERT_TRUE(List("D:\\Trip\\"));
  EXPECT_EQ(Rows(), (Lines{"a.jpg", "b.jpg", "c.jpg"}));
  FakeDatabase::Execute("UPDATE T_Files SET C_UserRating=204 WHERE C_FileID=" + Id("b.jpg"));
  box_->Refresh();
  CYVTessoItem* row = Row("b.jpg");
  ASSERT_NE(row, nullptr);
  char value[16] = {};
  ASSERT_TRUE(row->GetSortKey(CTessoBaseListbox::kSortRating, value, sizeof value));
  EXPECT_STREQ(value, "204");
  EXPECT_EQ(row->GetFileInfo(TRUE)->m_rating.GetStars(), 4);
}

TEST_F(ExplorerDatabaseTest, ManualOrderIsWrittenOnLeavingAndSortsOnReturn) {
  ASSERT_TRUE(List("D:\\Trip\\"));
  // The order a drop gives: c, a, b.
  const std::map<std::string, LONG> order{{"c.jpg", 1}, {"a.jpg", 2}, {"b.jpg", 3}};
  for (const auto& [name, index] : order) Row(name)->GetFileInfo(TRUE)->SetManualSortIndex(index, TRUE);
  box_->SetSortColumn(CExplorerListBox::kManualOrderColumn, false);
  EXPECT_EQ(Rows(), (Lines{"c.jpg", "a.jpg", "b.jpg"}));

  ASSERT_TRUE(List("D:\\"));
  for (const auto& [name, index] : order)
    EXPECT_EQ(FakeDatabase::Scalar("SELECT C_UserSort FROM T_Files WHERE C_FileID=" + Id(name.c_str())), index) << name;
  // The list's own column is not the manual order.
  EXPECT_EQ(box_->GetRememberedSortColumn(), CTessoBaseListbox::kSortPath);

  ASSERT_TRUE(List("D:\\Trip\\"));
  EXPECT_EQ(box_->GetSortColumn(), CExplorerListBox::kManualOrderColumn);
  EXPECT_EQ(Rows(), (Lines{"c.jpg", "a.jpg", "b.jpg"}));
}

TEST_F(ExplorerDatabaseTest, DatabaseViewShowsTheRowsAndKeepsItemsOfUnchangedOnes) {
  ASSERT_TRUE(List("D:\\Trip\\"));
  DbRef<CDatabaseFilter> filter = JpegFilter();
  ASSERT_TRUE(box_->ShowDatabaseFilter(filter.get(), TRUE));
  EXPECT_TRUE(box_->IsDatabaseView());
  EXPECT_EQ(Rows(), (Lines{"a.jpg", "b.jpg", "c.jpg"}));
  auto* state = dynamic_cast<CBFIDatabaseFilter*>(box_->GetBrowseFileInfo());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->GetFilter(), filter.get());
  EXPECT_STREQ(state->GetDisplayText(), "Pictures");
  // The path line names the view, never its pseudo path "database\".
  EXPECT_EQ(std::string(box_->GetDisplayPath().GetString()), "Pictures");
  CYVTessoItem* a = Row("a.jpg");
  EXPECT_EQ(box_->FindDatabaseItem(ids_["a.jpg"]), a);

  // A refresh is mark and sweep: a row deleted from the database goes,
  // a row marked as not to be shown goes, the others keep their items.
  FakeDatabase::Execute("DELETE FROM T_Files WHERE C_FileID=" + Id("c.jpg"));
  FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags=1 WHERE C_FileID=" + Id("b.jpg"));
  box_->Refresh();
  EXPECT_EQ(Rows(), (Lines{"a.jpg"}));
  EXPECT_EQ(Row("a.jpg"), a) << "an unchanged row keeps its item";
  EXPECT_EQ(box_->FindDatabaseItem(ids_["c.jpg"]), nullptr);
  EXPECT_EQ(box_->FindDatabaseItem(ids_["b.jpg"]), nullptr);

  // Up leads nowhere from a database view; a folder listing ends it.
  box_->GoUp();
  EXPECT_TRUE(box_->IsDatabaseView());
  ASSERT_TRUE(List("D:\\Trip\\"));
  EXPECT_FALSE(box_->IsDatabaseView());
  EXPECT_EQ(box_->FindDatabaseItem(ids_["a.jpg"]), nullptr) << "the index goes with the view";
}

TEST_F(ExplorerDatabaseTest, AWatchedViewFollowsChangesMadeElsewhere) {
  DbRef<CDatabaseFilter> filter = JpegFilter();
  ASSERT_TRUE(box_->ShowDatabaseFilter(filter.get(), TRUE));
  ASSERT_EQ(Rows(), (Lines{"a.jpg", "b.jpg", "c.jpg"}));
  FakeDatabase::Execute("DELETE FROM T_Files WHERE C_FileID=" + Id("b.jpg"));
  EXPECT_TRUE(PumpUntil([&] { return Rows() == Lines{"a.jpg", "c.jpg"}; }));
  // A second change right after the first waits its turn, then shows too.
  FakeDatabase::Execute("DELETE FROM T_Files WHERE C_FileID=" + Id("a.jpg"));
  EXPECT_TRUE(PumpUntil([&] { return Rows() == Lines{"c.jpg"} && !box_->IsDatabaseRefreshPending(); }));
}

TEST_F(ExplorerDatabaseTest, AFilterWithoutRowsShowsAnEmptyView) {
  DbRef<rvdba::IRVDBCondition> condition;
  rvdba::RVDBCreateExtensionCondition(condition.Put(), "png");
  DbRef<CDatabaseFilter> filter(new CDatabaseFilter(condition.get(), 0, "None"));
  ASSERT_TRUE(List("D:\\Trip\\"));
  EXPECT_FALSE(box_->ShowDatabaseFilter(filter.get(), TRUE));
  EXPECT_TRUE(box_->IsDatabaseView());
  EXPECT_EQ(Rows(), Lines{});
}

TEST_F(ExplorerDatabaseTest, FileInformationShowsTheFirstSelectedFileAndTheSelection) {
  ASSERT_TRUE(List("D:\\"));
  ASSERT_TRUE(List("D:\\Trip\\"));
  auto select = [&](Lines names) {
    box_->SelectAll(false);
    for (const std::string& name : names) box_->SelectItem(Row(name), true, true);
  };
  std::vector<int> states(CFilesListbox::kCommandCount, -7);
  box_->GetCommandStates(states.data(), CTessoBaseListbox::kCommandGrayed);
  EXPECT_EQ(states[CFilesListbox::properties], CTessoBaseListbox::kCommandRemoved) << "no dialog, no command";
  select({"b.jpg"});
  box_->ShowFileInfoDialog();  // nothing to show it with

  InfoDialog dialog;
  SetFileInfoDialog(&dialog);
  box_->GetCommandStates(states.data(), CTessoBaseListbox::kCommandGrayed);
  EXPECT_NE(states[CFilesListbox::properties], CTessoBaseListbox::kCommandRemoved);
  box_->ShowFileInfoDialog();
  select({"a.jpg", "c.jpg"});
  box_->ShowFileInfoDialog();
  select({});
  box_->ShowFileInfoDialog();
  SetFileInfoDialog(nullptr);
  EXPECT_EQ(dialog.runs, (std::vector<std::string>{"b.jpg", "a.jpg a.jpg c.jpg"}));
}

}  // namespace

namespace {

// A dialog whose user types a new name (as the dialog reports it: a changed
// path) and a title, then presses OK.
class RenamingDialog : public IFileInfoDialog {
 public:
  explicit RenamingDialog(std::string name) : m_name(std::move(name)) {}
  int ShowFile(CFilesListbox*, CFileInfo* record, CFileInfoArray*) override {
    std::string path = record->GetPath();
    path = path.substr(0, path.rfind('\\') + 1) + m_name;
    record->SetPath(path.c_str());
    record->SetComment("renamed");
    return IDOK;
  }
  int ApplyToFile(CFileInfo*, int) override { return 0; }
  void Close() override {}

 private:
  std::string m_name;
};

TEST_F(ExplorerDatabaseTest, FileInformationRenamesInItsOwnFolderOnly) {
  const struct {
    const char* what;
    const char* typed;
    const char* file;  // the file that holds b.jpg's picture afterwards
  } cases[] = {
      {"a new name", "beach.jpg", "D:\\Trip\\beach.jpg"},
      {"a name leading elsewhere keeps the name", "..\\b.jpg", "D:\\Trip\\beach.jpg"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(List("D:\\Trip\\"));
    const std::string before = Row("b.jpg") ? "b.jpg" : "beach.jpg";
    box_->SelectAll(false);
    ASSERT_NE(Row(before), nullptr) << c.what;
    box_->SelectItem(Row(before), true, true);
    RenamingDialog dialog(c.typed);
    SetFileInfoDialog(&dialog);
    box_->ShowFileInfoDialog();
    SetFileInfoDialog(nullptr);
    EXPECT_NE(GetFileAttributes(c.file), INVALID_FILE_ATTRIBUTES) << c.what;
    EXPECT_EQ(GetFileAttributes("D:\\b.jpg"), INVALID_FILE_ATTRIBUTES) << c.what << ": nothing leaves the folder";
  }
}

// A large folder whose files all changed since they were stored (another
// program touched them): their records are read again and written on the
// worker as the folder is listed, so that every row arrives up to date,
// with nothing left for this thread to write when it is shown, and the
// catalogue holds the files as they are now.
TEST_F(ExplorerDatabaseTest, ALargeFoldersChangedFilesArriveUpToDateAndStored) {
  constexpr size_t kFiles = CExplorerListBox::kFilesListedAtOnce + 20;
  const std::vector<std::string> paths = MakeFolder("Big", kFiles, Stored::Changed);
  ASSERT_EQ(CurrentInCatalogue("D:\\Big\\", paths), 0u) << "the files' change did not make their stored records stale";

  // Every transaction of the catalogue counts, also isql's own and the
  // listing's reads: one write for each file would be hundreds.
  const auto transactions = [] {
    return std::stoll(mediadb::test::MediaDbTestEnv::IsqlValue("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE;"));
  };
  const long long transactionsBefore = transactions();
  ASSERT_TRUE(List("D:\\Big\\"));
  ASSERT_TRUE(box_->IsReadingRecords()) << "the folder was not read on the worker";
  ASSERT_TRUE(PumpUntil([&] {
    DrainSynchronizers(0, 0, false);
    return !box_->IsReadingRecords();
  })) << "the rows never all arrived";
  size_t rows = 0, upToDate = 0;
  for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i)) {
    auto* item = dynamic_cast<CYVTessoItem*>(i);
    CFileInfo* record = item ? item->GetFileInfo(TRUE) : nullptr;
    if (!record || record->IsFolder()) continue;
    ++rows;
    upToDate += (record->m_stateA & CFileInfo::A9_UpToDate) != 0;
  }
  EXPECT_EQ(rows, kFiles);
  EXPECT_LT(transactions() - transactionsBefore, 40) << "the records were written one transaction each";
  EXPECT_EQ(upToDate, kFiles) << "rows were left to be read again when shown";
  EXPECT_EQ(CurrentInCatalogue("D:\\Big\\", paths), kFiles) << "the catalogue still holds the files as they were";
}

// While the GUI thread is too busy to take the reader's batches (a loaded
// machine), the rows' own jobs still store their files: the thumbnail job
// of a shown row writes its record as the reader reads on. Whatever the
// reader writes must not keep them waiting until they give up, be the
// files new or changed since they were stored.
TEST_F(ExplorerDatabaseTest, TheRowsOwnWritesGoThroughWhileTheReaderWaitsForTheGuiThread) {
  for (const Stored stored : {Stored::Changed, Stored::Not}) {
    const std::string name = stored == Stored::Changed ? "Changed" : "New";
    SCOPED_TRACE(name);
    const std::vector<std::string> paths = MakeFolder(name, 200, stored);
    const std::string folder = "D:\\" + name + "\\";
    std::atomic<bool> readSome{false};
    bool done = false;
    CFolderRecordsReader reader(
        CTessoPath(folder.c_str()),
        [&](const CFolderRecordsReader::Take& take) {
          for (size_t i = 0; i < paths.size(); ++i) {
            WIN32_FIND_DATA entry;
            HANDLE find = FindFirstFile(paths[i].c_str(), &entry);
            if (find == INVALID_HANDLE_VALUE) continue;
            FindClose(find);
            if (!take(entry)) return;
            if (i == 40) readSome = true;
            // A slow disk: the listing outlasts a lock's wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
          }
        },
        [&](std::vector<CFileInfo*>& records, bool last) {
          for (CFileInfo* record : records) record->Release();
          records.clear();
          done = last;
        });
    ASSERT_TRUE(reader.Start());
    std::vector<int> written;
    std::thread job([&] {
      while (!readSome) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Rows the reader read well after its first batch went.
      for (size_t i = 30; i < 33; ++i) {
        mediadb::test::Record record;
        env_.ReadFromDisk(paths[i], record.get());
        written.push_back(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr) ? 1 : 0);
      }
    });
    job.join();
    EXPECT_EQ(written, (std::vector<int>{1, 1, 1})) << "a row's write gave up on the reader's";
    ASSERT_TRUE(PumpUntil([&] {
      DrainSynchronizers(0, 0, false);
      return done;
    })) << "the reader never ended";
    if (stored == Stored::Changed) EXPECT_EQ(CurrentInCatalogue(folder.c_str(), paths), paths.size());
  }
}

}  // namespace
