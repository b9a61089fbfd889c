#include "audio/buffer/TimeStretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/buffer/GainRamps.h"
#include "audio/buffer/SampleArithmetic.h"

namespace {

constexpr int kLargestSegment = 0x7ffffffe;

int EvenDown(int value) { return value & ~1; }

// A cycle's straight segment: a factor very near 1 would ask for more than
// an int holds, and a factor that is no number reads straight like 1.
void StartCycle(StretchState& s) {
  const double active = s.activeFactor = s.requestedFactor;
  const double length = s.spliceLength;
  if (active > 1) {
    s.segmentRemaining = audio::TruncToInt(std::min(length / (active - 1), double{kLargestSegment}));
    s.crossfadeRemaining = s.spliceLength;
  } else if (active < 1) {
    s.segmentRemaining =
        std::max(2, audio::TruncToInt(std::min(length / (1 - active) - 2 * length, double{kLargestSegment})));
    s.crossfadeRemaining = s.spliceLength;
  } else {
    s.segmentRemaining = s.spliceLength;
    s.crossfadeRemaining = 0;
  }
  s.segmentRemaining = EvenDown(s.segmentRemaining);
  s.crossfadeRemaining = EvenDown(s.crossfadeRemaining);
  s.ringLength = EvenDown(s.ringLength);
}

// `position` moved by `delta` samples around the ring, in either direction
// and by more than one turn if need be.
int16_t* Wrapped(const StretchState& s, const int16_t* position, int64_t delta) {
  int64_t offset = (position - s.ringStart + delta) % s.ringLength;
  if (offset < 0) offset += s.ringLength;
  return s.ringStart + offset;
}

void PlaceSplice(StretchState& s) {
  if (s.activeFactor > 1) {
    s.splicePosition = Wrapped(s, s.readPosition, -s.spliceLength);
  } else if (s.activeFactor < 1) {
    s.splicePosition = Wrapped(s, s.readPosition, s.crossfadeRemaining);
  }
}

}  // namespace

void StretchInit(StretchState* state, int ringLength, int16_t* readPos, int16_t* ringStart, double factor) {
  state->requestedFactor = factor;
  state->activeFactor = 0;
  state->spliceLength = kStretchSpliceLength;
  state->ringStart = ringStart;
  state->ringLength = ringLength;
  state->readPosition = readPos;
  state->splicePosition = readPos;
  state->segmentRemaining = 0;
  state->crossfadeRemaining = 0;
}

void StretchProcess(StretchState* state, int16_t* out, int count, int mode) {
  StretchState& s = *state;
  // A state that was never given a ring (or a buffer of one sample) has
  // nothing to read; reading it would never advance.
  if (!s.ringStart || s.ringLength < 2 || s.spliceLength <= 0) return;
  const int L = s.spliceLength;
  int wanted = count;
  while (wanted > 0) {
    if (s.segmentRemaining == 0 && s.crossfadeRemaining == 0) {
      StartCycle(s);
      if (s.segmentRemaining == 0) PlaceSplice(s);
    }
    // Positions given outside the ring (or left past a shortened ring's
    // end) are taken around it.
    s.readPosition = Wrapped(s, s.readPosition, 0);
    s.splicePosition = Wrapped(s, s.splicePosition, 0);
    int16_t* const ringEnd = s.ringStart + s.ringLength;
    while (s.segmentRemaining > 0 && wanted > 0) {
      const int chunk = static_cast<int>(std::min<int64_t>({ringEnd - s.readPosition, wanted, s.segmentRemaining}));
      if (mode == kStretchCopy) std::memcpy(out, s.readPosition, static_cast<size_t>(chunk) * sizeof(int16_t));
      if (mode == kStretchSilence) std::memset(out, 0, static_cast<size_t>(chunk) * sizeof(int16_t));
      if (mode != kStretchAdvance) out += chunk;
      s.readPosition += chunk;
      if (s.readPosition >= ringEnd) s.readPosition = s.ringStart;
      s.segmentRemaining -= chunk;
      wanted -= chunk;
      if (s.segmentRemaining == 0) PlaceSplice(s);
    }
    while (s.crossfadeRemaining > 0 && wanted > 0) {
      const int xf = s.crossfadeRemaining;
      const int c = static_cast<int>(
          std::min<int64_t>({ringEnd - s.readPosition, ringEnd - s.splicePosition, wanted, xf}));
      if (mode == kStretchCopy) {
        RampMix16(s.readPosition, out, c, static_cast<uint32_t>((int64_t{xf} * 65536) / L),
                  static_cast<uint32_t>((int64_t{xf - c} * 65536) / L));
        RampMix16(s.splicePosition, out, c, static_cast<uint32_t>((int64_t{L - xf} * 65536) / L),
                  static_cast<uint32_t>((int64_t{L - xf + c} * 65536) / L));
      }
      if (mode == kStretchSilence) std::memset(out, 0, static_cast<size_t>(c) * sizeof(int16_t));
      if (mode != kStretchAdvance) out += c;
      s.readPosition += c;
      if (s.readPosition >= ringEnd) s.readPosition = s.ringStart;
      s.splicePosition += c;
      if (s.splicePosition >= ringEnd) s.splicePosition = s.ringStart;
      s.crossfadeRemaining -= c;
      wanted -= c;
      if (s.crossfadeRemaining == 0) s.readPosition = s.splicePosition;
    }
  }
}
