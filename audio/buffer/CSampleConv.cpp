/*
 * Converts a block in up to two stages: resampling from the input straight into the caller's
 * output, then spreading mono samples over both channels by way of the work buffer. Init selects
 * the stages through m_ratio and m_channelFactor, where 1.0 means that the stage is skipped. The
 * fraction and previous frame in m_state carry over from one Convert to the next, so consecutive
 * blocks join up. GetInputBytesNeeded moves only the positions, which a resampling Convert sets
 * again, so it can be asked before each conversion.
 */
#include "audio/buffer/CSampleConv.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/memory/TypedAlloc.h"
#include "audio/buffer/SampleArithmetic.h"

namespace {

constexpr int kWorkAllocType = 19;
constexpr int kWorkBlock = 131072;

}  // namespace

CSampleConv::CSampleConv() = default;

CSampleConv::~CSampleConv() { Free(); }

BOOL CSampleConv::Init(int sampleRate, int channels) {
  if (sampleRate <= 0 || sampleRate > kHighestRate) return FALSE;
  if (sampleRate != 44100) {
    m_state = ResamplerState{};
    m_ratio = sampleRate * (1.0 / 44100);
  }
  if (channels != 2) {
    m_channelFactor = 0.5;
    Free();
    // A failed allocation is not reported here: the size stays 0 and ReserveWork tries again at
    // the next mono conversion.
    m_work = static_cast<BYTE*>(TypedAlloc(kWorkBlock, kWorkAllocType));
    if (m_work) m_workSize = kWorkBlock;
  }
  return TRUE;
}

void CSampleConv::Free() {
  if (m_work) TypedFree(m_work, m_workSize, kWorkAllocType);
  m_work = nullptr;
  m_workSize = 0;
}

BOOL CSampleConv::Reset() {
  m_state = ResamplerState{};
  return TRUE;
}

int64_t CSampleConv::MoveToOutputFrame(int64_t frames) {
  m_state = ResamplerState{};
  if (!Resampling()) return frames;
  // Ten frames at 48000 Hz, step 71331, make 713310: 10 source frames passed and a fraction of
  // 57950.
  const int64_t phase = frames * Step();
  m_state.fraction = static_cast<int>(phase & 0xFFFF);
  return phase >> 16;
}

void CSampleConv::SetPreviousFrame(const int16_t* frame) {
  m_state.previous[0] = frame[0];
  m_state.previous[1] = Mono() ? 0 : frame[1];
}

int CSampleConv::Step() const { return audio::TruncToInt(m_ratio * 65536); }

int CSampleConv::GetInputBytesNeeded(void* output, int frames) {
  m_state.destinationPosition = static_cast<int16_t*>(output);
  m_state.sourcePosition = nullptr;
  // The stereo counter takes samples, hence frames * 2. The source position starts at null because
  // it is only counted, not read.
  const int64_t passed =
      Mono() ? CountResampleMono(&m_state, frames, Step()) : CountResampleStereo(&m_state, frames * 2, Step());
  const int64_t bytes = passed * (Mono() ? 2 : 4);
  return bytes > INT32_MAX ? INT32_MAX : static_cast<int>(bytes);
}

bool CSampleConv::ReserveWork(int bytes) {
  if (bytes <= m_workSize) return true;
  const int64_t shortfall = bytes - m_workSize;
  // The shortfall is rounded up to whole blocks: 140000 bytes against 131072 held lack 8928, so
  // one block is added, giving 262144.
  const int64_t size = m_workSize + (shortfall + kWorkBlock - 1) / kWorkBlock * kWorkBlock;
  if (size > INT32_MAX) return false;
  // The old content is not needed: the buffer is filled afresh each time.
  Free();
  m_work = static_cast<BYTE*>(TypedAlloc(static_cast<int>(size), kWorkAllocType));
  if (!m_work) return false;
  m_workSize = static_cast<int>(size);
  return true;
}

int CSampleConv::Convert(const void* input, int inputBytes, void* output, int frames) {
  int n = inputBytes;
  const void* data = input;
  if (Resampling()) {
    // Two bytes per frame for mono, four for stereo, so bytes / 2 is the sample count the
    // resamplers expect.
    const int bytes = audio::TruncToInt((frames * 4.0) * m_channelFactor);
    m_state.sourcePosition = static_cast<const int16_t*>(input);
    m_state.destinationPosition = static_cast<int16_t*>(output);
    if (Mono()) {
      ResampleMono16(&m_state, bytes / 2, Step());
    } else {
      ResampleStereo16(&m_state, bytes / 2, Step());
    }
    n = static_cast<int>((m_state.destinationPosition - static_cast<int16_t*>(output)) * 2);
    data = output;
  }
  if (inputBytes != 0 && Mono() && n > 0 && ReserveWork(n)) {
    // After resampling, the mono data lies in the output itself. Expanding it there would
    // overwrite samples not yet read: writing frame 1 covers mono samples 2 and 3.
    std::memcpy(m_work, data, static_cast<size_t>(n));
    const auto* mono = reinterpret_cast<const int16_t*>(m_work);
    auto* stereo = static_cast<int16_t*>(output);
    for (int i = 0; i < n / 2; ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    n *= 2;
  }
  return n / 4;
}

int CSampleConv::GetOutputBytes(int inputBytes) const {
  int64_t x = inputBytes;
  if (Resampling()) x = audio::TruncToInt(x / m_ratio + 0.5);
  if (Mono()) x *= 2;
  x = std::min<int64_t>(x, INT32_MAX);
  // Cut down to whole stereo frames: 919 becomes 916.
  return static_cast<int>(x - x % 4);
}

int CSampleConv::GetInputBytesFor(int frames) const {
  int64_t x = int64_t{frames} * 4;
  if (Resampling()) x = audio::TruncToInt(static_cast<double>(x) * m_ratio + 0.5);
  if (Mono()) x /= 2;
  return static_cast<int>(std::min<int64_t>(x, INT32_MAX));
}
