#pragma once
// Tempo change without pitch change by splicing: the source (a ring of
// 16-bit stereo samples) is read straight for a segment, then the output
// crossfades over L samples from the read position to a splice position
// behind it (stretching: audio is repeated) or ahead of it (compressing:
// audio is skipped), and straight reading continues from there. The output
// is the factor times as long as the input consumed. A new factor takes
// effect at the next splice.

#include <cstdint>

// Lives in the source buffer's memory as a record of plain fields.
struct StretchState {
  double requestedFactor;   // output length per input length asked for
  double activeFactor;      // the requested factor taken at a cycle's start
  int spliceLength;         // L, the crossfade length in samples
  int16_t* ringStart;
  int ringLength;           // in samples, even
  int segmentRemaining;     // samples to read straight before the splice
  int crossfadeRemaining;   // samples of the running crossfade still to make
  int16_t* readPosition;
  int16_t* splicePosition;
};

constexpr int kStretchSpliceLength = 1000;

// What StretchProcess does with the samples it produces.
enum StretchMode { kStretchAdvance = 0, kStretchSilence = 1, kStretchCopy = 2 };

void StretchInit(StretchState* state, int ringLength, int16_t* readPos, int16_t* ringStart, double factor);
// Produces `count` samples into `out` (nothing is written in mode 0). A state
// without a ring produces nothing.
void StretchProcess(StretchState* state, int16_t* out, int count, int mode);
