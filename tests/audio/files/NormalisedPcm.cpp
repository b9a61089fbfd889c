/*
 * Produces two PCM versions of a file and measures how closely they agree. FfmpegPcm runs FFmpeg
 * and takes the samples from its standard output, while ReadAllFrames pulls them from an open
 * reader and reports short reads as test failures. Both return interleaved 16-bit stereo, which
 * the ratio functions take as input. AlignedSnrDb first searches for the best shift and then hands
 * the overlapping part to SnrDb.
 */
#include "tests/audio/files/NormalisedPcm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  // `chunk` must not be 0, or the loop would never advance. The last read is cut to the frames
  // that remain.
  for (DWORD frame = 0; frame < frames; frame += chunk) {
    const DWORD count = std::min<DWORD>(chunk, frames - frame);
    EXPECT_EQ(reader.ReadFrames(frame, count, samples.data() + static_cast<size_t>(frame) * 2),
              static_cast<int>(count));
  }
  return samples;
}

double SnrDb(const int16_t* reference, const int16_t* test, size_t count) {
  double signal = 0, noise = 0;
  for (size_t i = 0; i < count; ++i) {
    signal += static_cast<double>(reference[i]) * reference[i];
    const double d = static_cast<double>(reference[i]) - test[i];
    noise += d * d;
  }
  // Equal input would divide by zero, hence the fixed 200; an empty range gives 200 as well.
  return noise == 0 ? 200.0 : 10.0 * std::log10(signal / noise);
}

double SnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& test) {
  return SnrDb(reference.data(), test.data(), std::min(reference.size(), test.size()));
}

double AlignedSnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& test, int maxLag) {
  const int64_t frames = static_cast<int64_t>(std::min(reference.size(), test.size()) / 2);
  constexpr int64_t kWindow = 4410;
  const int64_t start = frames / 2 - kWindow / 2;
  // The window shifted by maxLag either way must stay inside both streams; shorter ones are
  // compared unshifted.
  if (start - maxLag < 0 || start + kWindow + maxLag > frames) return SnrDb(reference, test);
  // The left channel's distance over the window, for every shift.
  int64_t bestLag = 0;
  double best = -1;
  for (int64_t lag = -maxLag; lag <= maxLag; ++lag) {
    double noise = 0;
    for (int64_t i = start; i < start + kWindow; ++i) {
      const double d = static_cast<double>(reference[2 * i]) - test[2 * (i + lag)];
      noise += d * d;
    }
    // best is negative until the first shift is measured. On a tie the earlier, lower shift stays.
    if (best < 0 || noise < best) best = noise, bestLag = lag;
  }
  // Keeps both ranges inside the common length. With 1000 frames and a shift of -10, reference
  // frames 10 to 999 meet test frames 0 to 989; count is 990.
  const int64_t from = std::max<int64_t>(0, -bestLag);
  const int64_t count = std::min(frames, frames - bestLag) - from;
  return SnrDb(reference.data() + 2 * from, test.data() + 2 * (from + bestLag), static_cast<size_t>(2 * count));
}

}  // namespace lumira::test
