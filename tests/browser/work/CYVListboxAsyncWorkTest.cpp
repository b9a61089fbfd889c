#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/items/IItemThumbnail.h"
#include "browser/work/CYVItemAsyncWorker.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "foundation/threads/CAsyncWorking.h"
#include "foundation/threads/CAsyncWorkingPool.h"
#include "platform/mfc/CWinApp.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/WaitUntil.h"

namespace {

using browser_lists_test::BaseListboxTest;
using browser_lists_test::kPictureType;

// The thumbnails proper live above the browser; this one has the size a
// real one would have and can hold a worker inside its making.
class SizedThumbnail : public IItemThumbnail {
 public:
  SizedThumbnail(int width, bool preliminary) : width_(width), preliminary_(preliminary) {}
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
  void SetPreliminary(BOOL v) override { preliminary_ = v; }
  BOOL IsPreliminary() const override { return preliminary_; }
  int GetWidth() const override { return width_; }
  void SetSubIndex(int) override {}
  BOOL HasSubItem() override { return FALSE; }
  IItemThumbnail* CopySmall(int maxWidth) override { return new SizedThumbnail(maxWidth, false); }

 private:
  std::atomic<LONG> count_{0};
  int width_;
  bool preliminary_;
};

class ThumbnailMaker : public IItemThumbnailFactory {
 public:
  IItemThumbnail* CreateThumbnailForFile(CFileInfo* record, int mode, int size) override {
    const int running = ++running_;
    int seen = maxRunning.load();
    while (running > seen && !maxRunning.compare_exchange_weak(seen, running)) {
    }
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ++entered;
      changed_.notify_all();
      changed_.wait(lock, [&] { return open_ || (closedMode_ != 0 && closedMode_ != mode); });
      if (mode == 1) finals_.push_back(record->GetPath());
    }
    --running_;
    ++made;
    return new SizedThumbnail(size, mode != 1);
  }
  LONG GetThumbnailMemoryUsed() override { return 0; }
  BOOL CachesThumbnail(CFileInfo*, int) override { return caches.load() ? TRUE : FALSE; }
  // Holds every job inside its making, or with `mode` only those of that
  // making mode.
  void Close(int mode = 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
    closedMode_ = mode;
  }
  // The files whose final thumbnails were made, in the order made.
  std::vector<std::string> Finals() {
    std::lock_guard<std::mutex> lock(mutex_);
    return finals_;
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool WaitEntered(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return entered >= count; });
  }
  std::atomic<int> maxRunning{0};
  std::atomic<int> made{0};
  std::atomic<bool> caches{true};
  int entered = 0;

 private:
  std::atomic<int> running_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  int closedMode_ = 0;
  std::vector<std::string> finals_;
};

class MainWindowSizes : public IBrowserMainWindow {
 public:
  SIZE GetThumbnailSize() override { return SIZE{100, 100}; }
  SIZE GetSmallIconSize() override { return SIZE{16, 16}; }
  int GetPictureDisplaySeconds() override { return 5; }
};

// A scratch row that reports its end, so that the test sees every worker
// go exactly once.
class CountedScratch : public CYVFileItem {
 public:
  explicit CountedScratch(std::atomic<int>* freed) : CYVFileItem(static_cast<CFileInfo*>(nullptr)), freed_(freed) {}

 protected:
  ~CountedScratch() override { ++*freed_; }

 private:
  std::atomic<int>* freed_;
};

// A worker that notes the rows it takes final thumbnails for, in the order
// the scheduler hands them out.
class NotingWorker : public CYVItemAsyncWorker {
 public:
  NotingWorker(CYVTessoItem* scratch, int kind, int offset, std::vector<std::string>* noted)
      : CYVItemAsyncWorker(scratch, kind, offset), noted_(noted) {}
  int Assign(CYVTessoItem* item, DWORD flags, int priority) override {
    const int assigned = CYVItemAsyncWorker::Assign(item, flags, priority);
    if (assigned && (flags & CYVFileItem::kFullThumbnail)) noted_->push_back(item->GetFileInfo(TRUE)->GetPath());
    return assigned;
  }

 private:
  std::vector<std::string>* noted_;
};

// A row that counts the offers of work ahead it was given.
class CountingRow : public CYVFileItem {
 public:
  CountingRow(CFileInfo* record, std::map<const CYVTessoItem*, int>* offers) : CYVFileItem(record), offers_(offers) {}
  int TakeWorkAhead(CYVItemAsyncWork* worker, BOOL keep) override {
    ++(*offers_)[this];
    return CYVFileItem::TakeWorkAhead(worker, keep);
  }

 private:
  std::map<const CYVTessoItem*, int>* offers_;
};

// A row that counts the offers of each kind it was given.
class KindCountingRow : public CYVFileItem {
 public:
  KindCountingRow(CFileInfo* record, std::map<const CYVTessoItem*, std::map<int, int>>* offers)
      : CYVFileItem(record), offers_(offers) {}
  int UpdateDisplayState(CYVItemAsyncWork* worker) override {
    if (worker) ++(*offers_)[this][worker->GetJobKind()];
    return CYVFileItem::UpdateDisplayState(worker);
  }

 private:
  std::map<const CYVTessoItem*, std::map<int, int>>* offers_;
};

// The memory balance is the machine's, and the area whose rows keep what
// work ahead makes is sized for a screen; the test sets both.
class BalancedWork : public CYVListboxAsyncWork {
 public:
  BalancedWork(CTessoBaseListbox* list, LONG* balance, long* keepArea)
      : CYVListboxAsyncWork(list), balance_(balance), keepArea_(keepArea) {}

 protected:
  LONG GetMemoryBalance() override { return *balance_; }
  long GetKeepAheadArea() const override { return *keepArea_; }

 private:
  LONG* balance_;
  long* keepArea_;
};

class ListboxAsyncWorkTest : public BaseListboxTest {
 protected:
  void SetUp() override {
    BaseListboxTest::SetUp();
    SetItemThumbnailFactory(&maker_);
    SetBrowserMainWindow(&window_);
    CreateAsyncEnvironment();
    ASSERT_NE(GetAsyncEnvironment(), nullptr);
  }
  void TearDown() override {
    maker_.Open();
    WaitForAsyncJobs(5000);
    DrainSynchronizers(0, 0, false);
    BaseListboxTest::TearDown();
    DrainSynchronizers(0, 0, false);
    DestroyAsyncEnvironment();
    SetItemThumbnailFactory(nullptr);
    SetBrowserMainWindow(nullptr);
    EXPECT_EQ(CAsyncWorking::GetPendingCount(), 0);
  }

  void Fill(int count) {
    dir_ = std::filesystem::temp_directory_path() / ("lumira-asyncwork-" + std::to_string(::getpid()));
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "p%03d.jpg", i);
      rows_.push_back(AddRow((dir_ / name).string(), kPictureType));
    }
  }
  BalancedWork* Install() {
    auto* work = new BalancedWork(box_, &balance_, &keepArea_);
    EXPECT_TRUE(InstallItemAsyncWork(box_, work, [this] { return new CountedScratch(&freed_); }));
    return work;
  }
  // Workers of all kinds in a list's pool, with those kept for work ahead.
  static int PoolSize() {
    int n = ItemAsyncAheadWorkerCount();
    for (int kind = 0; kind < CYVListboxAsyncWork::kKinds; ++kind) n += ItemAsyncWorkerCount(kind);
    return n;
  }
  int Queued() {
    int n = 0;
    for (CYVFileItem* row : rows_) n += row->GetThumbnailStateValue() == CYVFileItem::kJobQueued;
    return n;
  }
  int Complete() {
    int n = 0;
    for (CYVFileItem* row : rows_) n += row->GetThumbnailStateValue() == CYVFileItem::kComplete;
    return n;
  }
  // Runs the GUI side until the workers are all back and a kick hands out
  // nothing more.
  void RunUntilQuiet(CYVListboxAsyncWork* work) {
    // A bound against a hang, not a speed goal: a loaded machine under the
    // sanitizers has taken over a minute.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (std::chrono::steady_clock::now() < end) {
      DrainSynchronizers(0, 0, false);
      Pump();
      EXPECT_LE(Queued(), PoolSize()) << "never more jobs than the pool";
      if (Queued() == 0 && work->GetIdleCount() == PoolSize()) {
        work->KickWork(TRUE, TRUE);
        if (Queued() == 0) return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the work did not come to rest";
  }
  // Rows whose top lies within the distance the scheduler serves fully
  // around the view (views 0), or that and the views ahead of it.
  bool NearView(CYVFileItem* row, int viewsAhead = 0) {
    RECT window{}, rect{};
    box_->GetControlWindow()->GetWindowRect(&window);
    box_->GetView()->GetItemRect(row, &rect);
    const int extent = std::max(window.right - window.left, window.bottom - window.top);
    return rect.top <= static_cast<int>(1.5 * extent) + viewsAhead * extent;
  }

  // Where the row lies against the view: 0 on screen, -1 above, 1 below,
  // counted in whole window extents.
  bool OnScreen(CYVFileItem* row) {
    RECT window{}, rect{};
    box_->GetControlWindow()->GetWindowRect(&window);
    box_->GetView()->GetItemRect(row, &rect);
    return rect.bottom > 0 && rect.top < window.bottom - window.top;
  }
  // Rows more than a window extent beyond every zone the scheduler serves
  // in full around the view.
  bool FarFromView(CYVFileItem* row) {
    RECT window{}, rect{};
    box_->GetControlWindow()->GetWindowRect(&window);
    box_->GetView()->GetItemRect(row, &rect);
    const int extent = std::max(window.right - window.left, window.bottom - window.top);
    return rect.bottom < -extent || rect.top > (2 + CYVListboxAsyncWork::kViewsAhead) * extent;
  }
  // How often each row's final thumbnail was made.
  std::map<std::string, int> FinalsPerRow() {
    std::map<std::string, int> count;
    for (const std::string& path : maker_.Finals()) ++count[path];
    return count;
  }
  static std::string PathOf(CYVFileItem* row) { return row->GetFileInfo(FALSE)->GetPath(); }
  void PaintUntilComplete(const std::vector<CYVFileItem*>& rows) {
    HDC screen = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 120, 120);
    HGDIOBJ old = ::SelectObject(screen, bitmap);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto complete = [&] {
      return std::all_of(rows.begin(), rows.end(),
                         [](CYVFileItem* row) { return row->GetThumbnailStateValue() == CYVFileItem::kComplete; });
    };
    while (!complete() && std::chrono::steady_clock::now() < end) {
      for (CYVFileItem* row : rows) box_->PaintElement(CDC::FromHandle(screen), RECT{0, 0, 100, 100}, 0, row);
      DrainSynchronizers(0, 0, false);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::SelectObject(screen, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(screen);
    EXPECT_TRUE(complete()) << "painted rows get their work";
  }

  CWinApp app_{"ListboxAsyncWorkTest"};
  ThumbnailMaker maker_;
  MainWindowSizes window_;
  std::filesystem::path dir_;
  std::vector<CYVFileItem*> rows_;
  std::atomic<int> freed_{0};
  LONG balance_ = -1000000;
  // None: what work ahead makes stays in the cache alone.
  long keepArea_ = 0;
  // Counted by the rows, whose work may still come back in the tear-down.
  std::map<const CYVTessoItem*, int> offers_;
};

TEST_F(ListboxAsyncWorkTest, ALongListStaysWithinItsPoolAndServesTheViewFirst) {
  Fill(200);
  CYVListboxAsyncWork* work = Install();
  ASSERT_EQ(box_->GetAsyncWork(), work);
  EXPECT_EQ(work->GetIdleCount(), PoolSize());
  for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(work->GetIdleCount(kind), ItemAsyncWorkerCount(kind));
  EXPECT_EQ(ItemAsyncWorkerCount(0), GetAsyncPoolThreadCount()) << "one per thread of the second queue";
  EXPECT_EQ(ItemAsyncWorkerCount(1), GetAsyncPoolThreadCount());
  EXPECT_EQ(ItemAsyncWorkerCount(3), 2);
  EXPECT_EQ(work->GetIdleAheadCount(), ItemAsyncAheadWorkerCount());
  EXPECT_EQ(ItemAsyncAheadWorkerCount(), std::min(2 * GetAsyncPoolThreadCount(), 64))
      << "a second job queued for each thread, within the pending limit";

  // Held inside their work, the quick kinds run out and a kick hands out nothing more.
  maker_.Close();
  EXPECT_EQ(work->KickWork(TRUE, TRUE), 1);
  ASSERT_TRUE(maker_.WaitEntered(1));
  EXPECT_EQ(work->GetIdleCount(3), 0);
  const int out = Queued();
  EXPECT_GE(out, 2);
  EXPECT_LE(out, PoolSize());
  EXPECT_EQ(work->KickWork(TRUE, TRUE), 1);
  EXPECT_EQ(Queued(), out) << "a kick without idle quick workers does nothing";
  maker_.Open();

  RunUntilQuiet(work);
  EXPECT_LE(maker_.maxRunning.load(), PoolSize());
  EXPECT_EQ(work->GetIdleCount(), PoolSize()) << "every worker came back";
  int near = 0, ahead = 0, far = 0;
  for (CYVFileItem* row : rows_) {
    ASSERT_NE(row->GetThumbnail(), nullptr) << row->GetText() << ": every row gets its quick thumbnail";
    if (!NearView(row, CYVListboxAsyncWork::kViewsAhead)) {
      far += row->GetThumbnailStateValue() != CYVFileItem::kComplete;
      continue;
    }
    ++(NearView(row) ? near : ahead);
    EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kComplete) << row->GetText();
    EXPECT_FALSE(row->GetThumbnail()->IsPreliminary()) << row->GetText();
  }
  EXPECT_GT(near, 0);
  EXPECT_GT(ahead, 0) << "the next views are served before they are painted";
  EXPECT_GT(far, 0) << "the rows past them wait until they are shown";
}

TEST_F(ListboxAsyncWorkTest, AFolderOfPhotosEndsWithFullThumbnails) {
  // More than the shown rows and the views ahead hold.
  constexpr int kRows = 80;
  Fill(kRows);
  CYVListboxAsyncWork* work = Install();
  RunUntilQuiet(work);
  EXPECT_LT(Complete(), kRows) << "rows past the next views hold no full thumbnail until shown";
  // Scrolled into view, the rest are painted, and a painted row asks for its work.
  HDC screen = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 120, 120);
  HGDIOBJ old = ::SelectObject(screen, bitmap);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Complete() < kRows && std::chrono::steady_clock::now() < end) {
    for (CYVFileItem* row : rows_) {
      if (!NearView(row, CYVListboxAsyncWork::kViewsAhead)) box_->PaintElement(CDC::FromHandle(screen), RECT{0, 0, 100, 100}, 0, row);
    }
    DrainSynchronizers(0, 0, false);
    EXPECT_LE(Queued(), PoolSize());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::SelectObject(screen, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(screen);
  EXPECT_EQ(Complete(), kRows);
  for (CYVFileItem* row : rows_) {
    ASSERT_NE(row->GetThumbnail(), nullptr);
    EXPECT_FALSE(row->GetThumbnail()->IsPreliminary()) << row->GetText();
  }
}

// Offered work only as rows were painted, the pool ran dry at the end of
// each view. Where the thumbnail cache keeps what is made, the rest of the
// folder is made into it without a paint; its rows hold placeholders only,
// and a folder done leaves the pool idle.
TEST_F(ListboxAsyncWorkTest, WithoutAPaintThePoolGoesOnIntoTheRestOfTheFolderWhenTheCacheKeepsIt) {
  constexpr int kRows = 200;
  Fill(kRows);
  CYVListboxAsyncWork* work = Install();
  maker_.caches = false;
  RunUntilQuiet(work);
  std::vector<CYVFileItem*> far;
  for (CYVFileItem* row : rows_)
    if (FarFromView(row)) far.push_back(row);
  ASSERT_GT(far.size(), 50u) << "the folder holds many views";
  std::map<std::string, int> finals = FinalsPerRow();
  for (CYVFileItem* row : far)
    EXPECT_EQ(finals.count(PathOf(row)), 0u) << PathOf(row) << ": nothing is made ahead that no cache keeps";

  maker_.caches = true;
  work->KickWork(TRUE, TRUE);
  RunUntilQuiet(work);
  const int made = maker_.made.load();
  EXPECT_EQ(work->KickWork(TRUE, TRUE), 0) << "nothing is left to hand out";
  DrainSynchronizers(0, 0, false);
  EXPECT_EQ(Queued(), 0) << "a folder done leaves the pool idle";
  EXPECT_EQ(maker_.made.load(), made);
  finals = FinalsPerRow();
  for (CYVFileItem* row : rows_) EXPECT_EQ(finals[PathOf(row)], 1) << PathOf(row) << ": made once, unpainted";
  for (CYVFileItem* row : far) {
    EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kMadeAhead) << PathOf(row);
    ASSERT_NE(row->GetThumbnail(), nullptr);
    EXPECT_LE(row->GetThumbnail()->GetWidth(), 16) << PathOf(row) << ": the cache holds it, the row a placeholder";
  }

  // Scrolled to, each is served from the cache in one job.
  PaintUntilComplete(far);
  finals = FinalsPerRow();
  for (CYVFileItem* row : far) {
    EXPECT_EQ(finals[PathOf(row)], 2) << PathOf(row);
    EXPECT_EQ(row->GetThumbnail()->GetWidth(), 100) << PathOf(row);
    EXPECT_FALSE(row->GetThumbnail()->IsPreliminary()) << PathOf(row);
  }
}

// Where the next views will soon be shown, work ahead leaves its
// thumbnails in the rows, ready to draw; past them, in the cache alone. A
// scroll brings rows made into the cache into that band, and they take
// their thumbnails back before any paint asks.
TEST_F(ListboxAsyncWorkTest, WorkAheadLeavesTheNextViewsReadyToDraw) {
  constexpr int kRows = 200;
  Fill(kRows);
  RECT window{};
  box_->GetControlWindow()->GetWindowRect(&window);
  const int extent = std::max(window.right - window.left, window.bottom - window.top);
  constexpr int kDepthInExtents = 3;
  const auto rectOf = [&](CYVFileItem* row) {
    RECT rect{};
    box_->GetView()->GetItemRect(row, &rect);
    return rect;
  };
  // The area kept counts thumbnails: a row takes more of the list than its
  // thumbnail, and the band is that much deeper. Here it is three extents.
  const RECT first = rectOf(rows_.front());
  const SIZE tile = box_->GetTileSize();
  const double edge = std::max(tile.cx, tile.cy);
  const double rowPerThumbnail =
      std::max(1.0, double(first.right - first.left) * double(first.bottom - first.top) / (edge * edge));
  keepArea_ = static_cast<long>(double(kDepthInExtents) * extent * extent / rowPerThumbnail);
  // Rows wholly inside the band kept past the zone served in full, and
  // rows wholly past it, as the view stands now.
  const int served = static_cast<int>(1.5 * extent) + CYVListboxAsyncWork::kViewsAhead * extent;
  const auto inBand = [&](CYVFileItem* row) {
    const RECT rect = rectOf(row);
    return rect.top > served && rect.bottom <= served + kDepthInExtents * extent;
  };
  const auto pastBand = [&](CYVFileItem* row) { return rectOf(row).top > served + kDepthInExtents * extent + 1; };
  CYVListboxAsyncWork* work = Install();
  RunUntilQuiet(work);

  std::map<std::string, int> finals = FinalsPerRow();
  int kept = 0, cached = 0;
  for (CYVFileItem* row : rows_) {
    if (inBand(row)) {
      ++kept;
      EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kComplete) << PathOf(row);
      ASSERT_NE(row->GetThumbnail(), nullptr) << PathOf(row);
      EXPECT_EQ(row->GetThumbnail()->GetWidth(), 100) << PathOf(row) << ": ready to draw, unpainted";
      EXPECT_EQ(finals[PathOf(row)], 1) << PathOf(row);
    } else if (pastBand(row)) {
      ++cached;
      EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kMadeAhead) << PathOf(row);
      ASSERT_NE(row->GetThumbnail(), nullptr) << PathOf(row);
      EXPECT_LE(row->GetThumbnail()->GetWidth(), 16) << PathOf(row) << ": the cache holds it, the row a placeholder";
    }
  }
  ASSERT_GE(kept, 8);
  ASSERT_GE(cached, 8);

  // Two extents further on, the band reaches rows made into the cache.
  std::vector<CYVFileItem*> reached;
  for (int page = 0; page < kRows && rectOf(rows_.front()).top > -2 * extent; ++page)
    box_->GetView()->ScrollPageVertical(true);
  for (CYVFileItem* row : rows_)
    if (inBand(row) && row->GetThumbnailStateValue() == CYVFileItem::kMadeAhead) reached.push_back(row);
  ASSERT_GE(reached.size(), 5u) << "the scroll brought rows made into the cache into the band";
  work->KickWork(TRUE, TRUE);
  RunUntilQuiet(work);
  finals = FinalsPerRow();
  for (CYVFileItem* row : reached) {
    EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kComplete) << PathOf(row);
    EXPECT_EQ(row->GetThumbnail()->GetWidth(), 100) << PathOf(row) << ": taken back, unpainted";
    EXPECT_EQ(finals[PathOf(row)], 2) << PathOf(row) << ": made once, taken back once";
  }
  for (CYVFileItem* row : rows_)
    if (pastBand(row)) EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kMadeAhead) << PathOf(row);
}

// While the rest of the folder is being made, a scroll brings other rows
// into view: they take the list's own workers at once, before any row far
// from the view that was not yet begun, and their jobs queue ahead of the
// work ahead.
TEST_F(ListboxAsyncWorkTest, AfterAScrollTheRowsShownOvertakeTheWorkAhead) {
  constexpr int kRows = 200;
  Fill(kRows);
  std::vector<std::string> handedOut;
  auto* work = new BalancedWork(box_, &balance_, &keepArea_);
  ASSERT_TRUE(InstallItemAsyncWork(
      box_, work, [this] { return new CountedScratch(&freed_); },
      [&](CYVTessoItem* scratch, int kind, int offset) {
        return new NotingWorker(scratch, kind, offset, &handedOut);
      },
      true));
  // The view and the next views are served; the rows past them wait with
  // their quick thumbnails, as no cache would keep more.
  maker_.caches = false;
  RunUntilQuiet(work);
  // Now the rest of the folder is made ahead; its final thumbnails wait
  // inside their making and hold every worker kept for it.
  maker_.caches = true;
  maker_.Close(1);
  work->KickWork(TRUE, TRUE);
  ASSERT_EQ(work->GetIdleAheadCount(), 0) << "the rest of the folder took the workers kept for it";
  EXPECT_EQ(work->GetIdleCount(1), ItemAsyncWorkerCount(1)) << "the list's own stay free";
  const std::set<std::string> begun(handedOut.begin(), handedOut.end());
  // Each thread of the pool holds a job and finds its next one queued,
  // without a round through the GUI thread.
  CAsyncWorkingPool* pool = GetAsyncEnvironment()->GetPool();
  const int queuedAhead = ItemAsyncAheadWorkerCount() - pool->GetThreadCount();
  EXPECT_GT(queuedAhead, 0);
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return pool->GetQueuedCount() == queuedAhead; },
                                      std::chrono::seconds(20)));

  CRV_RVTLCViewItem* top = box_->GetFirstVisibleItem();
  for (int page = 0; page < kRows; ++page) {
    box_->GetView()->ScrollPageVertical(true);
    if (box_->GetFirstVisibleItem() == top) break;
    top = box_->GetFirstVisibleItem();
  }
  std::vector<CYVFileItem*> shown;
  for (CYVFileItem* row : rows_)
    if (OnScreen(row)) shown.push_back(row);
  ASSERT_FALSE(shown.empty());
  ASSERT_FALSE(OnScreen(rows_.front())) << "scrolled to the end";
  for (CYVFileItem* row : shown) ASSERT_EQ(begun.count(PathOf(row)), 0u) << "the view is new to the work";

  // The rows shown pass their second stage and get their final thumbnails
  // queued while every job ahead is still held.
  ASSERT_TRUE(lumira::test::WaitUntil(
      [&] {
        DrainSynchronizers(0, 0, false);
        Pump();
        work->KickWork(TRUE, TRUE);
        return std::all_of(shown.begin(), shown.end(), [&](CYVFileItem* row) {
          return std::find(handedOut.begin(), handedOut.end(), PathOf(row)) != handedOut.end();
        });
      },
      std::chrono::seconds(20)));
  EXPECT_EQ(work->GetIdleAheadCount(), 0);
  EXPECT_GE(pool->GetQueuedCount(), queuedAhead + static_cast<int>(shown.size()))
      << "the rows shown wait in the queue, where their priority puts them first";
  maker_.Open();
  RunUntilQuiet(work);

  const auto position = [&](CYVFileItem* row) {
    return std::find(handedOut.begin(), handedOut.end(), PathOf(row)) - handedOut.begin();
  };
  long lastShown = -1;
  for (CYVFileItem* row : shown) lastShown = std::max<long>(lastShown, position(row));
  ASSERT_LT(lastShown, static_cast<long>(handedOut.size()));
  int overtaken = 0;
  for (CYVFileItem* row : rows_) {
    if (!FarFromView(row) || begun.count(PathOf(row))) continue;
    const long made = position(row);
    ASSERT_LT(made, static_cast<long>(handedOut.size())) << PathOf(row) << ": the rest of the folder is made too";
    EXPECT_GT(made, lastShown) << PathOf(row) << " was handed out before a row shown";
    EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kMadeAhead) << PathOf(row);
    ++overtaken;
  }
  EXPECT_GT(overtaken, 0);
  for (CYVFileItem* row : shown) EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kComplete);
}

// In a long list of files without thumbnails to make ahead, a kick looks
// at a bounded share of the rows while jobs are out, the next kick goes on
// from there, and the kick that finds nothing else out walks to the end.
TEST_F(ListboxAsyncWorkTest, WorkAheadLooksAtABoundedShareOfALongListPerKick) {
  constexpr int kRows = 2 * CYVListboxAsyncWork::kAheadRowsPerKick + 100;
  std::map<const CYVTessoItem*, int>& offers = offers_;
  dir_ = std::filesystem::temp_directory_path() / ("lumira-asyncwork-" + std::to_string(::getpid()));
  for (int i = 0; i < kRows; ++i) {
    const std::string path = (dir_ / ("s" + std::to_string(i) + ".mp3")).string();
    auto* row = new CountingRow(browser_lists_test::MakeRecord(path, browser_lists_test::kAudioType), &offers);
    row->AddRef();  // the list's reference
    box_->AddItem(row);
    rows_.push_back(row);
  }
  CYVListboxAsyncWork* work = Install();
  maker_.Close();  // the quick jobs of the rows shown stay out
  work->KickWork(TRUE, TRUE);
  ASSERT_GT(Queued(), 0);
  const auto looked = [&] {
    int sum = 0;
    for (const auto& entry : offers) sum += entry.second;
    return sum;
  };
  EXPECT_EQ(looked(), CYVListboxAsyncWork::kAheadRowsPerKick);
  work->KickWork(TRUE, TRUE);
  EXPECT_EQ(looked(), 2 * CYVListboxAsyncWork::kAheadRowsPerKick);
  for (const auto& entry : offers) EXPECT_EQ(entry.second, 1) << "the second kick went on from the first";
  EXPECT_EQ(work->GetIdleAheadCount(), ItemAsyncAheadWorkerCount()) << "songs are not made ahead";

  maker_.Open();
  RunUntilQuiet(work);
  int reached = 0;
  for (CYVFileItem* row : rows_) reached += offers.count(row) != 0;
  EXPECT_GT(reached, 2 * CYVListboxAsyncWork::kAheadRowsPerKick) << "the walk came to the end";
}

// Past the views ahead, the quick thumbnails and the slow kind are offered
// to the rest of a long list in bounded shares while jobs are out, each
// kick going on from the last, so that a kick costs the same in a folder
// of any size; the kick that finds nothing else out walks to the end.
TEST_F(ListboxAsyncWorkTest, TheRestOfALongListIsWalkedInBoundedSharesPerKick) {
  constexpr int kFar = 3 * CYVListboxAsyncWork::kAheadRowsPerKick;
  std::map<const CYVTessoItem*, std::map<int, int>> offers;
  dir_ = std::filesystem::temp_directory_path() / ("lumira-asyncwork-" + std::to_string(::getpid()));
  // A photo at the top, whose quick job stays out; then rows that take no
  // work (fixed records), far more than the views ahead hold.
  std::vector<CYVFileItem*> far;
  for (int i = 0; i < 200 + kFar; ++i) {
    const bool photo = i == 0;
    const std::string path = (dir_ / ((photo ? "p" : "f") + std::to_string(i) + ".jpg")).string();
    CFileInfo* record = browser_lists_test::MakeRecord(path, kPictureType);
    if (!photo) record->m_stateB |= CFileInfo::B1_Fixed;
    auto* row = new KindCountingRow(record, &offers);
    row->AddRef();  // the list's reference
    box_->AddItem(row);
    rows_.push_back(row);
    if (i >= 200) far.push_back(row);
  }
  CYVListboxAsyncWork* work = Install();
  maker_.Close();  // the jobs handed out stay out
  const auto offeredFar = [&](int kind) {
    int sum = 0;
    for (CYVFileItem* row : far) {
      auto found = offers.find(row);
      if (found != offers.end() && found->second.count(kind)) sum += found->second.at(kind);
    }
    return sum;
  };
  work->KickWork(TRUE, TRUE);
  ASSERT_GT(Queued(), 0);
  for (int kind : {3, 0}) {
    EXPECT_LE(offeredFar(kind), CYVListboxAsyncWork::kAheadRowsPerKick) << "kind " << kind << ", first kick";
  }
  const int first = offeredFar(3);
  work->KickWork(TRUE, TRUE);
  EXPECT_GT(offeredFar(3), first) << "the second kick went on";
  EXPECT_LE(offeredFar(3), 2 * CYVListboxAsyncWork::kAheadRowsPerKick);
  for (CYVFileItem* row : far) {
    auto found = offers.find(row);
    if (found != offers.end() && found->second.count(3)) EXPECT_EQ(found->second.at(3), 1) << "no row twice";
  }

  maker_.Open();
  RunUntilQuiet(work);
  for (CYVFileItem* row : far) {
    ASSERT_TRUE(offers.count(row)) << "the walk came to the end";
    EXPECT_TRUE(offers.at(row).count(3));
    EXPECT_TRUE(offers.at(row).count(0));
  }
}

TEST_F(ListboxAsyncWorkTest, OverTheBudgetTheFarEndsShrinkToPlaceholders) {
  Fill(200);
  CYVListboxAsyncWork* work = Install();
  maker_.caches = false;  // so the rows past the next views hold their quick thumbnails
  RunUntilQuiet(work);
  const int full = rows_.front()->GetThumbnail()->GetWidth();
  ASSERT_GT(full, 16);

  balance_ = 500000;
  EXPECT_EQ(work->KickWork(TRUE, TRUE), 1) << "trimming ends when both ends lie in the keep zone";
  EXPECT_EQ(rows_.back()->GetThumbnail()->GetWidth(), 16) << "the far end gave its thumbnail back";
  EXPECT_EQ(rows_.back()->GetThumbnailStateValue(), CYVFileItem::kNothingDone);
  EXPECT_EQ(rows_.front()->GetThumbnail()->GetWidth(), full) << "the rows shown keep theirs";
  int kept = 0, shrunk = 0;
  for (CYVFileItem* row : rows_) {
    const bool small = row->GetThumbnail()->GetWidth() == 16;
    if (NearView(row)) {
      EXPECT_FALSE(small) << row->GetText() << " lies in the keep zone";
    }
    small ? ++shrunk : ++kept;
  }
  EXPECT_GT(shrunk, 0);
  EXPECT_GT(kept, 0);
}

TEST_F(ListboxAsyncWorkTest, DestroyingTheListWhileJobsRunFreesEveryWorkerOnce) {
  Fill(40);
  CYVListboxAsyncWork* work = Install();
  maker_.Close();
  work->KickWork(TRUE, TRUE);
  ASSERT_TRUE(maker_.WaitEntered(1));
  const int out = Queued();
  ASSERT_GT(out, 0);
  for (CYVFileItem* row : rows_) row->AddRef();  // the test watches the rows after the list has gone

  box_->DestroyWindow();
  EXPECT_EQ(box_->GetAsyncWork(), nullptr);
  EXPECT_EQ(freed_.load(), PoolSize() - out) << "idle workers go at once";

  maker_.Open();
  WaitForAsyncJobs(5000);
  ASSERT_TRUE(lumira::test::WaitUntil(
      [&] {
        DrainSynchronizers(0, 0, false);
        return freed_.load() == PoolSize();
      },
      std::chrono::seconds(20)));
  EXPECT_EQ(Queued(), 0) << "the jobs out delivered into their rows";
  EXPECT_EQ(Complete(), 0) << "nothing was handed out after the list went";
  for (CYVFileItem* row : rows_) row->Release();
}

TEST_F(ListboxAsyncWorkTest, ARefusedJobLeavesRowAndWorkerReadyForTheNextKick) {
  Fill(5);
  CYVListboxAsyncWork* work = Install();
  DestroyAsyncEnvironment();  // no worker threads: every job is refused
  EXPECT_EQ(work->KickWork(TRUE, TRUE), 0);
  EXPECT_EQ(work->GetIdleCount(), PoolSize());
  EXPECT_EQ(Queued(), 0);
  for (CYVFileItem* row : rows_) EXPECT_EQ(row->GetThumbnailStateValue(), CYVFileItem::kNothingDone);

  CreateAsyncEnvironment();
  RunUntilQuiet(work);
  EXPECT_EQ(Complete(), 5);
}

TEST_F(ListboxAsyncWorkTest, EveryKickIsTimedByTheCheckItemsMeter) {
  Fill(5);
  CYVListboxAsyncWork* work = Install();
  CAsynchPerformanceMeter& meter = GetCheckItemsMeter();
  EXPECT_EQ(meter.GetName(), "CheckItems");
  EXPECT_EQ(meter.GetGroup(), "Explorer");
  std::string report;
  meter.GetText(report);  // clears the used flag
  ASSERT_FALSE(meter.IsUsed());
  work->KickWork(FALSE, TRUE);
  EXPECT_TRUE(meter.IsUsed());
  EXPECT_EQ(meter.Stop(), -1.0f) << "the kick stopped its timing";
  RunUntilQuiet(work);
}

TEST_F(ListboxAsyncWorkTest, AFailedScratchRowLeavesTheListWithoutBackgroundWork) {
  auto* work = new CYVListboxAsyncWork(box_);
  int made = 0;
  EXPECT_FALSE(InstallItemAsyncWork(
      box_, work, [&]() -> CYVTessoItem* { return ++made < 5 ? new CountedScratch(&freed_) : nullptr; }));
  EXPECT_EQ(box_->GetAsyncWork(), nullptr);
  EXPECT_EQ(freed_.load(), 4);
}

}  // namespace
