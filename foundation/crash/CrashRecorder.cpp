/*
 * Keeps a ring of recent exceptions, filled by a vectored handler and searched when a crash report
 * needs the stack of a fault. Installing, removing, recording and searching share one Recorder and
 * its lock. The two that run during a fault give up when the lock stays busy, so an exception can
 * go unrecorded or a search find nothing.
 */
#include "foundation/crash/CrashRecorder.h"

#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Faults are recorded from inside the fault handler: a thread that faulted
// while holding the lock must not wait for itself.
std::unique_lock<std::mutex> LockBriefly(std::mutex& mutex) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::unique_lock<std::mutex> lock(mutex, std::try_to_lock);
    if (lock) return lock;
    std::this_thread::yield();
  }
  // An empty lock tells the caller to do without the ring.
  return {};
}

struct Recorder {
  std::mutex lock;
  TExceptionRecordCopy records[kExceptionRecordCount];
  int next = 0;
  // Stays -1 until the first exception is recorded, which the search takes as an empty ring.
  int last = -1;
  PVOID handle = nullptr;
};

Recorder& TheRecorder() {
  // Never destroyed: faults may be recorded while statics are torn down.
  static Recorder* recorder = new Recorder;
  return *recorder;
}

}  // namespace

void InstallExceptionRecorder() {
  Recorder& recorder = TheRecorder();
  std::lock_guard<std::mutex> lock(recorder.lock);
  // The stored handle keeps a second install from registering the handler twice.
  if (!recorder.handle) recorder.handle = AddVectoredExceptionHandler(1, RecordException);
}

void RemoveExceptionRecorder() {
  Recorder& recorder = TheRecorder();
  std::lock_guard<std::mutex> lock(recorder.lock);
  if (recorder.handle) RemoveVectoredExceptionHandler(recorder.handle);
  recorder.handle = nullptr;
}

LONG RecordException(EXCEPTION_POINTERS* pointers) {
  if (!pointers || !pointers->ExceptionRecord) return EXCEPTION_CONTINUE_SEARCH;
  Recorder& recorder = TheRecorder();
  auto lock = LockBriefly(recorder.lock);
  if (!lock) return EXCEPTION_CONTINUE_SEARCH;
  const int index = recorder.next;
  recorder.next = index + 1 == kExceptionRecordCount ? 0 : index + 1;
  recorder.last = index;
  TExceptionRecordCopy& copy = recorder.records[index];
  // Slots are reused, and the report stops at the first zero frame: without clearing, a short
  // stack would run on into an older one.
  std::memset(copy.stack, 0, sizeof copy.stack);
  platform::CaptureCallStack(pointers->ContextRecord, copy.stack, 24);
  copy.record = *pointers->ExceptionRecord;
  if (pointers->ContextRecord) {
    copy.context = *pointers->ContextRecord;
  } else {
    std::memset(&copy.context, 0, sizeof copy.context);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

bool FindExceptionRecord(const EXCEPTION_POINTERS* pointers, TExceptionRecordCopy& copy) {
  if (!pointers || !pointers->ExceptionRecord) return false;
  Recorder& recorder = TheRecorder();
  auto lock = LockBriefly(recorder.lock);
  if (!lock || recorder.last < 0) return false;
  // Newest first, so that a repeated fault at one address shows its own stack.
  for (int n = 0; n < kExceptionRecordCount; ++n) {
    // Steps back around the ring: with last 2 and n 5, 2 - 5 + 63 gives slot 60.
    const int index = (recorder.last - n + kExceptionRecordCount) % kExceptionRecordCount;
    if (recorder.records[index].record.ExceptionAddress == pointers->ExceptionRecord->ExceptionAddress &&
        recorder.records[index].record.ExceptionCode != 0) {
      copy = recorder.records[index];
      return true;
    }
  }
  return false;
}
