// The audio analysis of a frame: spectrum bands, beats and silence, from
// audio the test plays through the playing-song source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "effects/core/CVidParam.h"
#include "effects/core/PlayingSong.h"

namespace {

// Plays `sample(frameIndex)` (both channels) while it lives.
class Playing {
 public:
  explicit Playing(std::function<int16_t(long)> sample) {
    effects::SetPlayingAudioSource([this, sample](int16_t* stereo, int frames) {
      for (int i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = sample(m_position + i);
      m_position += frames;
      return true;
    });
  }
  ~Playing() { effects::SetPlayingAudioSource({}); }

 private:
  long m_position = 0;
};

int PeakBand(const BYTE* bands) { return static_cast<int>(std::max_element(bands, bands + CVidParam::kBands) - bands); }

TEST(VidParam, ASinePeaksInItsBand) {
  // 1 kHz lies in the middle band whose upper edges, 2000 Hz divided by
  // 8^(1/35) per band downward from band 39, enclose it.
  int expected = -1;
  for (int b = 5; b <= 39; ++b) {
    const double upper = 2000.0 / std::pow(8.0, (39 - b) / 35.0);
    const double lower = 2000.0 / std::pow(8.0, (40 - b) / 35.0);
    if (lower < 1000.0 && 1000.0 <= upper) expected = b;
  }
  ASSERT_GT(expected, 0);
  Playing sine([](long i) { return static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * 1000.0 * i / 44100)); });
  CVidParam analysis;
  for (int frame = 0; frame < 3; ++frame) {
    analysis.BeginFrame();
    int count = 0;
    const BYTE* bands = analysis.GetSpectrum(0, 0, 0, &count);
    ASSERT_EQ(count, CVidParam::kBands);
    EXPECT_EQ(PeakBand(bands), expected);
    EXPECT_GT(bands[expected], 200);
    EXPECT_EQ(analysis.GetSpectrum(1, 0, 0, &count)[expected], bands[expected]) << "both channels";
    EXPECT_NEAR(analysis.GetPeak(), 16000, 2);
  }
  // The bars: 50 bars of 50 bands, the first summing bands 0 and 1.
  int bars = 0;
  const BYTE* resampled = analysis.GetSpectrum(0, 1, 50, &bars);
  const BYTE* bands = analysis.GetSpectrum(0, 0, 0, nullptr);
  ASSERT_EQ(bars, 50);
  EXPECT_EQ(resampled[0], std::min(255, bands[0] + bands[1]));
  EXPECT_EQ(analysis.GetSpectrum(0, 2, 0, &bars), nullptr);
  EXPECT_EQ(bars, 0);
}

TEST(VidParam, SilenceGivesZeroBandsAndNoAudioKeepsThem) {
  CVidParam analysis;
  {
    Playing silence([](long) { return int16_t{0}; });
    analysis.BeginFrame();
    const BYTE* bands = analysis.GetSpectrum(0, 0, 0, nullptr);
    for (int b = 0; b < CVidParam::kBands; ++b) EXPECT_EQ(bands[b], 0) << b;
    EXPECT_EQ(analysis.GetPeak(), 0);
  }
  {
    Playing loud([](long i) { return static_cast<int16_t>(20000 * std::sin(2 * std::numbers::pi * 5000.0 * i / 44100)); });
    analysis.BeginFrame();
    EXPECT_GT(*std::max_element(analysis.GetSpectrum(0, 0, 0, nullptr), analysis.GetSpectrum(0, 0, 0, nullptr) + 50), 0);
  }
  // Nothing plays: last frame's bands stay, the peak is 0.
  std::vector<BYTE> kept(analysis.GetSpectrum(0, 0, 0, nullptr), analysis.GetSpectrum(0, 0, 0, nullptr) + 50);
  analysis.BeginFrame();
  EXPECT_FALSE(analysis.HasAudio());
  EXPECT_EQ(std::vector<BYTE>(analysis.GetSpectrum(0, 0, 0, nullptr), analysis.GetSpectrum(0, 0, 0, nullptr) + 50), kept);
  EXPECT_EQ(analysis.GetPeak(), 0);
}

TEST(VidParam, AClickTrackBeatsOnTheClicksOnly) {
  // A click of noise-like full-scale samples every 2 seconds (50 frames),
  // silence between.
  constexpr long kFramesPerClick = 50;
  Playing clicks([](long i) {
    const long frame = i / CVidParam::kFrames;
    if (frame % kFramesPerClick != 0) return int16_t{0};
    return static_cast<int16_t>(((i * 7919) % 64000) - 32000);
  });
  CVidParam analysis;
  std::vector<long> beats;
  for (long frame = 0; frame < 1300; ++frame) {
    analysis.BeginFrame();
    if (analysis.IsBeat()) beats.push_back(frame);
    EXPECT_EQ(analysis.IsBeat(), !beats.empty() && beats.back() == frame) << "cached for the frame";
    ASSERT_NE(analysis.GetCurrentPalette(), nullptr) << "the music palettes lie beside the program";
  }
  EXPECT_EQ(analysis.GetPaletteNumber(), static_cast<int>(beats.size() % CVidParam::kPalettes)) << "a palette per beat";
  ASSERT_GE(beats.size(), 3u);
  // The click's bands fade over the next frames, and the short averages
  // peak up to two frames (80 ms) after its onset; never between clicks.
  for (long frame : beats) EXPECT_LE(frame % kFramesPerClick, 2) << frame;
  for (size_t i = 1; i < beats.size(); ++i) EXPECT_GT(beats[i] - beats[i - 1], 250) << "held off after a beat";
}

}  // namespace
