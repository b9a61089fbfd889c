/*
 * Runs queued fill jobs one after another on a thread of its own. PostJob puts a copy of the job
 * in the queue; RunJobs takes it out and calls the function for its kind, which ends in Finish to
 * tell the poster. Jobs that are refused or of unknown kind go to FailFillJob instead, so their
 * posters get an answer too. m_postLock orders posting against stopping.
 */
#include "browser/audio/CFillThreadIntern.h"

#include "foundation/threads/CRVTessoThread.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"

namespace {

struct StartBlock {
  HANDLE started;
  CFillThreadIntern* entry;
  int priority;
};

// Zero is low and any other value high, so 1 and 2 run at the same thread priority and under the
// same name.
int ThreadPriorityFor(int priority) { return priority ? THREAD_PRIORITY_ABOVE_NORMAL : THREAD_PRIORITY_NORMAL; }
const char* ThreadNameFor(int priority) {
  return priority ? CFillThreadIntern::kHighName : CFillThreadIntern::kLowName;
}

bool IsStopKind(int32_t kind) { return kind == FillMessage::kStop || kind == FillMessage::kStopAlso; }

// The event comes last: once it is set, the poster may read the state and outcome or free what the
// message points to, so nothing behind those pointers is touched afterwards.
void Finish(const FillMessage& message) {
  if (message.request) message.request->SetState(FillReadRequest::kDone);
  if (message.outcome) *message.outcome = FillMessage::kOutcomeRun;
  if (message.doneEvent) SetEvent(message.doneEvent);
}

// The reads' own results are not reported: the poster looks at its buffer.
void ReadAudioFrames(const FillMessage& message) {
  if (message.request) message.request->SetState(FillReadRequest::kReading);
  if (message.audio && message.buffer && message.frameCount > 0) {
    // Cleared first, so frames that a short or failed read leaves unwritten do not keep old data.
    message.buffer->ClearFrames(message.bufferFrame, message.frameCount);
    if (void* target = message.buffer->GetFrameAddress(message.bufferFrame))
      message.audio->ReadFrames(static_cast<DWORD>(message.position), message.frameCount, target);
  }
  Finish(message);
}

void ReadAudioFile(const FillMessage& message) {
  if (message.buffer) {
    message.buffer->ClearAll();
    if (message.audio) message.audio->ReadWholeFile(message.buffer);
  }
  Finish(message);
}

void ReadVideoFrames(const FillMessage& message) {
  // The source takes the last frame, not a count: first frame 10 with 5 frames asks for 10 to 14.
  if (message.video && message.target && message.frameCount > 0)
    message.video->ReadFrames(message.firstFrame, message.firstFrame + message.frameCount - 1, message.target,
                              message.targetSize);
  Finish(message);
}

}  // namespace

CFillThreadIntern::CFillThreadIntern(int priority)
    : CMsgQueue(kInitialCapacity, sizeof(FillMessage)), m_priority(priority) {
  // The thread is started in the body, when the queue and all members have their initial values.
  // The wait keeps the event handle open until the thread has signalled it. If the event or the
  // thread cannot be made, m_thread stays null and PostJob refuses each job.
  HANDLE started = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  if (!started) return;
  auto block = std::make_unique<StartBlock>(StartBlock{started, this, priority});
  m_thread.reset(BeginTessoThread(&CFillThreadIntern::ThreadProc, block.get(), ThreadNameFor(priority)));
  if (m_thread) {
    block.release();  // the thread frees it
    WaitForSingleObject(started, INFINITE);
  }
  CloseHandle(started);
}

CFillThreadIntern::~CFillThreadIntern() { Stop(); }

UINT CFillThreadIntern::ThreadProc(LPVOID parameter) {
  std::unique_ptr<StartBlock> block(static_cast<StartBlock*>(parameter));
  SetThreadPriority(GetCurrentThread(), ThreadPriorityFor(block->priority));
  CFillThreadIntern* entry = block->entry;
  SetEvent(block->started);
  block.reset();
  entry->RunJobs();
  return 1;
}

void CFillThreadIntern::RunJobs() {
  FillMessage message;
  while (Get(&message)) {
    switch (message.kind) {
      case FillMessage::kReadAudioFrames:
        ReadAudioFrames(message);
        break;
      case FillMessage::kReadAudioFile:
        ReadAudioFile(message);
        break;
      case FillMessage::kReadVideoFrames:
        ReadVideoFrames(message);
        break;
      case FillMessage::kStop:
      case FillMessage::kStopAlso:
        return;
      default:
        // Nothing to do, but a poster may wait for it.
        FailFillJob(message);
        break;
    }
  }
}

// Every job accepted before the stop runs; nothing is accepted after it, so
// the queue is empty once the thread has been joined.
void CFillThreadIntern::Stop() {
  {
    // PostJob holds this lock across its check and Put, so a job is either queued ahead of the
    // stop message or refused. The lock is let go before the join, so late posters are refused
    // without waiting for the queue to drain.
    std::lock_guard<std::mutex> lock(m_postLock);
    m_stopping = true;
  }
  if (!m_thread) return;
  FillMessage stop;
  stop.kind = FillMessage::kStop;
  Put(&stop);
  WaitForSingleObject(m_thread->m_hThread, INFINITE);
  m_thread.reset();
}

BOOL CFillThreadIntern::Matches(int driveKey, int priority) const {
  // Exact priorities are compared, unlike in ThreadPriorityFor: a busy entry of priority 1 does
  // not serve 2.
  return m_useCount == 0 || (priority == m_priority && driveKey == m_driveKey);
}

void CFillThreadIntern::AddUse(int driveKey) {
  m_driveKey = driveKey;
  ++m_useCount;
}

void CFillThreadIntern::DropUse() {
  if (m_useCount > 0) --m_useCount;
}

void CFillThreadIntern::TakePriority(int priority) {
  const bool wasHigh = m_priority != 0;
  m_priority = priority;
  // Going from 1 to 2 changes only m_priority, as both count as high.
  if (!m_thread || wasHigh == (priority != 0)) return;
  SetThreadPriority(m_thread->m_hThread, ThreadPriorityFor(priority));
  SetThreadName(m_thread->m_nThreadID, ThreadNameFor(priority));
}

// A stop message from a reader would end a thread that other readers' jobs
// still wait on; only the pool's end stops a thread.
BOOL CFillThreadIntern::PostJob(const FillMessage& message) {
  if (!IsStopKind(message.kind)) {
    std::lock_guard<std::mutex> lock(m_postLock);
    if (!m_stopping && m_thread && Put(&message)) return TRUE;
  }
  FailFillJob(message);
  return FALSE;
}

DWORD CFillThreadIntern::GetThreadId() const { return m_thread ? m_thread->m_nThreadID : 0; }

HANDLE CFillThreadIntern::GetThreadHandle() const { return m_thread ? m_thread->m_hThread : nullptr; }
