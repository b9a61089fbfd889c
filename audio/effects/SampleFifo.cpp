/*
 * Queues bytes in one contiguous block: from m_start lie the bytes handed out but not yet
 * consumed, then the readable ones up to m_end. Writing is Reserve, fill and Commit, or Push for
 * all three. Reading is Read, then Consume to drop bytes or Rewind to offer them again. Begin and
 * End bracket a pass, during which the bytes written are counted.
 */
#include "audio/effects/SampleFifo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/effects/AudioEffectTypes.h"
#include "audio/effects/EffectMemory.h"

namespace {
constexpr int kPassOpen = 0x04;
}

SampleFifo::SampleFifo(int capacity) {
  if (capacity > 0) Reserve(capacity, 0);
}

SampleFifo::~SampleFifo() { Free(); }

void SampleFifo::Free() {
  FreeEffectMemory(m_storage, m_capacity);
  m_storage = nullptr;
  m_capacity = 0;
  m_start = m_handedOut = m_end = 0;
  m_reserved = nullptr;
}

void SampleFifo::Clear() {
  Free();
  m_bytesWritten = m_bytesRead = 0;
  m_consumedPosition = 0;
  // A cleared FIFO has nothing it could have run short of.
  m_stateFlags &= ~kUnderrun;
}

int SampleFifo::Count() const { return m_storage ? m_end - m_start - m_handedOut : 0; }

int SampleFifo::CountHandedOut() const { return m_storage ? m_handedOut : 0; }

// Handed-out bytes move along with the readable ones, so pointers from earlier Read and Reserve
// calls go stale. A failed allocation leaves the old block in use.
bool SampleFifo::MakeRoom(int extra) {
  const int held = m_end - m_start;
  if (m_storage && held + extra <= m_capacity) {
    std::memmove(m_storage, m_storage + m_start, static_cast<size_t>(held));
  } else {
    const int capacity = held + extra;
    auto* storage = static_cast<uint8_t*>(AllocEffectMemory(capacity));
    if (!storage) return false;
    if (held > 0) std::memcpy(storage, m_storage + m_start, static_cast<size_t>(held));
    FreeEffectMemory(m_storage, m_capacity);
    m_storage = storage;
    m_capacity = capacity;
  }
  m_start = 0;
  m_end = held;
  return true;
}

uint8_t* SampleFifo::Reserve(int n, int hint) {
  if (n <= 0) return nullptr;
  // Inside a pass the block grows by n alone and the hint is ignored.
  const int growth = (m_passFlags & kPassOpen) ? n : std::max(n, hint);
  if (m_end == m_start && m_storage && m_capacity >= n) m_start = m_end = 0;
  if (!m_storage || m_capacity - m_end < n) {
    if (!MakeRoom(growth)) return nullptr;
  }
  m_reserved = m_storage + m_end;
  return m_reserved;
}

int SampleFifo::Commit(uint8_t* area, int n) {
  // Only the latest reservation can be committed, and only once; n may be less than was reserved.
  if (!area || area != m_reserved || n <= 0) return 0;
  const int committed = std::min(n, m_capacity - m_end);
  m_end += committed;
  m_reserved = nullptr;
  m_bytesWritten += committed;
  if (m_passFlags & kPassOpen) m_writtenDuringPass = std::max(m_writtenDuringPass, 0) + committed;
  return committed;
}

int SampleFifo::Push(const void* data, int n) {
  if (!data || n <= 0) return kEffectBadArgument;
  uint8_t* area = Reserve(n, 0);
  if (!area) return kEffectFailed;
  std::memcpy(area, data, static_cast<size_t>(n));
  return Commit(area, n) < n ? kEffectFailed : kEffectOk;
}

uint8_t* SampleFifo::Read(int n) {
  if (n <= 0 || !m_storage || Count() < n) {
    m_stateFlags |= kUnderrun;
    return nullptr;
  }
  uint8_t* run = m_storage + m_start + m_handedOut;
  m_handedOut += n;
  m_bytesRead += n;
  return run;
}

int SampleFifo::Rewind() {
  const int handedOut = CountHandedOut();
  m_handedOut = 0;
  m_stateFlags = (m_stateFlags | kRewound) & ~kUnderrun;
  return handedOut;
}

int SampleFifo::Consume(int n, const AudioBlockInfo* info, int granularity) {
  const double factor = info ? info->rateFactor : 1.0;
  const bool discontinuity = info && info->discontinuity;
  const int readable = Count();
  const int handedOut = CountHandedOut();
  m_consumedPosition = m_bytesWritten - readable - handedOut;
  const bool otherRate = std::fabs(factor - 1.0) >= 0.000001;
  if (granularity <= 0) granularity = 1;
  // The part of a granule left over is carried on, so rounding does not add up: n 100 at factor
  // 1.1 and granularity 8 gives 110, hence 104 with 6 left; the next block gives 116, hence 112
  // with 4 left.
  if (otherRate && n >= 0) {
    const double g = n * factor + m_rateRemainder;
    n = static_cast<int>(g / granularity) * granularity;
    m_rateRemainder = g - n;
  }
  const int available = readable + handedOut;
  // A negative n drops exactly what was handed out.
  int result = n < 0 ? handedOut : std::min(available, n);
  const int beyond = result - handedOut;
  // At another rate a last granule that is only partly handed out stays
  // for the next block.
  if (beyond > 0 && n > 0 && (otherRate || discontinuity) && granularity >= beyond && granularity < result) {
    // With 100 bytes handed out, n 104 and granularity 8, 4 bytes lie beyond, so 96 are consumed.
    result -= granularity;
  }
  m_start += result;
  // Bytes handed out but not consumed become readable again.
  m_handedOut = 0;
  // An emptied FIFO counts its positions from 0 again.
  if (result >= available) m_bytesWritten = m_bytesRead = 0;
  m_consumedPosition = m_bytesWritten - Count();
  return result;
}

int SampleFifo::Begin() {
  m_consumedPosition = m_bytesWritten - Count() - CountHandedOut();
  m_passFlags |= kPassOpen;
  m_writtenDuringPass = 0;
  return 0;
}

int SampleFifo::End() {
  m_passFlags &= ~kPassOpen;
  m_writtenDuringPass = -1;
  m_stateFlags &= ~kRewound;
  return 0;
}

// −1 means that no pass is open or there is no storage; 0 is a pass that has written nothing yet.
int SampleFifo::WrittenDuringPass() const { return m_storage ? m_writtenDuringPass : -1; }
