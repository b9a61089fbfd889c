#pragma once
// The decoder step of a song's stream information: the audio readers stand
// above the file model, so they register their measuring open here at
// start. Without one (tests of the file model alone) the media probe
// stands in, with the container's stated length and tags.

#include <cstdint>

class CFileInfo;

class IAudioFileMeasure {
 public:
  virtual ~IAudioFileMeasure() = default;
  // Opens the file at `path` (drive form) with the reader that plays it:
  // `frames` gets its length in frames at 44,100 Hz (64 bits: audio books
  // run longer than a 32-bit byte count), `bytesPerSecond` its data rate
  // (0 when unknown); with `tags`, the reader reads the file's tags into it.
  // False when no reader opens the file.
  virtual bool Measure(const char* path, CFileInfo* tags, int64_t& frames, double& bytesPerSecond) = 0;
};

// Registers (or, with null, withdraws) the measure; not owned.
void SetAudioFileMeasure(IAudioFileMeasure* measure);
IAudioFileMeasure* GetAudioFileMeasure();
