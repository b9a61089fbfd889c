#pragma once
// The jobs a fill thread carries out and what they read through. The audio
// and video readers live above the browser: they implement these interfaces
// and hand themselves in with each job.

#include <cstdint>
#include <mutex>

#include "platform/base/WinTypes.h"

// The target of an audio read: a buffer of frames that belongs to the poster.
class IFillAudioBuffer {
 public:
  virtual ~IFillAudioBuffer() = default;
  virtual void ClearFrames(int first, int count) = 0;
  virtual void ClearAll() = 0;
  // Null when `frame` lies outside the buffer.
  virtual void* GetFrameAddress(int frame) = 0;
};

class IFillAudioSource {
 public:
  virtual ~IFillAudioSource() = default;
  // Frames read, or -1 on a read error.
  virtual int ReadFrames(DWORD position, int count, void* target) = 0;
  virtual int ReadWholeFile(IFillAudioBuffer* buffer) = 0;
};

class IFillVideoSource {
 public:
  virtual ~IFillVideoSource() = default;
  virtual int ReadFrames(int first, int last, void* target, int targetSize) = 0;
};

// The poster's record of an asynchronous audio read; its state is written
// only under its mutex.
struct FillReadRequest {
  static constexpr LONG kReading = 2, kDone = 3;
  // The job was never run (no fill thread, or the pool was ending): the
  // frames were not read.
  static constexpr LONG kFailed = 4;

  std::mutex mutex;
  LONG state = 0;

  void SetState(LONG value) {
    std::lock_guard<std::mutex> lock(mutex);
    state = value;
  }
  LONG GetState() {
    std::lock_guard<std::mutex> lock(mutex);
    return state;
  }
};

// One job, copied into the queue by value.
struct FillMessage {
  static constexpr int32_t kReadAudioFrames = 0, kReadAudioFile = 1, kReadVideoFrames = 2, kStop = 3, kStopAlso = 18;
  // Written to `outcome` before the done event is set.
  static constexpr LONG kOutcomeRun = 1, kOutcomeNotRun = -1;

  int32_t kind = kReadAudioFrames;
  IFillAudioSource* audio = nullptr;  // kinds 0 and 1
  IFillVideoSource* video = nullptr;  // kind 2
  FillReadRequest* request = nullptr;
  HANDLE doneEvent = nullptr;
  LONG* outcome = nullptr;
  // Kinds 0 and 1.
  IFillAudioBuffer* buffer = nullptr;
  int32_t bufferFrame = 0;
  int64_t position = 0;
  int32_t frameCount = 0;
  // Kind 2.
  int32_t firstFrame = 0;
  void* target = nullptr;
  int32_t targetSize = 0;
};

// Tells the poster of a job that will never run: a failed request state, the
// outcome and the done event, so that nobody waits for it forever.
void FailFillJob(const FillMessage& message);
// The drive key of a reader's file: 0 to 25 for the drive letters, 100 for
// every UNC path, -1 for paths without a drive.
int GetFillDriveKey(const char* path);
