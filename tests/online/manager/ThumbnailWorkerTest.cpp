// The preview thread's queue: the shown album's jobs go first, a job is
// queued once, jobs of an older generation are dropped unworked, and every
// finished job is reported with the jobs left and the percentage.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "online/manager/CWLBThumbnailWorker.h"

namespace {

// Holds the thread in its first job until the test has queued the rest.
// A job the thread has taken from the queue is not yet at work: until its
// work begins, a cancel still drops it, so the test waits for the entry.
class Gate {
 public:
  void Open() {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = true;
    wake_.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> hold(lock_);
    entered_ = true;
    wake_.notify_all();
    wake_.wait(hold, [this] { return open_; });
  }
  void WaitEntered() {
    std::unique_lock<std::mutex> hold(lock_);
    wake_.wait(hold, [this] { return entered_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable wake_;
  bool entered_ = false;
  bool open_ = false;
};

struct Record {
  std::mutex lock;
  std::condition_variable wake;
  std::vector<int32_t> worked;
  std::vector<uint32_t> values;
  std::vector<std::string> previews;
  // A report that never comes fails the test instead of holding it.
  void WaitFor(size_t reports) {
    std::unique_lock<std::mutex> hold(lock);
    ASSERT_TRUE(wake.wait_for(hold, std::chrono::seconds(60), [&] { return values.size() >= reports; }))
        << values.size() << " of " << reports << " jobs reported";
  }
};

TEST(WLBThumbnailWorker, ShownAlbumFirstOnceAndCurrentOnly) {
  Gate gate;
  Record record;
  CWLBThumbnailWorker worker(
      [&](const CThumbnailJob& job, std::string& preview) {
        if (job.mediaId == 1) gate.Wait();
        std::lock_guard<std::mutex> hold(record.lock);
        record.worked.push_back(job.mediaId);
        if (!job.IsPreviewJob()) return false;
        preview = job.targetFolder + "p" + std::to_string(job.mediaId);
        return true;
      },
      [&](uint32_t value, std::unique_ptr<CThumbnailJob> done) {
        std::lock_guard<std::mutex> hold(record.lock);
        record.values.push_back(value);
        record.previews.push_back(done ? done->targetFolder : "");
        record.wake.notify_all();
      });
  const int generation = worker.Generation();
  worker.QueueJob({"/c/", 1, 10, 1, generation});
  // Album 10's first job holds the thread; what follows waits in the queue.
  gate.WaitEntered();
  worker.QueueJob({"/c/", 1, 10, 2, generation});
  worker.QueueJob({"/c/", 1, 10, 2, generation});  // the same again
  worker.QueueJob({"/c/", 1, 20, 3, generation});
  worker.QueueJob({"", -1, 20, 4, generation});     // details only
  EXPECT_EQ(worker.Queued(), 3u);
  worker.SetPriorityAlbum(20);
  gate.Open();
  record.WaitFor(4);

  std::lock_guard<std::mutex> hold(record.lock);
  EXPECT_EQ(record.worked, (std::vector<int32_t>{1, 3, 4, 2}));
  EXPECT_EQ(record.previews, (std::vector<std::string>{"/c/p1", "/c/p3", "", "/c/p2"}));
  // Jobs left in the high word, percent done in the low one.
  EXPECT_EQ(record.values.back(), 100u);
  EXPECT_EQ(record.values[1] >> 16, 2u);
}

TEST(WLBThumbnailWorker, CancelledJobsAreDroppedUnworked) {
  Gate gate;
  Record record;
  CWLBThumbnailWorker worker(
      [&](const CThumbnailJob& job, std::string&) {
        if (job.mediaId == 1) gate.Wait();
        std::lock_guard<std::mutex> hold(record.lock);
        record.worked.push_back(job.mediaId);
        return false;
      },
      [&](uint32_t value, std::unique_ptr<CThumbnailJob> done) {
        std::lock_guard<std::mutex> hold(record.lock);
        record.values.push_back(value);
        EXPECT_EQ(done, nullptr);
        record.wake.notify_all();
      });
  const int old = worker.Generation();
  worker.QueueJob({"/c/", 1, 10, 1, old});
  gate.WaitEntered();
  worker.QueueJob({"/c/", 1, 10, 2, old});
  worker.CancelJobs();
  EXPECT_EQ(worker.Queued(), 0u);
  EXPECT_FALSE(worker.IsCurrent({"/c/", 1, 10, 2, old}));
  worker.QueueJob({"/c/", 1, 10, 2, old});          // queued late, still old
  worker.QueueJob({"/c/", 1, 30, 5, worker.Generation()});
  gate.Open();
  record.WaitFor(2);
  std::lock_guard<std::mutex> hold(record.lock);
  EXPECT_EQ(record.worked, (std::vector<int32_t>{1, 5}));
}

}  // namespace
