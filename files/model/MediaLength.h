#pragma once
// Conversions between the length units of media-file records: milliseconds,
// 44.1 kHz sample frames and the record's 100-ns units. Lengths come from
// headers on users' drives, so every conversion is checked: a length whose
// 100-ns value would not fit 64 bits cannot be real and comes back unknown
// (-1) instead of overflowing.

#include "platform/base/WinTypes.h"

namespace media_length {

constexpr LONGLONG kUnknown = -1;
// The longest length in ms whose samples and 100-ns value fit 64 bits
// (about 66 years).
constexpr LONGLONG kMaxMs = 0x7FFFFFFFFFFFFFFFLL / 100000 * 10 / 441;
constexpr LONGLONG kMaxSamples = kMaxMs * 441 / 10;

// Milliseconds of `frames` at `framesPerSecond`; unknown for a rate that is
// not positive and finite or a length beyond kMaxMs.
LONGLONG MsFromFrames(double frames, double framesPerSecond);
// Samples of a length in ms; unknown outside 0..kMaxMs.
LONGLONG SamplesFromMs(LONGLONG ms);
// 100-ns units of a sample count; unknown outside 0..kMaxSamples.
LONGLONG TicksFromSamples(LONGLONG samples);
// Whole samples of a length in 100-ns units (ticks × 0.00441); unknown for
// a negative length or one whose samples exceed kMaxSamples.
LONGLONG SamplesFromTicks(LONGLONG ticks);

}  // namespace media_length
