/*
 * Runs gain, fade, mix, stretch, resample and copy operations on stereo samples, leaving most of
 * the arithmetic to helpers from the included headers. A typical operation takes the lock through
 * BufferLock or PairLock, checks for samples and negative indices, picks a helper by format and
 * passes it a sample count, two per frame. Stretch and resampler states belong to the source
 * buffer but are moved on by calls made on the destination. InitStretch or ResetResampler must
 * therefore have run on the source before StretchFrom or ResampleFrom, which otherwise answer 0.
 */
#include "audio/buffer/CAudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "app/memory/TypedAlloc.h"
#include "audio/buffer/GainRamps.h"
#include "audio/buffer/LinearResampler.h"
#include "audio/buffer/SampleArithmetic.h"
#include "audio/buffer/StereoMix.h"
#include "audio/buffer/TimeStretch.h"

namespace {

// Samples and the two state records are counted under this type.
constexpr int kAudioAllocType = 20;

// Holds one buffer's lock for a scope; `held` says whether it was had.
class BufferLock {
 public:
  explicit BufferLock(CAudioBuffer& buffer) : m_buffer(buffer), m_held(buffer.Lock()) {}
  ~BufferLock() {
    // A failed Lock took no hold. Releasing anyway could drop an outer hold of the same thread,
    // for instance when the buffer was freed inside that outer scope.
    if (m_held) m_buffer.Unlock();
  }
  BufferLock(const BufferLock&) = delete;
  BufferLock& operator=(const BufferLock&) = delete;
  bool held() const { return m_held; }

 private:
  CAudioBuffer& m_buffer;
  bool m_held;
};

// Holds a destination's and a source's lock together for a scope.
class PairLock {
 public:
  // LockBoth answers FALSE for a null src, so the destructor follows m_src only when it points at
  // a second, locked buffer.
  PairLock(CAudioBuffer& dst, CAudioBuffer* src) : m_dst(dst), m_src(src), m_held(dst.LockBoth(src)) {}
  ~PairLock() {
    if (m_held) {
      m_dst.Unlock();
      m_src->Unlock();
    }
  }
  PairLock(const PairLock&) = delete;
  PairLock& operator=(const PairLock&) = delete;
  bool held() const { return m_held; }

 private:
  CAudioBuffer& m_dst;
  CAudioBuffer* m_src;
  bool m_held;
};

// A zeroed state record from the typed allocator.
template <class State>
State* NewState() {
  void* block = TypedAlloc(static_cast<int>(sizeof(State)), kAudioAllocType);
  // Null when the allocation failed; InitStretch and ResetResampler test for that before using the
  // state.
  return block ? new (block) State{} : nullptr;
}

// Gives the block back with the size and type NewState used, and nulls the caller's pointer
// through the reference. No destructor runs, so a State must not own anything that needs one.
template <class State>
void DeleteState(State*& state) {
  if (!state) return;
  TypedFree(state, static_cast<int>(sizeof(State)), kAudioAllocType);
  state = nullptr;
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// With lock, try_lock and unlock the class fits both std::lock_guard and std::lock. m_depth
// changes only while m_mutex is held, so a plain int is enough; m_owner is atomic because
// OwnedByCaller reads it without the mutex.
void CAudioBuffer::BufferMutex::lock() {
  m_mutex.lock();
  m_owner.store(std::this_thread::get_id());
  ++m_depth;
}

bool CAudioBuffer::BufferMutex::try_lock() {
  if (!m_mutex.try_lock()) return false;
  m_owner.store(std::this_thread::get_id());
  ++m_depth;
  return true;
}

void CAudioBuffer::BufferMutex::unlock() {
  // This test needs no lock: only the calling thread ever stores its own id, so a match proves
  // that it holds the mutex.
  if (!OwnedByCaller()) return;
  // After two nested locks the first unlock leaves depth 1 and the owner in place; the second
  // clears the owner. Clearing has to precede the release below, or it could wipe the id the next
  // holder has just stored.
  if (--m_depth == 0) m_owner.store(std::thread::id{});
  m_mutex.unlock();
}

CAudioBuffer::CAudioBuffer() = default;

CAudioBuffer::~CAudioBuffer() { Free(); }

int CAudioBuffer::GetSampleSize() const {
  switch (m_format) {
    case kShort:
      return 2;
    case kFloat:
      return 4;
    default:
      return 1;
  }
}

void* CAudioBuffer::GetFramePtr(int frame) const {
  if (frame < 0) return nullptr;
  // Arithmetic on the address, so that a buffer without samples still
  // answers an address as the callers expect, without a null offset.
  return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(m_samples) + frame * FrameBytes());
}

BOOL CAudioBuffer::Create(DWORD frames, int format) {
  // The old block must go before m_format changes, because FreeStates works out its size from the
  // format. 1000 float frames take 8000 bytes, but would be given back as 4000 once the format
  // read kShort.
  if (m_hasMutex) Free();
  m_format = format;
  m_hasMutex = true;
  const uint64_t bytes = uint64_t{frames} * FrameBytes();
  // The allocator counts in int; a larger request is refused like a failed
  // allocation rather than wrapped into a short block.
  if (bytes > static_cast<uint64_t>(std::numeric_limits<int>::max())) return FALSE;
  m_frames = frames;
  m_samples = static_cast<BYTE*>(TypedAlloc(static_cast<int>(bytes), kAudioAllocType));
  if (!m_samples) {
    // ApplyGain, InitStretch and others test m_frames rather than m_samples, so a buffer without
    // samples has to count 0 frames.
    m_frames = 0;
    return FALSE;
  }
  return TRUE;
}

void CAudioBuffer::Free() {
  if (!m_hasMutex) {
    FreeStates();
    return;
  }
  std::lock_guard<BufferMutex> hold(m_mutex);
  // Cleared while the mutex is held, so a thread waiting in Lock or LockBoth finds it false when
  // it wakes and backs out. The mutex object itself lives on, and a later Create puts it to use
  // again.
  m_hasMutex = false;
  FreeStates();
}

void CAudioBuffer::FreeStates() {
  DeleteState(m_stretch);
  DeleteState(m_resampler);
  // The size is computed again from the frame count, so m_frames may only be zeroed after this.
  if (m_samples) TypedFree(m_samples, static_cast<int>(m_frames * FrameBytes()), kAudioAllocType);
  m_samples = nullptr;
  m_frames = 0;
}

BOOL CAudioBuffer::Lock() {
  if (!m_hasMutex) return FALSE;
  m_mutex.lock();
  // Free may have run while this thread waited, so the flag is tested again now that it cannot
  // change through Free.
  if (m_hasMutex) return TRUE;
  m_mutex.unlock();
  return FALSE;
}

BOOL CAudioBuffer::LockBoth(CAudioBuffer* other) {
  if (!other || other == this || !m_hasMutex || !other->m_hasMutex) return FALSE;
  // std::lock backs off and retries when one of the two is taken, so the order in which two
  // threads name the same buffers does not matter.
  std::lock(other->m_mutex, m_mutex);
  // The same second look as in Lock; if either buffer was freed during the wait, both holds are
  // given up.
  if (m_hasMutex && other->m_hasMutex) return TRUE;
  m_mutex.unlock();
  other->m_mutex.unlock();
  return FALSE;
}

// Does not look at m_hasMutex, so a thread that calls Free between Lock and Unlock still gets its
// hold released.
void CAudioBuffer::Unlock() { m_mutex.unlock(); }

void CAudioBuffer::Clear() {
  BufferLock lock(*this);
  // All-zero bytes are silence in both formats, as 16-bit 0 and as float 0.0.
  if (lock.held() && m_samples) std::memset(m_samples, 0, m_frames * FrameBytes());
}

void CAudioBuffer::ClearFrames(int first, int count) {
  BufferLock lock(*this);
  void* start = GetFramePtr(first);
  if (lock.held() && m_samples && start && count > 0) std::memset(start, 0, static_cast<size_t>(count) * FrameBytes());
}

int CAudioBuffer::GetPeak(int first, int frames) {
  BufferLock lock(*this);
  if (!lock.held() || !m_samples || first < 0 || frames <= 0) return 0;
  const int count = frames * 2;
  if (m_format == kShort) {
    const int16_t* samples = Frames<int16_t>(first);
    int peak = 0;
    // Widening to int first keeps the magnitude of -32768 representable as 32768, which the return
    // line brings down to 32767. The loop stops early because no later sample could raise the
    // answer.
    for (int i = 0; i < count && peak < 32767; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    return std::min(peak, 32767);
  }
  if (m_format == kFloat) {
    const float* samples = Frames<float>(first);
    float peak = 0;
    for (int i = 0; i < count; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return audio::TruncToInt(peak * 32767.0);
  }
  return 0;
}

void CAudioBuffer::ApplyGain(int first, int frames, float factor) {
  BufferLock lock(*this);
  if (!lock.held() || m_frames == 0 || first < 0) return;
  // A factor of 0.5 gives 32767.5 before truncation, about half of the 65536 that stands for one
  // in 16.16.
  if (m_format == kShort) Gain16(Frames<int16_t>(first), frames * 2, audio::TruncToInt(factor * 65535.0));
  if (m_format == kFloat) ScaleFloat(Frames<float>(first), frames * 2, factor, 1);
}

void CAudioBuffer::ApplyChannelGains(int first, int frames, int left, int right) {
  BufferLock lock(*this);
  if (!lock.held() || m_frames == 0 || first < 0) return;
  if (m_format == kShort) ChannelGains16(Frames<int16_t>(first), frames * 2, left, right);
  if (m_format == kFloat) ChannelGainsFloat(Frames<float>(first), frames * 2, left, right);
}

void CAudioBuffer::FadeFrames(int first, int frames, int startGain, int endGain) {
  BufferLock lock(*this);
  if (!lock.held() || m_frames == 0 || first < 0 || m_format != kShort) return;
  // Doubling turns Q15 into 16.16: a startGain of 32768 becomes 65536.
  RampInPlace16(Frames<int16_t>(first), frames * 2, static_cast<uint32_t>(startGain) * 2,
                static_cast<uint32_t>(endGain) * 2);
}

BOOL CAudioBuffer::CopyFrom(int dstFrame, CAudioBuffer* src, int srcFrame, int count) {
  // A negative count would be a copy of most of the address space.
  if (!src || count <= 0) return FALSE;
  PairLock lock(*this, src);
  // TRUE here does not mean that frames were copied; this also covers src being this same buffer,
  // which LockBoth refuses.
  if (!lock.held() || dstFrame < 0 || srcFrame < 0 || !m_samples || !src->m_samples) return TRUE;
  if (m_format == src->m_format && (m_format == kShort || m_format == kFloat)) {
    std::memcpy(GetFramePtr(dstFrame), src->GetFramePtr(srcFrame), static_cast<size_t>(count) * FrameBytes());
  } else if (m_format == kFloat && src->m_format == kShort) {
    // CopyToFloat takes no lock of its own and relies on the pair held here.
    src->CopyToFloat(Frames<float>(dstFrame), srcFrame, count);
  } else if (m_format == kShort && src->m_format == kFloat) {
    src->CopyToShort(Frames<int16_t>(dstFrame), srcFrame, count);
  }
  return TRUE;
}

void CAudioBuffer::MixFrom(CAudioBuffer* src, int srcFrame, int dstFrame, int frames, int volume, int pan, int shift,
                           int copy) {
  if (!src || frames <= 0) return;
  PairLock lock(*this, src);
  if (!lock.held() || dstFrame < 0 || srcFrame < 0 || !m_samples || !src->m_samples) return;
  const int count = frames * 2;
  if (m_format == kShort && src->m_format == kShort) {
    MixStereo16(src->Frames<int16_t>(srcFrame), Frames<int16_t>(dstFrame), count, volume, pan, shift, copy);
  } else if (m_format == kFloat && src->m_format == kFloat) {
    MixStereoFloat(src->Frames<float>(srcFrame), Frames<float>(dstFrame), count, volume, pan, copy);
  } else if (m_format == kFloat && src->m_format == kShort) {
    Mix16ToFloat(src->Frames<int16_t>(srcFrame), Frames<float>(dstFrame), count, pan, copy);
  } else if (m_format == kShort && src->m_format == kFloat) {
    MixFloatTo16(src->Frames<float>(srcFrame), Frames<int16_t>(dstFrame), count, pan, copy);
  }
}

int CAudioBuffer::MixFromRamped(CAudioBuffer* src, int srcFrame, int dstFrame, int frames, int targetVolume,
                                int currentVolume, int pan, int shift, int copy) {
  if (!src || frames <= 0) return 0;
  PairLock lock(*this, src);
  if (!lock.held() || dstFrame < 0 || srcFrame < 0 || !m_samples || !src->m_samples) return 0;
  const int count = frames * 2;
  if (m_format == kShort && src->m_format == kShort) {
    return RampMixStereo16(src->Frames<int16_t>(srcFrame), Frames<int16_t>(dstFrame), count, targetVolume,
                           currentVolume, pan, shift, copy);
  }
  if (m_format == kFloat && src->m_format == kFloat) {
    return RampMixStereoFloat(src->Frames<float>(srcFrame), Frames<float>(dstFrame), count, targetVolume,
                              currentVolume, pan, copy);
  }
  // Buffers of differing formats are not mixed, unlike in MixFrom.
  return 0;
}

void CAudioBuffer::InitStretch(int frame) {
  BufferLock lock(*this);
  if (!lock.held() || m_frames == 0) return;
  // Allocated on first use and kept until the buffer is freed; a repeated call starts the same
  // record over.
  if (!m_stretch) m_stretch = NewState<StretchState>();
  if (!m_stretch || m_format != kShort) return;
  // The ring length is in samples, so 1000 frames give 2000. A negative start frame is taken as
  // frame 0.
  StretchInit(m_stretch, static_cast<int>(m_frames * 2), Frames<int16_t>(frame < 0 ? 0 : frame), Frames<int16_t>(0),
              1.0);
}

int CAudioBuffer::StretchFrom(CAudioBuffer* src, int dstFrame, int frames, double factor, int mode) {
  if (!src || !src->m_stretch || m_format != kShort || frames <= 0) return 0;
  PairLock lock(*this, src);
  // m_stretch is tested again under the lock, since src may have been freed after the first test.
  if (!lock.held() || dstFrame < 0 || !m_samples || !src->m_stretch) return 0;
  StretchState& state = *src->m_stretch;
  if (factor != state.requestedFactor) state.requestedFactor = factor;
  StretchProcess(&state, Frames<int16_t>(dstFrame), frames * 2, mode);
  if (mode == kStretchAdvance || !state.ringStart) return 0;
  // The positions count samples, so a distance of 882 from the ring's start is frame 441.
  return static_cast<int>((state.readPosition - state.ringStart) / 2);
}

void CAudioBuffer::ResetResampler() {
  BufferLock lock(*this);
  if (!lock.held() || m_frames == 0) return;
  if (!m_resampler) m_resampler = NewState<ResamplerState>();
  // An existing state goes back to its defaults, dropping whatever earlier resampling left in it.
  if (m_resampler) *m_resampler = ResamplerState{};
}

int CAudioBuffer::GetResampleSourceFrames(int frames, double step) {
  BufferLock lock(*this);
  if (!lock.held() || !m_resampler || frames <= 0) return 0;
  // Counting works on a copy, so asking for the size leaves the state ResampleFrom will use where
  // it was.
  ResamplerState trial = *m_resampler;
  // The step goes over in 16.16: 1.5 source frames per output frame is 98304.
  return ClampToInt(CountResampleStereo(&trial, frames * 2, audio::TruncToInt(step * 65536)) + 1);
}

int CAudioBuffer::ResampleFrom(CAudioBuffer* src, int srcFrame, int dstFrame, int frames, double step) {
  if (!src || !src->m_resampler || frames <= 0 || m_format != kShort) return 0;
  PairLock lock(*this, src);
  if (!lock.held() || srcFrame < 0 || dstFrame < 0 || !m_samples || !src->m_samples || !src->m_resampler) return 0;
  ResamplerState& state = *src->m_resampler;
  const int16_t* start = src->Frames<int16_t>(srcFrame);
  // Only the two positions are set for each call. The other fields stay as the previous call left
  // them, so ResetResampler is the way to begin an unrelated stretch of audio.
  state.sourcePosition = start;
  state.destinationPosition = Frames<int16_t>(dstFrame);
  ResampleStereo16(&state, frames * 2, audio::TruncToInt(step * 65536));
  // The distance moved is in samples, so 200 samples are answered as 100 frames.
  return static_cast<int>((state.sourcePosition - start) / 2);
}

void CAudioBuffer::CopyToShort(int16_t* dst, int first, int count) const {
  if (!dst || !m_samples || first < 0 || count <= 0) return;
  if (m_format == kShort) {
    std::memcpy(dst, GetFramePtr(first), static_cast<size_t>(count) * FrameBytes());
  } else if (m_format == kFloat) {
    const float* src = Frames<float>(first);
    // Two samples per frame, converted one by one; the 16-bit case above needs no conversion and
    // copies bytes.
    for (int i = 0; i < count * 2; ++i) dst[i] = audio::FloatToShort(src[i]);
  }
}

void CAudioBuffer::CopyToFloat(float* dst, int first, int count) const {
  if (!dst || !m_samples || first < 0 || count <= 0) return;
  if (m_format == kFloat) {
    std::memcpy(dst, GetFramePtr(first), static_cast<size_t>(count) * FrameBytes());
  } else if (m_format == kShort) {
    const int16_t* src = Frames<int16_t>(first);
    for (int i = 0; i < count * 2; ++i) dst[i] = audio::ShortToFloat(src[i]);
  }
}

void CAudioBuffer::CopyFromShort(const int16_t* src, int first, int count) {
  if (!src || !m_samples || first < 0 || count <= 0) return;
  if (m_format == kShort) {
    std::memcpy(GetFramePtr(first), src, static_cast<size_t>(count) * FrameBytes());
  } else if (m_format == kFloat) {
    float* dst = Frames<float>(first);
    for (int i = 0; i < count * 2; ++i) dst[i] = audio::ShortToFloat(src[i]);
  }
}

void CAudioBuffer::CopyToInterleaved(int16_t* dst, int first, int frames, int outputChannels) const {
  if (!dst || !m_samples || first < 0 || frames <= 0 || outputChannels < 2) return;
  if (m_format == kShort) {
    const int16_t* src = Frames<int16_t>(first);
    // The source steps by two samples and the target by outputChannels: with 6 channels, frame 1
    // reads src[2] and src[3] and writes samples 6 and 7 of the output.
    for (int i = 0; i < frames; ++i, dst += outputChannels) {
      dst[0] = src[2 * i];
      dst[1] = src[2 * i + 1];
    }
  } else if (m_format == kFloat) {
    const float* src = Frames<float>(first);
    for (int i = 0; i < frames; ++i, dst += outputChannels) {
      dst[0] = audio::FloatToShort(src[2 * i]);
      dst[1] = audio::FloatToShort(src[2 * i + 1]);
    }
  }
}
