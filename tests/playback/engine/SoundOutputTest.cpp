// What the program plays reaches the sound card: SDL's disk driver writes
// the card's stream to a file in real time while the real audio pump drives
// the engine through the main controller, and numpy reads the file back.
// The only test that takes seconds: the disk driver plays in real time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "app/pump/CTimeFuncThread.h"
#include "audio/buffer/CAudioBuffer.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/engine/TPlaySlot.h"
#include "playback/service/CPlaybackService.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// An interpreter that has numpy; empty when none has.
std::string PythonWithNumpy() {
  for (const char* candidate : {"python3", "/usr/bin/python3"}) {
    int code = -1;
    RunProgram({candidate, "-c", "import numpy"}, &code);
    if (code == 0) return candidate;
  }
  return {};
}

// Prints the strongest frequency, the level of the tone in dB full scale
// and the longest silent run in milliseconds, over the sounding part.
constexpr char kAnalysis[] = R"(
import sys, numpy as np
x = np.fromfile(sys.argv[1], dtype='<i2').reshape(-1, 2)[:, 0].astype(np.float64) / 32767.0
loud = np.nonzero(np.abs(x) > 0.01)[0]
x = x[loud[0]:loud[-1]]
x = x[4410:-4410]
spectrum = np.abs(np.fft.rfft(x * np.hanning(len(x))))
peak = np.argmax(spectrum) * 44100.0 / len(x)
level = 20 * np.log10(np.sqrt(np.mean(x * x)) * np.sqrt(2))
quiet = np.abs(x) < 0.001
longest = run = 0
for q in quiet:
    run = run + 1 if q else 0
    longest = max(longest, run)
print('%.1f %.3f %.2f' % (peak, level, longest * 1000.0 / 44100))
)";

TEST(SoundOutput, ThePumpPlaysAToneOntoTheCard) {
  const std::string python = PythonWithNumpy();
  LUMIRA_REQUIRE_TOOL(!python.empty(), "python3 with numpy");
  TempDir dir;
  const std::string raw = dir.file("played.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);

  std::recursive_mutex playerLock;
  CPlaybackService playback(nullptr, playerLock);
  playback.Register();
  ASSERT_TRUE(playback.Create());
  CTessoMain* controller = CTessoMain::GetInstance();
  ASSERT_NE(controller, nullptr);
  CPlayEngine& engine = *playback.GetEngine();

  CAudioBuffer tone;
  tone.Create(44100, CAudioBuffer::kShort);
  auto* samples = static_cast<int16_t*>(tone.GetFramePtr(0));
  for (int i = 0; i < 44100; ++i)
    samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(std::lround(16384 * std::sin(2 * M_PI * 1000 * i / 44100.0)));
  TPlaySlot slot;
  slot.samples = &tone;
  slot.looping = true;
  int voice = -1;
  engine.StartVoice(&slot, &voice, 60, 127, 0);
  ASSERT_GE(voice, 0);
  ASSERT_FALSE(engine.IsStopped()) << "the voice started the output";

  CTimeFuncThread pump;
  ASSERT_TRUE(pump.Start());
  // 2 s of tone and the silence before it, 4 bytes a frame.
  const auto played = [&] {
    std::error_code error;
    return std::filesystem::file_size(raw, error) >= 2u * 176400 + 44100;
  };
  EXPECT_TRUE(lumira::test::WaitUntil(played, std::chrono::seconds(30)));
  pump.Stop();
  playback.Destroy();
  CTessoMain::DeleteInstance();
  playback.Unregister();
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  int code = -1;
  const std::string result = RunProgram({python, "-c", kAnalysis, raw}, &code, true);
  ASSERT_EQ(code, 0) << result;
  double peak = 0, level = 0, gap = 0;
  ASSERT_EQ(std::sscanf(result.c_str(), "%lf %lf %lf", &peak, &level, &gap), 3) << result;
  EXPECT_NEAR(peak, 1000.0, 2.0);
  // A half-scale tone at the output's full volume: -6.02 dB.
  EXPECT_NEAR(level, 20 * std::log10(16384 / 32767.0), 0.1);
  EXPECT_LE(gap, 5.0) << "no gap over 5 ms";
}

}  // namespace
