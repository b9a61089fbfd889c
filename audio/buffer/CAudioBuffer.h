#pragma once
// A block of interleaved stereo PCM that every audio path passes around:
// voices, send channels and output buses of the play engine, the capture
// engine, the recorder, conversions and readers. Samples are 16-bit (format
// 0) or float (format 1), allocated through the typed allocator.
//
// Each buffer has its own lock, re-entrant on one thread like the mutex of
// the original platform: every sample operation takes it, and an operation
// between two buffers takes both at once, so threads mixing A into B and B
// into A cannot deadlock. A buffer that was never created, or was freed,
// has no lock: its operations do nothing and answer 0 or FALSE. Frame
// indices are not checked against the frame count; callers keep
// first + frames inside the buffer.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/base/WinTypes.h"

struct ResamplerState;
struct StretchState;

class CAudioBuffer {
 public:
  enum Format { kShort = 0, kFloat = 1 };

  CAudioBuffer();
  virtual ~CAudioBuffer();
  CAudioBuffer(const CAudioBuffer&) = delete;
  CAudioBuffer& operator=(const CAudioBuffer&) = delete;

  // Zero-filled frames of `format`; FALSE (and 0 frames) when the memory
  // cannot be had. A buffer that already holds samples gives them up first.
  BOOL Create(DWORD frames, int format);
  // Waits for the lock, then lets go of the samples and the stretch and
  // resampler states; the buffer has no lock afterwards.
  void Free();

  DWORD GetFrameCount() const { return m_frames; }
  int GetFormat() const { return m_format; }
  int GetChannels() const { return m_channels; }
  // 2, 4, or 1 for an unknown format (which every operation skips).
  int GetSampleSize() const;
  // The address of a frame, or null for a negative index; no lock, no
  // upper bound.
  void* GetFramePtr(int frame) const;

  BOOL Lock();
  // Both locks at once; FALSE for a null or the same buffer, or when either
  // has no lock.
  BOOL LockBoth(CAudioBuffer* other);
  // Releases this thread's hold, if it has one.
  void Unlock();

  void Clear();
  void ClearFrames(int first, int count);
  // 0 … 32767 for 16-bit frames; float frames give the magnitude × 32767,
  // which exceeds 32767 for audio above full scale.
  int GetPeak(int first, int frames);
  // 1.0 leaves the samples unchanged; 16-bit samples take factor × 65535 as
  // a 16.16 gain, with limiting.
  void ApplyGain(int first, int frames, float factor);
  // 16-bit: 16.16 gains limited to 65535; float: 32767 is unity.
  void ApplyChannelGains(int first, int frames, int left, int right);
  // 16-bit only: a ramp from startGain to endGain in Q15 (32768 = unity).
  void FadeFrames(int first, int frames, int startGain, int endGain);

  // This buffer is the destination of the operations between two buffers.
  // Converts between the formats; FALSE only for a null source or no
  // frames (TRUE without copying when the locks cannot be had).
  BOOL CopyFrom(int dstFrame, CAudioBuffer* src, int srcFrame, int count);
  // Volume in Q15 (0x7fff unity), pan −32768 … 32767, a right shift of
  // 16-bit source samples, copy or add. Between the two formats only pan and
  // copy are honoured.
  void MixFrom(CAudioBuffer* src, int srcFrame, int dstFrame, int frames, int volume, int pan, int shift, int copy);
  // Same-format buffers only: the volume moves from currentVolume toward
  // targetVolume over the frames; answers targetVolume (0 when nothing was
  // mixed), which the caller keeps as its current volume.
  int MixFromRamped(CAudioBuffer* src, int srcFrame, int dstFrame, int frames, int targetVolume, int currentVolume,
                    int pan, int shift, int copy);

  // Prepares this buffer as the source of time-stretching reads: its whole
  // 16-bit memory is a ring read from `frame` on, at factor 1.0.
  void InitStretch(int frame);
  // Writes `frames` stretched frames of `src` at dstFrame (mode 0 advances
  // only, 1 writes silence, 2 audio) at `factor` (output per input length,
  // taken at the next splice). Answers src's read frame for modes 1 and 2.
  int StretchFrom(CAudioBuffer* src, int dstFrame, int frames, double factor, int mode);

  void ResetResampler();
  // Source frames that resampling `frames` output frames at `step` source
  // frames per output frame would read, the one read ahead included.
  int GetResampleSourceFrames(int frames, double step);
  // Linear resampling of src from srcFrame into this 16-bit buffer; answers
  // the source frames consumed.
  int ResampleFrom(CAudioBuffer* src, int srcFrame, int dstFrame, int frames, double step);

  // Raw copies without the lock: the caller holds it or owns the buffer.
  void CopyToShort(int16_t* dst, int first, int count) const;
  void CopyToFloat(float* dst, int first, int count) const;
  void CopyFromShort(const int16_t* src, int first, int count);
  // Left and right of each frame as 16-bit into frames of `outputChannels`
  // samples, leaving the channels from the third on untouched; nothing for
  // fewer than 2 channels.
  void CopyToInterleaved(int16_t* dst, int first, int frames, int outputChannels) const;

 private:
  // A re-entrant lock that knows its owner, so that a release by a thread
  // that does not hold it is ignored.
  class BufferMutex {
   public:
    void lock();
    bool try_lock();
    void unlock();
    bool OwnedByCaller() const { return m_owner.load() == std::this_thread::get_id(); }

   private:
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;
  };

  size_t FrameBytes() const { return static_cast<size_t>(GetSampleSize()) * m_channels; }
  template <class T>
  T* Frames(int frame) const {
    return static_cast<T*>(GetFramePtr(frame));
  }
  void FreeStates();

  DWORD m_frames = 0;
  BYTE* m_samples = nullptr;
  BufferMutex m_mutex;
  std::atomic<bool> m_hasMutex{false};
  StretchState* m_stretch = nullptr;
  ResamplerState* m_resampler = nullptr;
  int m_channels = 2;
  int m_format = kShort;
};
