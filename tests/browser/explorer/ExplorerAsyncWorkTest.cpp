// The explorer's background work on the headless display over folders of
// pictures made by ImageMagick: a folder of a drive whose rows are all
// served is tidied once per visit (its header-only RVC2 file goes, the
// thumbnail cache forgets missing files), and a row that turns out hidden
// moves into the hidden-files node.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/sync/CSynchronizerRegistry.h"
#include "browser/explorer/CAsyncCleanCache.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/CYVExplorerAsyncWork.h"
#include "browser/explorer/IExplorerFolderCache.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/items/IItemThumbnail.h"
#include "browser/work/CYVItemAsyncWorker.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegInt.h"
#include "foundation/threads/CAsyncWorking.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/CWinApp.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The caches live above the browser; this one notes what it is asked.
class FolderCache : public IExplorerFolderCache {
 public:
  void RegisterFolder(const char* folder, UINT, DWORD) override {
    std::lock_guard<std::mutex> lock(mutex_);
    registered.emplace_back(folder);
  }
  void SetLocalFolderAccess(BOOL local) override { lastAccess = local; }
  void RemoveMissingEntries(const char* folder, UINT, DWORD) override {
    std::lock_guard<std::mutex> lock(mutex_);
    cleaned.emplace_back(folder);
  }
  std::vector<std::string> Cleaned() {
    std::lock_guard<std::mutex> lock(mutex_);
    return cleaned;
  }
  std::vector<std::string> registered, cleaned;
  std::atomic<int> lastAccess{-1};

 private:
  std::mutex mutex_;
};

class Thumbnail : public IItemThumbnail {
 public:
  explicit Thumbnail(int width) : width_(width) {}
  LONG AddRef() override { return ++count_; }
  LONG Release() override {
    const LONG left = --count_;
    if (left == 0) delete this;
    return left;
  }
  BOOL DrawStretched(HDC, const RECT& box, BYTE, BOOL, BOOL, RECT* covered) override {
    if (covered) *covered = box;
    return TRUE;
  }
  void SetOutdated(BOOL) override {}
  BOOL IsOutdated() const override { return FALSE; }
  void SetPreliminary(BOOL) override {}
  BOOL IsPreliminary() const override { return FALSE; }
  int GetWidth() const override { return width_; }
  void SetSubIndex(int) override {}
  BOOL HasSubItem() override { return FALSE; }
  IItemThumbnail* CopySmall(int maxWidth) override { return new Thumbnail(maxWidth); }

 private:
  std::atomic<LONG> count_{0};
  int width_;
};

class ThumbnailMaker : public IItemThumbnailFactory {
 public:
  IItemThumbnail* CreateThumbnailForFile(CFileInfo*, int, int size) override { return new Thumbnail(size); }
  LONG GetThumbnailMemoryUsed() override { return 0; }
};

class MainWindowSizes : public IBrowserMainWindow {
 public:
  SIZE GetThumbnailSize() override { return SIZE{100, 100}; }
  SIZE GetSmallIconSize() override { return SIZE{16, 16}; }
  int GetPictureDisplaySeconds() override { return 5; }
};

void WriteBytes(const fs::path& file, size_t size) { std::ofstream(file, std::ios::binary) << std::string(size, 'R'); }

class ExplorerAsyncWorkTest : public ::testing::Test {
 protected:
  ExplorerAsyncWorkTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~ExplorerAsyncWorkTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
    for (const char* folder : {"One", "Two"}) {
      fs::create_directory(dir_.path() / folder);
      for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        lumira::test::RunProgram(
            {"convert", "-size", "16x12", "xc:#336699", dir_.file(std::string(folder) + "/" + name)});
    }
    SetExplorerFolderCache(&cache_);
    SetItemThumbnailFactory(&maker_);
    SetBrowserMainWindow(&window_);
    CreateAsyncEnvironment();
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CExplorerListBox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetViewStyle(0);
    work_ = dynamic_cast<CYVExplorerAsyncWork*>(box_->GetAsyncWork());
    ASSERT_NE(work_, nullptr) << "the explorer schedules with its own worker";
  }
  void TearDown() override {
    // A finished job's GUI part may offer the list's next work: the jobs
    // are waited for and drained until none is left, so that none is still
    // queued when the pool goes (it drops queued jobs, and their workers
    // with them) or hands its result back after the last drain.
    for (int round = 0; round < 100; ++round) {
      WaitForAsyncJobs(5000);
      DrainSynchronizers(0, 0, false);
      if (CAsyncWorking::GetPendingCount() == 0) break;
    }
    if (box_) {
      if (box_->GetSafeHwnd()) box_->DestroyWindow();
      box_->Release();
    }
    DrainSynchronizers(0, 0, false);
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
    DestroyAsyncEnvironment();
    // A job that ended between the last look and the pool's end handed its
    // result back: its GUI part lets its worker go.
    DrainSynchronizers(0, 0, false);
    SetItemThumbnailFactory(nullptr);
    SetBrowserMainWindow(nullptr);
    SetExplorerFolderCache(nullptr);
    CExplorerListBox::SetHiddenFilesShown(FALSE);
    EXPECT_EQ(CAsyncWorking::GetPendingCount(), 0);
  }

  std::string Drive(const std::string& folder) { return platform::ToDrivePath(dir_.file(folder)) + "\\"; }
  BOOL List(const std::string& path) {
    return box_->ChangeDirectory(CTessoPath(path.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr);
  }
  // Runs the GUI side until every worker is back and a kick has found
  // nothing more to hand out, then lets the queued cleaning finish. A kick
  // returns 1 whether or not it handed out work, and a short job may end
  // before the pending count is read, so the sign of a kick that found the
  // rows served is the cleaning state it leaves behind.
  bool AtRest() {
    if (CAsyncWorking::GetPendingCount() != 0) return false;
    if (!box_->IsLocalFolderView()) return work_->GetLastCleanedFolder().IsEmpty();
    return work_->GetLastCleanedFolder() == box_->GetCurrentPath();
  }
  void Serve() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
      DrainSynchronizers(0, 0, false);
      MSG message;
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
      if (CAsyncWorking::GetPendingCount() == 0) {
        work_->KickWork(TRUE, TRUE);
        if (AtRest()) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A second kick at rest finds nothing to hand out either.
    work_->KickWork(TRUE, TRUE);
    WaitForAsyncJobs(5000);
  }

  CWinApp app_{"ExplorerAsyncWorkTest"};
  browser_lists_test::SilentMessageBoxes silent_;
  platform::TestClock clock_;
  browser_lists_test::OwnerWindow owner_;
  lumira::test::TempDir dir_;
  FolderCache cache_;
  ThumbnailMaker maker_;
  MainWindowSizes window_;
  CExplorerListBox* box_ = nullptr;
  CYVExplorerAsyncWork* work_ = nullptr;
};

TEST_F(ExplorerAsyncWorkTest, AServedFolderIsCleanedOncePerVisit) {
  const fs::path rvc2 = dir_.path() / "One" / "RVFileRelatedCache.RVC2";
  WriteBytes(rvc2, 16);
  ASSERT_TRUE(List(Drive("One")));
  EXPECT_EQ(cache_.registered, std::vector<std::string>{Drive("One")}) << "the listed folder is made known";
  Serve();
  EXPECT_EQ(cache_.lastAccess.load(), TRUE) << "a folder of a drive";
  EXPECT_EQ(std::string(work_->GetLastCleanedFolder()), Drive("One"));
  EXPECT_EQ(cache_.Cleaned(), std::vector<std::string>{Drive("One")});
  EXPECT_FALSE(fs::exists(rvc2)) << "an RVC2 file with only its header goes";

  // Staying in the folder cleans nothing more.
  WriteBytes(rvc2, 16);
  Serve();
  EXPECT_EQ(cache_.Cleaned().size(), 1u);
  EXPECT_TRUE(fs::exists(rvc2));

  // Another folder, then back: cleaned again.
  ASSERT_TRUE(List(Drive("Two")));
  Serve();
  ASSERT_TRUE(List(Drive("One")));
  Serve();
  EXPECT_EQ(cache_.Cleaned(), (std::vector<std::string>{Drive("One"), Drive("Two"), Drive("One")}));
  EXPECT_FALSE(fs::exists(rvc2));

  // A place that is no folder of a drive forgets the last one, so that
  // the same folder is cleaned again after it.
  WriteBytes(rvc2, 16);
  ASSERT_TRUE(box_->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kDriveListOnly, nullptr, nullptr));
  Serve();
  EXPECT_EQ(cache_.lastAccess.load(), FALSE);
  EXPECT_TRUE(work_->GetLastCleanedFolder().IsEmpty());
  ASSERT_TRUE(List(Drive("One")));
  Serve();
  EXPECT_EQ(cache_.Cleaned().size(), 4u);
  EXPECT_FALSE(fs::exists(rvc2));
}

TEST_F(ExplorerAsyncWorkTest, OnlyAnRVC2FileWithNothingButItsHeaderIsDeleted) {
  const struct {
    const char* what;
    size_t size;
    bool readOnly;
    bool deleted;
  } cases[] = {
      {"header only", 16, false, true},
      {"empty", 0, false, true},
      {"one entry byte", 17, false, false},
      {"read-only", 16, true, false},
  };
  const fs::path folder = dir_.path() / "One";
  const fs::path rvc2 = folder / "RVFileRelatedCache.RVC2";
  for (const auto& c : cases) {
    WriteBytes(rvc2, c.size);
    if (c.readOnly) fs::permissions(rvc2, fs::perms::owner_read, fs::perm_options::replace);
    CAsyncCleanCache::CleanFolder(Drive("One").c_str());
    EXPECT_EQ(!fs::exists(rvc2), c.deleted) << c.what;
    if (fs::exists(rvc2)) {
      fs::permissions(rvc2, fs::perms::owner_all, fs::perm_options::replace);
      fs::remove(rvc2);
    }
  }
  // A folder named as a cache file is never taken for one.
  fs::create_directory(rvc2);
  CAsyncCleanCache::CleanFolder(Drive("One").c_str());
  EXPECT_TRUE(fs::is_directory(rvc2));
  EXPECT_EQ(cache_.Cleaned().size(), 5u) << "the thumbnail cache is asked every time";
}

TEST_F(ExplorerAsyncWorkTest, AFinishedRowFoundHiddenMovesIntoTheHiddenFilesNode) {
  for (BOOL shown : {FALSE, TRUE}) {
    CExplorerListBox::SetHiddenFilesShown(shown);
    ASSERT_TRUE(List(Drive("One")));
    Serve();
    CRV_RVTLCViewItem* row = box_->GetFirstChildItem(nullptr);
    ASSERT_NE(row, nullptr);
    auto* file = dynamic_cast<CYVFileItem*>(row);
    ASSERT_NE(file, nullptr);
    file->GetFileInfo(TRUE)->m_stateA |= CFileInfo::A3_Private;
    // A worker reports back for the row as its job would.
    auto* scratch = new CYVFileItem(static_cast<CFileInfo*>(nullptr));
    scratch->AddRef();
    auto* worker = new CYVItemAsyncWorker(scratch, 2, 0);
    scratch->Release();
    worker->SetOwner(work_);
    work_->OnWorkDone(worker, file);
    std::vector<std::string> rows;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i)) {
      auto* hidden = dynamic_cast<CYVHiddenFilesFolder*>(i);
      rows.push_back(hidden ? "<hidden " + std::to_string(hidden->GetCount()) + ">" : i->text);
    }
    if (shown)
      EXPECT_EQ(rows, (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"})) << "hidden files shown: it stays";
    else
      EXPECT_EQ(rows, (std::vector<std::string>{"<hidden 1>", "b.jpg", "c.jpg"}));
  }
}

}  // namespace
