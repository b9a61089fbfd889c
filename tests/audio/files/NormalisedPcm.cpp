#include "tests/audio/files/NormalisedPcm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "audio/files/CACMFileReader.h"
#include "tests/support/RunProgram.h"

namespace lumira::test {

std::vector<int16_t> FfmpegPcm(const std::string& linuxPath, int channels) {
  std::vector<std::string> command = {"ffmpeg", "-v", "error", "-i", linuxPath};
  if (channels == 1) command.insert(command.end(), {"-af", "pan=stereo|c0=c0|c1=c0"});
  command.insert(command.end(), {"-f", "s16le", "-ar", "44100", "-ac", "2", "-"});
  const std::string pcm = RunProgram(command);
  std::vector<int16_t> samples(pcm.size() / 2);
  std::memcpy(samples.data(), pcm.data(), samples.size() * 2);
  return samples;
}

std::vector<int16_t> ReadAllFrames(CACMFileReader& reader, unsigned chunk) {
  const DWORD frames = reader.GetFrameCount();
  std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
  for (DWORD frame = 0; frame < frames; frame += chunk) {
    const DWORD count = std::min<DWORD>(chunk, frames - frame);
    EXPECT_EQ(reader.ReadFrames(frame, count, samples.data() + static_cast<size_t>(frame) * 2),
              static_cast<int>(count));
  }
  return samples;
}

}  // namespace lumira::test
