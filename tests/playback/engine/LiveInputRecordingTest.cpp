// The play engine online on SDL's dummy output: the capture engine's new
// frames reach the mix through the input channel, and every block of the
// mix reaches the attached recorder, which the real wave encoder writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "audio/capture/CAudioRecorder.h"
#include "audio/capture/CDSCaptureEngine.h"
#include "platform/files/PathConversion.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/unit/CPlayUnit.h"
#include "playback/unit/IPlaybackHost.h"
#include "tests/support/FakeCaptureDevice.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

constexpr DWORD kRing = 352800;
constexpr int kInputBlock = 1024;

TEST(LiveInputRecording, TheRecorderGetsEveryBlockWithTheInputInIt) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("soxi") && lumira::test::HaveProgram("sox"), "sox");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  lumira::test::TempDir dir;
  const std::string path = dir.file("live.wav");
  std::recursive_mutex lock;
  IPlaybackHost host;
  constexpr int kBlocks = 50;
  // A card that has always delivered a constant tone up to the cursor.
  lumira::test::FakeCaptureBuffer card(kRing);
  std::fill(card.ring.begin(), card.ring.end(), static_cast<int16_t>(8000));
  lumira::test::FakeCaptureDevice::current = &card;
  {
    CPlayEngine engine(static_cast<int>(kRing), lock, host);
    ASSERT_TRUE(engine.Init());
    ASSERT_TRUE(engine.StartOutput());
    CDSCaptureEngine capture(static_cast<int>(kRing), nullptr, nullptr, &lumira::test::FakeCaptureDevice::Create);
    capture.SetEnabled(TRUE);
    engine.SetCaptureEngine(&capture);
    engine.SetInputMonitor(TRUE);
    CAudioRecorder recorder;
    CFileInfo record;
    record.SetPath(platform::ToDrivePath(path).c_str());
    TEncoderSettings wave;
    wave.type = kEncoderWave;
    recorder.StartRecording(record, wave);
    ASSERT_TRUE(recorder.IsRecording());
    engine.SetRecorder(&recorder);
    int ring = 0;
    for (int k = 0; k < kBlocks; ++k) {
      card.cursor = (card.cursor + kInputBlock * 4) % kRing;
      engine.RenderBlock(kInputBlock, ring, FALSE);
      ring = (ring + kInputBlock) % engine.GetRingFrames();
    }
    recorder.StopRecording(record);
    engine.SetRecorder(nullptr);
    engine.SetCaptureEngine(nullptr);
    engine.StopOutput();
  }
  EXPECT_EQ(lumira::test::RunProgram({"soxi", "-s", path}), std::to_string(kBlocks * kInputBlock) + "\n");
  // The first block after the input came on only takes the reference point;
  // from then on the tone is in the mix.
  const std::string stats = lumira::test::RunProgram({"sox", path, "-n", "trim", "0.1", "stat"}, nullptr, true);
  const size_t at = stats.find("Maximum amplitude:");
  ASSERT_NE(at, std::string::npos) << stats;
  // The tone is at 0.24 of full scale; the channel's pan and the bus's
  // volume ramp scale it, but silence it is not.
  EXPECT_GT(std::stod(stats.substr(at + 18)), 0.05) << "the input reached the recording\n" << stats;
}

}  // namespace
