// The visualiser host and its built-in renderers, driven by real audio
// analysis of a played sine and of silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "effects/core/CVidParam.h"
#include "effects/core/PlayingSong.h"
#include "effects/visualiser/CVisualHost.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;

// Feeds a computed signal to the audio analysis while it lives. The installed source keeps a
// pointer to this object, so the object must stay where it is until its destructor takes the
// source away.
class Playing {
 public:
  explicit Playing(std::function<int16_t(long, int)> sample) {
    effects::SetPlayingAudioSource([this, sample](int16_t* stereo, int frames) {
      // Samples are interleaved, left then right, and `sample` gets the channel as its second
      // argument.
      for (int i = 0; i < frames; ++i) {
        stereo[2 * i] = sample(m_position + i, 0);
        stereo[2 * i + 1] = sample(m_position + i, 1);
      }
      // Moves on by the frames handed out, so the next request continues the wave without a jump.
      m_position += frames;
      return true;
    });
  }
  ~Playing() { effects::SetPlayingAudioSource({}); }

 private:
  long m_position = 0;
};

int16_t Sine(long i, int channel) {
  // Two tones, a little apart, so that the stereo scatter is no line.
  const double f = channel == 0 ? 440.0 : 660.0;
  // The amplitude of 20000 stays within the 16-bit limit of 32767, and the tones are sampled at
  // 44100 per second.
  return static_cast<int16_t>(20000 * std::sin(2 * std::numbers::pi * f * static_cast<double>(i) / 44100));
}

// Non-black pixels of the frame after `frames` frames of renderer `number`.
int LitPixels(CVisualHost& host, int number, const std::function<int16_t(long, int)>& sample, int frames = 3) {
  // Ends with the function, so each call starts its signal at sample 0 and leaves no source
  // behind.
  Playing playing(sample);
  CVidParam analysis;
  TestFrame f(320, 240);
  CVisualSetup setup;
  setup.renderer = number;
  for (int i = 0; i < frames; ++i) {
    // Opens a new analysis frame before each picture, so that successive pictures follow the
    // moving signal.
    analysis.BeginFrame();
    EXPECT_TRUE(host.Render(setup, 320, 240, f.data(), &analysis)) << number;
  }
  // A pixel counts when at least one of its three bytes is not 0, so the colour a renderer uses
  // does not matter.
  int lit = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) lit += (f.Pixel(x, y)[0] | f.Pixel(x, y)[1] | f.Pixel(x, y)[2]) != 0;
  return lit;
}

// Packs each pixel into one number with byte 0 lowest: the bytes 30, 30, 230 become 0xE61E1E.
std::set<uint32_t> Colours(const TestFrame& f) {
  std::set<uint32_t> colours;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const uint8_t* p = f.Pixel(x, y);
      colours.insert(p[0] | p[1] << 8 | p[2] << 16);
    }
  return colours;
}

// The report count belongs to the class and not to a host, so two hosts still make one report.
// Without the component, renderers 0 and 11 fail, while numbers 1 to 10 are drawn by the tests
// below.
TEST(VisualHost, StartsWithoutTheOutsideComponentAndSaysSoOnce) {
  CVisualHost first, second;
  first.Create();
  second.Create();
  EXPECT_EQ(CVisualHost::AbsenceReports(), 1);
  EXPECT_FALSE(first.HasComponent());
  TestFrame f(320, 240);
  CVidParam analysis;
  CVisualSetup setup;
  setup.renderer = 0;
  EXPECT_FALSE(first.Render(setup, 320, 240, f.data(), &analysis)) << "renderer 0 is absent";
  EXPECT_EQ(first.GetPicture(), nullptr);
  setup.renderer = 11;
  EXPECT_FALSE(first.Render(setup, 320, 240, f.data(), &analysis));
}

TEST(VisualHost, BuiltInRenderersDrawTheMusicAndNothingForSilence) {
  CVisualHost host;
  host.Create();
  const auto silence = [](long, int) { return int16_t{0}; };
  // Renderer 6 is left out because it draws something even for silence and is tested separately
  // below. Renderers 2 and 3 appear in the test of clearing.
  for (int number : {1, 4, 5, 7, 8, 9, 10}) {
    SCOPED_TRACE(number);
    EXPECT_GT(LitPixels(host, number, Sine), 20);
    // A fresh host: the fractals keep their past from frame to frame.
    CVisualHost quiet;
    quiet.Create();
    EXPECT_EQ(LitPixels(quiet, number, silence), 0);
  }
  // The power meter: its background with the needle at rest for silence,
  // the needle swung up for music.
  TestFrame quiet(320, 240), loud(320, 240);
  CVisualSetup meter;
  meter.renderer = 6;
  {
    // The braces end this source before the next begins. If both lived at once, the end of either
    // would remove the source for the other.
    Playing playing(silence);
    CVidParam analysis;
    analysis.BeginFrame();
    ASSERT_TRUE(host.Render(meter, 320, 240, quiet.data(), &analysis));
  }
  {
    Playing playing(Sine);
    CVidParam analysis;
    analysis.BeginFrame();
    ASSERT_TRUE(host.Render(meter, 320, 240, loud.data(), &analysis));
  }
  // A plain fill with a needle on it would have only a few colours, so a count above 300 shows
  // that a picture was drawn.
  EXPECT_GT(Colours(quiet).size(), 300u) << "the background picture";
  // Collects the positions of the needle's exact colour in row order. Two lists are equal only
  // when the needle covers the same pixels, so a difference means that it moved.
  const auto needle = [](const TestFrame& f) {
    std::vector<std::pair<int, int>> at;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (const uint8_t* p = f.Pixel(x, y); p[0] == 30 && p[1] == 30 && p[2] == 230) at.emplace_back(x, y);
    return at;
  };
  EXPECT_GT(needle(quiet).size(), 100u) << "the needle at rest";
  EXPECT_GT(needle(loud).size(), 100u);
  EXPECT_NE(needle(quiet), needle(loud)) << "the needle swung by the music";
}

// Frames start as grey 9, so a cleared pixel reads 0 and a kept one still 9. No sound is
// installed, and the pixel tested is expected to stay free of drawing.
TEST(VisualHost, TheFrameIsClearedUnlessTheSetupKeepsIt) {
  CVisualHost host;
  host.Create();
  CVidParam analysis;
  for (int number : {2, 3}) {
    TestFrame f = TestFrame::Filled(32, 24, 9, 9, 9);
    CVisualSetup setup;
    setup.renderer = number;
    ASSERT_TRUE(host.Render(setup, 32, 24, f.data(), &analysis));
    EXPECT_EQ(f.Pixel(5, 5)[0], 0) << number;
    TestFrame kept = TestFrame::Filled(32, 24, 9, 9, 9);
    setup.keepBackground = 1;
    ASSERT_TRUE(host.Render(setup, 32, 24, kept.data(), &analysis));
    EXPECT_EQ(kept.Pixel(5, 5)[0], 9) << number;
  }
}

// Both pictures come from the same analysis frame, so they differ by the options and not by the
// sound.
TEST(VisualHost, AnalyzerOptionsChooseChannelsAndColours) {
  CVisualHost host;
  host.Create();
  Playing playing(Sine);
  CVidParam analysis;
  analysis.BeginFrame();
  CVisualSetup setup;
  setup.renderer = 1;
  TestFrame one(320, 240), both(320, 240);
  ASSERT_TRUE(host.Render(setup, 320, 240, one.data(), &analysis));
  setup.options = 0x2 | 0x10000;  // both channels, palette colours
  ASSERT_TRUE(host.Render(setup, 320, 240, both.data(), &analysis));
  // One channel stands on the bottom row; two on the middle.
  int bottom = 0, belowMiddle = 0;
  // Row 0 is the bottom of the picture and row 119 the last one below the middle of 240 rows. The
  // second count looks at green and red only.
  for (int x = 0; x < 320; ++x) {
    bottom += one.Pixel(x, 0)[0] != 0;
    belowMiddle += (both.Pixel(x, 119)[1] | both.Pixel(x, 119)[2]) != 0;
  }
  EXPECT_GT(bottom, 0);
  EXPECT_GT(belowMiddle, 0);
}

}  // namespace
