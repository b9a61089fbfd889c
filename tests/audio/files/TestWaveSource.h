#pragma once
// The source reader the packed file decodes through, for files that are
// already 16-bit stereo PCM at 44100 Hz (as the tests make them with sox):
// reads the "data" chunk of a RIFF WAVE file. Registered as the maker of
// sources for its lifetime.

#include <string>
#include <vector>

#include "audio/files/CACMFile.h"

namespace lumira::test {

class TestWaveSources {
 public:
  // `failWith` non-zero makes every open fail with it; `failReadAt` makes
  // reads at or past that frame fail.
  explicit TestWaveSources(int failWith = 0, long failReadAt = -1);
  ~TestWaveSources();
};

// The samples of a 16-bit WAV file's data chunk; empty when it has none.
std::vector<int16_t> ReadWaveSamples(const std::string& linuxPath);

}  // namespace lumira::test
