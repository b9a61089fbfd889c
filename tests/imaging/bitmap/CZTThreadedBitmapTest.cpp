// Threaded loading: the cached preview at once and the full picture from
// the image-load job thread, or the whole picture at once without a
// preview; the job thread keeps one waiting job per picture.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "imaging/bitmap/CThreadManager.h"
#include "imaging/bitmap/CZTBitmapAllocFunc.h"
#include "imaging/bitmap/CZTBitmapAllocator.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Kernel.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

namespace {

using lumira::test::TempDir;

// A job that counts its runs and, when given an event, waits for it first.
class CountingJob : public IZTThreadAction {
 public:
  CountingJob(const void* key, std::atomic<int>& runs, HANDLE gate = nullptr) : key_(key), runs_(runs), gate_(gate) {}
  void Run() override {
    if (gate_) {
      started = true;
      WaitForSingleObject(gate_, INFINITE);
    }
    ++runs_;
  }
  const void* GetKey() override { return key_; }
  void Cancel(int) override {}
  std::atomic<bool> started{false};

 private:
  const void* key_;
  std::atomic<int>& runs_;
  HANDLE gate_;
};

TEST(ImageLoadJobs, TwoQuickLoadsOfOnePictureLeaveOneQueuedJob) {
  CThreadManager jobs;
  HANDLE gate = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> blockerRuns{0}, firstRuns{0}, secondRuns{0};
  int picture = 0, other = 0;
  auto* blocker = new CountingJob(&other, blockerRuns, gate);
  blocker->AddRef();
  ASSERT_TRUE(jobs.Submit(blocker));
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return blocker->started.load(); }));
  ASSERT_TRUE(jobs.Submit(new CountingJob(&picture, firstRuns)));
  ASSERT_TRUE(jobs.Submit(new CountingJob(&picture, secondRuns)));
  EXPECT_EQ(jobs.GetQueuedCount(), 1u);
  SetEvent(gate);
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return secondRuns == 1; }));
  EXPECT_EQ(firstRuns, 0) << "the replaced job ran";
  EXPECT_EQ(blockerRuns, 1);
  blocker->Release();
  CloseHandle(gate);
}

TEST(ImageLoadJobs, ShuttingDownEndsAfterTheRunningJobAndDropsTheQueuedOnes) {
  std::atomic<int> runs{0}, queuedRuns{0};
  HANDLE gate = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  int a = 0, b = 0;
  auto* running = new CountingJob(&a, runs, gate);
  running->AddRef();
  auto* queued = new CountingJob(&b, queuedRuns);
  queued->AddRef();
  {
    CThreadManager jobs;
    ASSERT_TRUE(jobs.Submit(running));
    ASSERT_TRUE(lumira::test::WaitUntil([&] { return running->started.load(); }));
    ASSERT_TRUE(jobs.Submit(queued));
    std::thread opener([gate] {
      Sleep(50);
      SetEvent(gate);
    });
    opener.detach();
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queuedRuns, 0) << "a queued job ran at shutdown";
  // The manager let go of both: only the test's own references are left.
  EXPECT_EQ(queued->Release(), 0);
  EXPECT_EQ(running->Release(), 0);
  CloseHandle(gate);
}

// A 20 × 10 preview, as the thumbnail cache would hand it out.
IPackedBitmapAbstraction* TinyPreview(const char*) {
  auto* func = new CZTBitmapAllocFunc;
  func->AddRef();
  CZTBitmapAllocator allocator(func);
  allocator.AddRef();
  func->Release();
  IBitmapAbstraction* made = nullptr;
  const SIZE size{20, 10};
  allocator.Allocate(&made, &size);
  return dynamic_cast<IPackedBitmapAbstraction*>(made);
}

class ThreadedBitmap : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(imaging_test::WriteJpeg(Photo(), 200, 100)); }
  void TearDown() override {
    CZTThreadedBitmap::SetPreviewSource(nullptr);
    DestroyThreadManager();
  }
  std::string Photo() const { return platform::ToDrivePath(dir_.file("p.jpg")); }
  static CBitmapInfo View() {
    CBitmapInfo record;
    record.view.applyEdits = 1;
    return record;
  }
  TempDir dir_;
};

TEST_F(ThreadedBitmap, APictureWithoutACachedPreviewLoadsAtOnce) {
  CZTThreadedBitmap::SetPreviewSource([](const char*) -> IPackedBitmapAbstraction* { return nullptr; });
  auto* image = new CZTThreadedBitmap;
  image->AddRef();
  CBitmapInfo record = View();
  EXPECT_EQ(image->LoadWithInfo(Photo().c_str(), &record), 1);
  EXPECT_TRUE(image->IsFullPicturePresent());
  EXPECT_EQ(GetThreadManager()->GetQueuedCount(), 0u);
  const BITMAPINFOHEADER* dib = image->Render(&record);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->biWidth, 200);
  image->Release();
}

TEST_F(ThreadedBitmap, ThePreviewShowsFirstAndTheFullPictureReplacesIt) {
  CZTThreadedBitmap::SetPreviewSource(TinyPreview);
  auto* image = new CZTThreadedBitmap;
  image->AddRef();
  CBitmapInfo record = View();
  ASSERT_EQ(image->LoadWithInfo(Photo().c_str(), &record), 1);
  EXPECT_EQ(record.view.pictureWidth, 20) << "the record does not describe the preview";
  // Either still the preview, or already the full picture.
  const BITMAPINFOHEADER* first = image->Render(&record);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->biWidth == 20 || first->biWidth == 200);
  // A load waits for the job, whose picture is then shown.
  EXPECT_EQ(image->Load(Photo().c_str()), 1);
  EXPECT_TRUE(image->IsFullPicturePresent());
  EXPECT_EQ(image->Render(&record)->biWidth, 200);
  image->Release();
}

TEST_F(ThreadedBitmap, ALoadWhoseJobWasSkippedReturnsInsteadOfWaitingForever) {
  CZTThreadedBitmap::SetPreviewSource(TinyPreview);
  auto* image = new CZTThreadedBitmap;
  image->AddRef();
  // Cancelled first, as the picture queue does when it drops an image: the
  // job is queued and then skipped, so it never signals its load.
  image->CancelLoads();
  CBitmapInfo record = View();
  ASSERT_EQ(image->LoadWithInfo(Photo().c_str(), &record), 1);
  std::atomic<bool> returned{false};
  std::atomic<int> result{-1};
  std::thread loader([&] {
    result = image->Load(Photo().c_str());
    returned = true;
  });
  const bool ended = lumira::test::WaitUntil([&] { return returned.load(); }, std::chrono::seconds(5));
  EXPECT_TRUE(ended) << "Load waits for a job that will never run";
  if (!ended) {
    // Left blocked; the process ends with the test run.
    loader.detach();
    return;
  }
  loader.join();
  EXPECT_EQ(result, 0) << "no picture was loaded";
  EXPECT_FALSE(image->IsFullPicturePresent());
  image->Release();
}

}  // namespace
