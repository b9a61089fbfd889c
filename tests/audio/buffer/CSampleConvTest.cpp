// Conversion to 44100 Hz stereo: the counts for each input format, the
// byte arithmetic the readers plan with, the widening primitives, and the
// sound of the result measured by numpy against the ideal signal.
#include "audio/buffer/CSampleConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "audio/buffer/WideningPrimitives.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using Samples = std::vector<int16_t>;

TEST(CSampleConv, InitSetsRatioAndChannelFactor) {
  struct Case {
    int rate, channels;
    double ratio, channelFactor;
  };
  const Case cases[] = {
      {22050, 1, 0.5, 0.5},
      {44100, 2, 1.0, 1.0},
      {48000, 2, 48000 * (1.0 / 44100), 1.0},
      {44100, 6, 1.0, 0.5},
      {CSampleConv::kHighestRate, 2, CSampleConv::kHighestRate * (1.0 / 44100), 1.0},
  };
  for (const Case& c : cases) {
    CSampleConv conv;
    EXPECT_TRUE(conv.Init(c.rate, c.channels));
    EXPECT_EQ(conv.GetRatio(), c.ratio) << c.rate;
    EXPECT_EQ(conv.GetChannelFactor(), c.channelFactor) << c.channels;
  }
  // A rate of 0 would divide by zero later; a damaged header's rate of two
  // billion made each read walk for half a minute.
  for (const int rate : {0, -8000, CSampleConv::kHighestRate + 1, 1953869892}) {
    CSampleConv broken;
    EXPECT_FALSE(broken.Init(rate, 2)) << rate;
    EXPECT_EQ(broken.GetRatio(), 1.0);
  }
}

TEST(CSampleConv, ConvertCountsByInputFormat) {
  {
    CSampleConv conv;
    conv.Init(22050, 1);
    Samples input(600);
    for (int i = 0; i < 600; ++i) input[i] = static_cast<int16_t>(i * 10);
    EXPECT_EQ(conv.GetInputBytesNeeded(nullptr, 1000), 1000) << "500 mono samples for 1000 frames";
    Samples output(2000, -1);
    EXPECT_EQ(conv.Convert(input.data(), 1002, output.data(), 1000), 1000);
    // Each input sample is interpolated into two outputs, each output
    // written to both channels.
    EXPECT_EQ((Samples(output.begin(), output.begin() + 8)), (Samples{0, 0, 0, 0, 5, 5, 10, 10}));
    EXPECT_EQ(output[1998], output[1999]);
    EXPECT_EQ(output[1999], 4990);
    EXPECT_EQ(conv.GetInputBytesNeeded(nullptr, 1000), 1000) << "the next block continues the fraction";
    EXPECT_EQ(conv.Convert(input.data(), 0, output.data(), 0), 0) << "no frames asked, none written";
  }
  {
    CSampleConv conv;
    conv.Init(44100, 2);
    Samples input(2000, 3), output(2000, -1);
    EXPECT_EQ(conv.Convert(input.data(), 4000, output.data(), 77), 1000);
    EXPECT_EQ(output, Samples(2000, -1)) << "44100 Hz stereo is used as it is";
  }
  {
    CSampleConv conv;
    conv.Init(44100, 1);
    Samples input(1000);
    for (int i = 0; i < 1000; ++i) input[i] = static_cast<int16_t>(i);
    Samples output(2000, -1);
    EXPECT_EQ(conv.Convert(input.data(), 2000, output.data(), 5), 1000) << "frames is not used without resampling";
    EXPECT_EQ(output[0], 0);
    EXPECT_EQ(output[1998], 999);
    EXPECT_EQ(output[1999], 999);
  }
}

TEST(CSampleConv, ByteArithmeticForReaders) {
  struct Case {
    const char* what;
    int rate, channels;
    int outputBytesFor, outputBytes;
    int inputBytesForFrames, inputBytes;
  };
  const Case cases[] = {
      {"22050 Hz mono", 22050, 1, 2000, 8000, 1000, 1000},
      {"44100 Hz mono", 44100, 1, 2000, 4000, 1000, 2000},
      {"44100 Hz stereo", 44100, 2, 4002, 4000, 1000, 4000},
      {"48000 Hz stereo rounds to whole frames", 48000, 2, 4800, 4408, 1000, 4354},
      {"11025 Hz stereo", 11025, 2, 1000, 4000, 1000, 1000},
  };
  for (const Case& c : cases) {
    CSampleConv conv;
    conv.Init(c.rate, c.channels);
    EXPECT_EQ(conv.GetOutputBytes(c.outputBytesFor), c.outputBytes) << c.what;
    EXPECT_EQ(conv.GetInputBytesFor(c.inputBytesForFrames), c.inputBytes) << c.what;
  }
  CSampleConv slow;
  slow.Init(1, 2);
  EXPECT_EQ(slow.GetOutputBytes(0x7fffffff), 0x7ffffffc) << "a huge result stops at the largest int";
}

TEST(WideningPrimitives, InPlaceFromTheEnd) {
  std::vector<float> memory(4, 0.0f);
  auto* shorts = reinterpret_cast<int16_t*>(memory.data());
  const Samples values{-32768, 16384, 1, -1};
  std::copy(values.begin(), values.end(), shorts);
  ShortToFloatInPlace(memory.data(), shorts, 4);
  EXPECT_EQ(memory, (std::vector<float>{-1.0f, 0.5f, 1.0f / 32768, -1.0f / 32768}));

  Samples mono{1, 2, 3, 0, 0, 0};
  MonoToStereo16InPlace(mono.data(), 3);
  EXPECT_EQ(mono, (Samples{1, 1, 2, 2, 3, 3}));
  std::vector<float> monoFloat{0.5f, -0.25f, 0, 0};
  MonoToStereo32InPlace(monoFloat.data(), 2);
  EXPECT_EQ(monoFloat, (std::vector<float>{0.5f, 0.5f, -0.25f, -0.25f}));
}

// A 1 kHz sine at 22050 Hz, mono, converted block by block as a reader
// would, then judged by numpy against the same sine made at 44100 Hz.
// Linear interpolation at the midpoint between two samples of a sine of
// frequency f and rate r is short by A × (1 − cos(π f / r)) at the most and
// by that over √2 in RMS; half of the outputs are midpoints and half fall
// on input samples, so the RMS error of the whole output stays below
// A × (1 − cos(π f / r)) / 2, plus two steps for the 16-bit rounding of
// input and output. The output lags by one output frame (the first one
// interpolates from the silence before the stream).
TEST(CSampleConv, ResamplingQualityByNumpy) {
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import numpy"}, &status);
  LUMIRA_REQUIRE_TOOL(status == 0, "numpy for Python");

  constexpr double kAmplitude = 16000;
  constexpr double kFrequency = 1000;
  constexpr int kInputRate = 22050;
  Samples input(kInputRate + 1);
  for (size_t n = 0; n < input.size(); ++n) {
    input[n] = static_cast<int16_t>(std::lround(kAmplitude * std::sin(2 * M_PI * kFrequency * n / kInputRate)));
  }
  CSampleConv conv;
  ASSERT_TRUE(conv.Init(kInputRate, 1));
  Samples output(44100 * 2);
  size_t consumed = 0;
  for (int done = 0; done < 44100;) {
    const int frames = std::min(4096, 44100 - done);
    const int needed = conv.GetInputBytesNeeded(&output[done * 2], frames);
    ASSERT_EQ(conv.Convert(&input[consumed], needed, &output[done * 2], frames), frames);
    consumed += needed / 2;
    done += frames;
  }
  EXPECT_EQ(consumed, 22050u);

  lumira::test::TempDir dir;
  const std::string path = dir.file("converted.raw");
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(output.data(), sizeof(int16_t), output.size(), file);
  std::fclose(file);

  const std::string script = R"(
import sys, numpy as np
frames = np.fromfile(sys.argv[1], dtype='<i2').reshape(-1, 2).astype(np.float64)
left, right = frames[:, 0], frames[:, 1]
n = len(left)
amplitude, frequency = float(sys.argv[2]), float(sys.argv[3])
spectrum = np.abs(np.fft.rfft(left * np.hanning(n)))
peak = np.argmax(spectrum) * 44100.0 / n
ideal = amplitude * np.sin(2 * np.pi * frequency * (np.arange(n) - 1) / 44100.0)
rms = np.sqrt(np.mean((left[1:] - ideal[1:]) ** 2))
print(peak, rms, int(np.array_equal(left, right)), 44100.0 / n)
)";
  const std::string result = lumira::test::RunProgram(
      {"/usr/bin/python3", "-c", script, path, std::to_string(kAmplitude), std::to_string(kFrequency)}, &status);
  ASSERT_EQ(status, 0) << result;
  std::istringstream values(result);
  double peak = 0, rms = 0, bin = 0;
  int channelsEqual = 0;
  values >> peak >> rms >> channelsEqual >> bin;
  EXPECT_NEAR(peak, kFrequency, bin) << "the pitch is kept within one bin";
  const double bound = kAmplitude * (1 - std::cos(M_PI * kFrequency / kInputRate)) / 2 + 2;
  EXPECT_LT(rms, bound) << "error RMS against the ideal 44100 Hz sine";
  EXPECT_GT(rms, 0.0);
  EXPECT_EQ(channelsEqual, 1) << "mono is written to both channels";
}

}  // namespace
