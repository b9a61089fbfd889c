#pragma once
// One half of a streaming voice: 16-bit stereo frames of a stretch of the
// file, and the ring of read requests that fill it on the reader's fill
// thread, block by block. All positions are frames.

#include <memory>
#include <mutex>

#include "audio/buffer/CAudioBuffer.h"
#include "browser/audio/FillMessage.h"
#include "platform/base/WinTypes.h"

class CAudioStreamReader;

// States of a request slot: free or retired, queued, being read, read. A
// slot whose job could never run counts as read (its frames stay silent).
struct FlipReadRequest {
  static constexpr LONG kFree = 0, kQueued = 1;
  FillReadRequest slot;
  DWORD offset = 0;
  DWORD length = 0;
  DWORD filePosition = 0;
};

class CFlipBuffer : public IFillAudioBuffer {
 public:
  CFlipBuffer() = default;
  ~CFlipBuffer() override;
  CFlipBuffer(const CFlipBuffer&) = delete;
  CFlipBuffer& operator=(const CFlipBuffer&) = delete;

  BOOL Create(DWORD frames);
  void Destroy();
  // A ring of buffer frames / block slots; the usable frames become whole
  // blocks. The caller makes sure no request is outstanding.
  BOOL InitRequests(DWORD block);
  void FreeRequests();
  BOOL QueueRead(DWORD offset, DWORD length, LONGLONG filePosition, CAudioStreamReader* reader);
  // Retires the finished requests from the oldest on; the pending count.
  DWORD CollectDone();
  DWORD GetPending();

  CAudioBuffer& GetAudio() { return m_audio; }
  DWORD GetBufferFrames() const { return m_audio.GetFrameCount(); }

  // The fill thread writes through these.
  void ClearFrames(int first, int count) override;
  void ClearAll() override { m_audio.Clear(); }
  void* GetFrameAddress(int frame) override;

  DWORD usable = 0;
  // Front: the play position; back: how far the half has been requested.
  DWORD position = 0;
  LONGLONG filePosition = 0;

 private:
  CAudioBuffer m_audio;
  std::mutex m_lock;
  std::unique_ptr<FlipReadRequest[]> m_slots;
  DWORD m_slotCount = 0;
  DWORD m_pending = 0;
  DWORD m_first = 0;
};
