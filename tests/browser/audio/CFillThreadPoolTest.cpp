// The fill pool hands one thread to each drive and priority, runs a thread's
// jobs in posting order, answers every job it cannot run at once, and ends
// with jobs still queued without losing or hanging any of them.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "browser/audio/CFillThread.h"
#include "browser/audio/CFillThreadIntern.h"
#include "browser/audio/CFillThreadPool.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"

namespace {

// Runs real fill threads against in-memory readers and buffers, so that what was posted can be
// compared with what was read. A FillMessage carries a job's reader, buffer and position, plus an
// optional event, outcome and request that answer its poster; a CFillThread handle posts it to the
// entry it acquired from the pool. TestReader logs each read with its thread and writes values
// computed from the position. Where order matters, a gate holds the jobs back until the test opens
// it, and Drain lets the thread catch up before the log is read.
constexpr DWORD kBound = 10000;  // only bounds a hang

// What the readers saw, in the order the fill threads asked them.
struct ReadLog {
  // A whole-file read has no position and is logged as -1.
  struct Read {
    int reader;
    int position;
    DWORD thread;
  };
  // Needed because with two entries both fill threads append to the same log.
  std::mutex mutex;
  std::vector<Read> reads;

  // Has to be called on the thread that does the read, since the current thread id is what ties
  // the read to a fill thread.
  void Add(int reader, int position) {
    std::lock_guard<std::mutex> lock(mutex);
    reads.push_back({reader, position, GetCurrentThreadId()});
  }
  std::vector<Read> Take() {
    std::lock_guard<std::mutex> lock(mutex);
    return reads;
  }
};

// An audio and video reader whose frames are their positions; a closed gate
// holds its reads back.
class TestReader : public IFillAudioSource, public IFillVideoSource {
 public:
  // The log is held by reference and the gate is not owned, so both must outlive each job that
  // names this reader.
  TestReader(int id, ReadLog& log, HANDLE gate = nullptr) : m_id(id), m_log(log), m_gate(gate) {}

  // Stores one DWORD per frame: position 40 with a count of 3 writes 40, 41, 42. The caller
  // provides room for count values.
  int ReadFrames(DWORD position, int count, void* target) override {
    Pass();
    m_log.Add(m_id, static_cast<int>(position));
    auto* frames = static_cast<DWORD*>(target);
    for (int i = 0; i < count; ++i) frames[i] = position + i;
    return count;
  }
  int ReadWholeFile(IFillAudioBuffer* buffer) override {
    Pass();
    m_log.Add(m_id, -1);
    // The first null address ends the loop, so the buffer's size decides the count: three frames
    // get 1000, 1001, 1002.
    for (int i = 0; void* frame = buffer->GetFrameAddress(i); ++i) *static_cast<DWORD*>(frame) = 1000 + i;
    return 1;
  }
  int ReadFrames(int first, int last, void* target, int targetSize) override {
    Pass();
    m_log.Add(m_id, first);
    auto* bytes = static_cast<BYTE*>(target);
    // Stops at the target's size or after the last frame, whichever comes first. From frame 7 with
    // 4 bytes it writes 7, 8, 9, 10.
    for (int i = 0; i < targetSize && first + i <= last; ++i) bytes[i] = static_cast<BYTE>(first + i);
    return last - first + 1;
  }

 private:
  void Pass() {
    // The gate has to be a manual-reset event; an auto-reset one would let a single read through
    // per SetEvent.
    if (m_gate) WaitForSingleObject(m_gate, INFINITE);
  }
  int m_id;
  ReadLog& m_log;
  HANDLE m_gate;
};

class TestBuffer : public IFillAudioBuffer {
 public:
  // The start value is one that no reader here writes, so an untouched frame differs from both a
  // cleared and a filled one.
  explicit TestBuffer(int frames) : m_frames(frames, 0xFFFFFFFFu) {}
  void ClearFrames(int first, int count) override {
    for (int i = first; i < first + count && i >= 0 && i < static_cast<int>(m_frames.size()); ++i) m_frames[i] = 0;
  }
  void ClearAll() override { m_frames.assign(m_frames.size(), 0); }
  void* GetFrameAddress(int frame) override {
    return frame >= 0 && frame < static_cast<int>(m_frames.size()) ? &m_frames[frame] : nullptr;
  }
  std::vector<DWORD> m_frames;
};

// Owns an event that starts unsignalled. By default one successful wait consumes the signal; pass
// TRUE where several waits must get through.
class Event {
 public:
  explicit Event(BOOL manual = FALSE) : m_handle(CreateEvent(nullptr, manual, FALSE, nullptr)) {}
  ~Event() { CloseHandle(m_handle); }
  // A copy would close the same handle a second time.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  HANDLE Get() const { return m_handle; }
  bool WaitSet(DWORD limit = kBound) const { return WaitForSingleObject(m_handle, limit) == WAIT_OBJECT_0; }

 private:
  HANDLE m_handle;
};

// Sets no event, outcome or request; a test adds the ones it wants to look at.
FillMessage AudioRead(IFillAudioSource* reader, TestBuffer* buffer, int position, int count = 1) {
  FillMessage message;
  message.kind = FillMessage::kReadAudioFrames;
  message.audio = reader;
  message.buffer = buffer;
  message.bufferFrame = 0;
  message.position = position;
  message.frameCount = count;
  return message;
}

// Posts a job with an event behind everything queued on `handle` and waits
// for it: the thread has then run all that came before.
bool Drain(CFillThread& handle) {
  // The job names no reader, so it runs without adding to the log. If Post refuses it, the wait is
  // skipped.
  Event done;
  FillMessage message;
  message.kind = FillMessage::kReadAudioFrames;
  message.doneEvent = done.Get();
  return handle.Post(message) && done.WaitSet();
}

TEST(CFillThreadPoolTest, ThreadsPerDriveAndPriority) {
  struct Case {
    const char* what;
    const char* pathA;
    int priorityA;
    const char* pathB;
    int priorityB;
    bool shared;
  };
  const Case cases[] = {
      {"two files on one drive, one priority", "C:\\music\\a.mp3", 1, "C:\\music\\b.mp3", 1, true},
      {"another drive", "C:\\music\\a.mp3", 1, "D:\\b.mp3", 1, false},
      {"the other priority", "C:\\music\\a.mp3", 1, "C:\\music\\b.mp3", 0, false},
      {"two UNC servers share one key", "\\\\one\\share\\a.mp3", 0, "\\\\two\\other\\b.mp3", 0, true},
      {"paths without a drive share one key", "a.mp3", 0, "b.mp3", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadLog log;
    Event gate(TRUE);
    TestReader readerA(1, log, gate.Get()), readerB(2, log, gate.Get());
    TestBuffer bufferA(4), bufferB(4);
    // Declared after the log, gate, readers and buffers, so it is destroyed before them: queued
    // jobs point at all of these.
    CFillThreadPool pool;
    CFillThread handleA(&pool), handleB(&pool);
    handleA.Acquire(GetFillDriveKey(c.pathA), c.priorityA);
    // The first handle still holds its entry here, so reuse of an idle entry cannot blur the
    // result.
    handleB.Acquire(GetFillDriveKey(c.pathB), c.priorityB);
    ASSERT_NE(handleA.GetEntry(), nullptr);
    ASSERT_NE(handleB.GetEntry(), nullptr);
    EXPECT_EQ(handleA.GetEntry() == handleB.GetEntry(), c.shared);
    EXPECT_EQ(pool.GetEntryCount(), c.shared ? 1 : 2);
    EXPECT_STREQ(GetThreadName(handleA.GetEntry()->GetThreadId()), c.priorityA ? "Hi prio fill" : "Lo prio fill");
    EXPECT_EQ(GetThreadPriority(handleB.GetEntry()->GetThreadHandle()),
              c.priorityB ? THREAD_PRIORITY_ABOVE_NORMAL : THREAD_PRIORITY_NORMAL);

    // Held back by the gate, the jobs queue up; their order is the posting order.
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(handleA.Post(AudioRead(&readerA, &bufferA, 10 + i)));
      EXPECT_TRUE(handleB.Post(AudioRead(&readerB, &bufferB, 20 + i)));
    }
    SetEvent(gate.Get());
    // With separate entries, draining one says nothing about the other, so both are waited for
    // before the log is read.
    ASSERT_TRUE(Drain(handleA));
    ASSERT_TRUE(Drain(handleB));
    const auto reads = log.Take();
    ASSERT_EQ(reads.size(), 6u);
    std::vector<int> order;
    std::vector<DWORD> threads;
    for (const auto& read : reads) {
      order.push_back(read.position);
      const CFillThreadIntern* entry = read.reader == 1 ? handleA.GetEntry() : handleB.GetEntry();
      EXPECT_EQ(read.thread, entry->GetThreadId());
    }
    if (c.shared) {
      EXPECT_EQ(order, (std::vector<int>{10, 20, 11, 21, 12, 22}));
    } else {
      // Two threads log in no fixed order to each other. Only the order within each handle is
      // compared, split at position 20.
      std::vector<int> a, b;
      for (int position : order) (position < 20 ? a : b).push_back(position);
      EXPECT_EQ(a, (std::vector<int>{10, 11, 12}));
      EXPECT_EQ(b, (std::vector<int>{20, 21, 22}));
      EXPECT_NE(handleA.GetEntry()->GetThreadId(), handleB.GetEntry()->GetThreadId());
    }
  }
}

TEST(CFillThreadPoolTest, AcquireKeepsAMatchingEntryAndSwitchesOtherwise) {
  CFillThreadPool pool;
  CFillThread handle(&pool);
  handle.Acquire(2, 1);
  CFillThreadIntern* first = handle.GetEntry();
  ASSERT_NE(first, nullptr);
  handle.Acquire(2, 1);
  EXPECT_EQ(handle.GetEntry(), first);
  // Acquiring twice must not count twice, or the single Release at the end would not bring the
  // count to 0.
  EXPECT_EQ(first->GetUseCount(), 1);

  // The held entry is let go before another is looked for, so the same idle
  // entry comes back, now serving the other priority.
  handle.Acquire(2, 0);
  EXPECT_EQ(handle.GetEntry(), first);
  EXPECT_EQ(first->GetPriority(), 0);
  EXPECT_EQ(pool.GetEntryCount(), 1);

  CFillThread other(&pool);
  // The first entry is in use by the other handle, so the pool has to add one.
  other.Acquire(3, 0);
  EXPECT_NE(other.GetEntry(), first);
  EXPECT_EQ(pool.GetEntryCount(), 2);
  handle.Release();
  EXPECT_EQ(handle.GetEntry(), nullptr);
  EXPECT_EQ(first->GetUseCount(), 0);
}

TEST(CFillThreadPoolTest, AReusedIdleEntryTakesTheRequestedPriorityAndName) {
  CFillThreadPool pool;
  CFillThread low(&pool);
  low.Acquire(2, 0);
  CFillThreadIntern* entry = low.GetEntry();
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->HasThread());
  EXPECT_STREQ(GetThreadName(entry->GetThreadId()), "Lo prio fill");
  EXPECT_EQ(GetThreadPriority(entry->GetThreadHandle()), THREAD_PRIORITY_NORMAL);
  low.Release();

  CFillThread high(&pool);
  // An idle entry is reused whatever drive it served: the one made for key 2 comes back with key
  // 5, its thread renamed and raised in priority.
  high.Acquire(5, 1);
  ASSERT_EQ(high.GetEntry(), entry);
  EXPECT_EQ(entry->GetPriority(), 1);
  EXPECT_EQ(entry->GetDriveKey(), 5);
  EXPECT_STREQ(GetThreadName(entry->GetThreadId()), "Hi prio fill");
  EXPECT_EQ(GetThreadPriority(entry->GetThreadHandle()), THREAD_PRIORITY_ABOVE_NORMAL);
  EXPECT_TRUE(Drain(high));
}

TEST(CFillThreadPoolTest, EachKindOfJob) {
  ReadLog log;
  TestReader reader(1, log);
  CFillThreadPool pool;
  CFillThread handle(&pool);
  handle.Acquire(2, 1);

  struct Case {
    const char* what;
    FillMessage message;
    LONG outcome;
  };
  TestBuffer frames(8), file(3);
  BYTE video[4] = {};
  FillMessage partial = AudioRead(&reader, &frames, 40, 3);
  // The values 40, 41, 42 land at indices 2 to 4; the five other frames keep their start value.
  partial.bufferFrame = 2;
  FillMessage whole;
  whole.kind = FillMessage::kReadAudioFile;
  whole.audio = &reader;
  whole.buffer = &file;
  FillMessage frameRead;
  frameRead.kind = FillMessage::kReadVideoFrames;
  frameRead.video = &reader;
  frameRead.firstFrame = 7;
  frameRead.frameCount = 10;
  frameRead.target = video;
  frameRead.targetSize = sizeof video;
  FillMessage noSource = AudioRead(nullptr, &frames, 0, 8);
  FillMessage unknown;
  unknown.kind = 7;
  // A reader is set, so the job is turned down for its kind and not for a missing reader.
  unknown.audio = &reader;
  Case cases[] = {
      {"audio frames into the middle of the buffer", partial, FillMessage::kOutcomeRun},
      {"a whole audio file", whole, FillMessage::kOutcomeRun},
      {"video frames bounded by the target's size", frameRead, FillMessage::kOutcomeRun},
      {"audio frames without a reader", noSource, FillMessage::kOutcomeRun},
      {"an unknown kind is answered, not run", unknown, FillMessage::kOutcomeNotRun},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Event done;
    FillReadRequest request;
    LONG outcome = 0;
    c.message.doneEvent = done.Get();
    c.message.outcome = &outcome;
    c.message.request = &request;
    handle.Post(c.message);
    // Outcome and request are read right after this wait, so they have to be written before the
    // event is set.
    ASSERT_TRUE(done.WaitSet());
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(request.GetState(),
              c.outcome == FillMessage::kOutcomeRun ? FillReadRequest::kDone : FillReadRequest::kFailed);
  }
  constexpr DWORD kUntouched = 0xFFFFFFFFu;
  // Without a reader the buffer is left as it was.
  EXPECT_EQ(frames.m_frames,
            (std::vector<DWORD>{kUntouched, kUntouched, 40, 41, 42, kUntouched, kUntouched, kUntouched}));
  EXPECT_EQ(file.m_frames, (std::vector<DWORD>{1000, 1001, 1002}));
  EXPECT_EQ(std::vector<BYTE>(video, video + 4), (std::vector<BYTE>{7, 8, 9, 10}));
  // Five jobs but three reads: the one without a reader and the unknown kind never reach
  // TestReader.
  EXPECT_EQ(log.Take().size(), 3u);
}

TEST(CFillThreadPoolTest, APosterOfAJobThatCannotRunIsAnsweredAtOnce) {
  CFillThreadPool pool;
  struct Case {
    const char* what;
    bool acquire;
    int32_t kind;
  };
  const Case cases[] = {
      {"a handle that holds no entry", false, FillMessage::kReadAudioFile},
      {"a stop message from a reader", true, FillMessage::kStop},
      {"the other stop message", true, FillMessage::kStopAlso},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFillThread handle(&pool);
    if (c.acquire) handle.Acquire(2, 0);
    Event done;
    FillReadRequest request;
    LONG outcome = 0;
    FillMessage message;
    message.kind = c.kind;
    message.doneEvent = done.Get();
    message.request = &request;
    message.outcome = &outcome;
    // A synchronous reader posts and waits without a time-out.
    std::thread poster([&] {
      // The result of Post is ignored, because the event alone must be enough to free a waiting
      // poster.
      handle.Post(message);
      WaitForSingleObject(done.Get(), INFINITE);
    });
    Event returned(TRUE);
    // std::thread has no join with a time limit, so a second thread joins the poster and turns its
    // end into an event.
    std::thread watcher([&] {
      poster.join();
      SetEvent(returned.Get());
    });
    const bool inTime = returned.WaitSet(1000);
    if (!inTime) SetEvent(done.Get());  // let the test end instead of hanging
    watcher.join();
    EXPECT_TRUE(inTime);
    EXPECT_EQ(outcome, FillMessage::kOutcomeNotRun);
    EXPECT_EQ(request.GetState(), FillReadRequest::kFailed);
    // A refused stop leaves the thread serving the others.
    if (c.acquire) {
      EXPECT_TRUE(Drain(handle));
    }
  }
}

TEST(CFillThreadPoolTest, EndingThePoolRunsTheQueuedJobsBeforeTheQueueGoes) {
  constexpr int kJobs = 300;  // more than the queue's first capacity
  ReadLog log;
  Event gate(TRUE);
  TestReader reader(1, log, gate.Get());
  // Both vectors get their full size before the first Post and are not resized, because each
  // message points at an element.
  std::vector<TestBuffer> buffers(kJobs, TestBuffer(1));
  std::vector<LONG> outcomes(kJobs, 0);
  auto pool = std::make_unique<CFillThreadPool>();
  {
    // The handle goes at the end of this block, before the pool it refers to, while its jobs stay
    // queued.
    CFillThread handle(pool.get());
    handle.Acquire(2, 1);
    ASSERT_EQ(handle.GetEntry()->GetCapacity(), CFillThreadIntern::kInitialCapacity);
    for (int i = 0; i < kJobs; ++i) {
      FillMessage message = AudioRead(&reader, &buffers[i], i);
      message.outcome = &outcomes[i];
      ASSERT_TRUE(handle.Post(message));
    }
  }
  // The pool ends while the first job still waits at the gate.
  std::thread ender([&] { pool.reset(); });
  // Ending the pool waits for the queued jobs, so it runs on its own thread; done here, it would
  // block before the gate opens.
  SetEvent(gate.Get());
  ender.join();

  const auto reads = log.Take();
  ASSERT_EQ(reads.size(), static_cast<size_t>(kJobs));
  for (int i = 0; i < kJobs; ++i) {
    EXPECT_EQ(reads[i].position, i);
    EXPECT_EQ(outcomes[i], FillMessage::kOutcomeRun);
    EXPECT_EQ(buffers[i].m_frames[0], static_cast<DWORD>(i));
  }
}

}  // namespace
