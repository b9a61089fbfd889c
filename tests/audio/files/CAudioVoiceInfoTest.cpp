// A song streamed through a voice of two halves, as the play engine plays
// it: every frame arrives once and in order across flips, seeks land on the
// frame asked for, and closing waits for the fill thread's reads. The WAV
// file's samples count the frames, so each delivered frame names itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/files/CACMFile.h"
#include "audio/files/CAudioFileInfo.h"
#include "audio/files/CAudioVoiceInfo.h"
#include "audio/files/RegisterACMFileReader.h"
#include "platform/files/PathConversion.h"
#include "tests/audio/files/WaveBytes.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::PutLe;
using lumira::test::TempDir;

constexpr DWORD kSongFrames = 441000;
constexpr DWORD kHalfFrames = 8192;
// Bounds every wait, so that a fault fails the test instead of hanging it.
constexpr int kWait = 20000;

// Frame f holds (f & 0x7FFF, f >> 15).
std::string CountingWave(DWORD frames) {
  std::string data;
  data.reserve(frames * 4);
  for (DWORD f = 0; f < frames; ++f) {
    PutLe(data, f & 0x7FFF, 2);
    PutLe(data, f >> 15, 2);
  }
  return lumira::test::RiffFile({{"fmt ", lumira::test::FmtBody(1, 2, 44100, 4, 16)}, {"data", data}});
}

LONGLONG FrameAt(CFlipBuffer& half, DWORD index) {
  const auto* samples = static_cast<const int16_t*>(half.GetAudio().GetFramePtr(static_cast<int>(index)));
  return static_cast<LONGLONG>(static_cast<uint16_t>(samples[0])) |
         static_cast<LONGLONG>(static_cast<uint16_t>(samples[1])) << 15;
}

class StreamedSong : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterACMFileReader();
    path = dir.file("count.wav");
    dir.write("count.wav", CountingWave(kSongFrames));
    record.SetPath(platform::ToDrivePath(path).c_str());
  }
  void TearDown() override { CACMFile::SetMaker({}); }

  // Opens the song with its head at `start`.
  void Load(CAudioFileInfo& file, ULONGLONG start) {
    ASSERT_EQ(file.Open(record, 1, 0), 0);
    file.startPosition = start;
    file.Prepare(kHalfFrames);
    ASSERT_TRUE(file.ReadHead());
  }
  // Plays `frames` frames as the engine does offline: copy from the front,
  // step, and flip (waiting for the back) when the front is used up.
  std::vector<LONGLONG> Play(CAudioVoiceInfo& voice, DWORD frames) {
    std::vector<LONGLONG> heard;
    while (heard.size() < frames) {
      CFlipBuffer* front = voice.GetFront();
      if (front->position >= front->usable) {
        EXPECT_TRUE(voice.WaitBackReady(kWait));
        voice.Flip();
        continue;
      }
      const DWORD run = std::min<DWORD>({333, front->usable - front->position, frames - DWORD(heard.size())});
      for (DWORD i = 0; i < run; ++i) heard.push_back(FrameAt(*front, front->position + i));
      voice.Step(static_cast<int>(run));
    }
    return heard;
  }

  TempDir dir;
  std::string path;
  CFileInfo record;
};

TEST_F(StreamedSong, EveryFrameArrivesOnceInOrderAcrossFlips) {
  CAudioFileInfo file;
  Load(file, 1000);
  CAudioVoiceInfo& voice = *file.GetVoice();
  EXPECT_EQ(voice.GetLength(), kSongFrames);
  EXPECT_EQ(voice.GetBlock(), kHalfFrames / 16);
  ASSERT_TRUE(voice.IsReady());
  const std::vector<LONGLONG> heard = Play(voice, 5 * kHalfFrames + 77);
  for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], 1000 + static_cast<LONGLONG>(i)) << "frame " << i;
  EXPECT_EQ(voice.GetPlayed(), heard.size());
}

TEST_F(StreamedSong, SeeksLandOnTheFrameAskedFor) {
  CAudioFileInfo file;
  Load(file, 0);
  CAudioVoiceInfo& voice = *file.GetVoice();
  Play(voice, 100);
  const DWORD played = voice.GetPlayed();
  // Inside the front: only the position moves.
  voice.Seek(5000);
  EXPECT_EQ(voice.GetPlayed(), played);
  EXPECT_EQ(Play(voice, 1)[0], 5000);
  // Far away: the back is refilled there and the next flip starts on it; a
  // second seek while that refill runs is ignored.
  voice.Seek(300000);
  EXPECT_EQ(voice.GetState(), CAudioVoiceInfo::kRefilling);
  EXPECT_TRUE(voice.GetFlags() & CAudioVoiceInfo::kFlipPending);
  voice.Seek(100);
  EXPECT_EQ(voice.GetBack()->filePosition, 300000);
  ASSERT_TRUE(voice.WaitBackReady(kWait));
  voice.Flip();
  EXPECT_EQ(Play(voice, 1)[0], 300000);
  // Into the back's range: its data stays and the flip starts at the offset.
  // Playing on to the end of the front has the whole back requested.
  Play(voice, voice.GetFront()->usable - voice.GetFront()->position - 1);
  ASSERT_TRUE(voice.WaitBackReady(kWait));
  const LONGLONG backStart = voice.GetBack()->filePosition;
  voice.Seek(backStart + 1234);
  ASSERT_TRUE(voice.WaitBackReady(kWait));
  voice.Flip();
  EXPECT_EQ(Play(voice, 1)[0], backStart + 1234);
  // Back into the head: served from it at once.
  voice.Seek(10);
  EXPECT_EQ(voice.GetState(), CAudioVoiceInfo::kReadingAhead);
  EXPECT_EQ(Play(voice, 1)[0], 10);
}

TEST_F(StreamedSong, StepsAndWrapsCountThePlayedFrames) {
  CAudioFileInfo file;
  Load(file, 0);
  CAudioVoiceInfo& voice = *file.GetVoice();
  voice.Step(500);
  EXPECT_EQ(voice.GetPlayed(), 500u);
  voice.Step(-200);
  EXPECT_EQ(voice.GetPlayed(), 300u);
  // A position before the current one without a backward step wraps
  // across the end of the front.
  voice.Advance(100);
  EXPECT_EQ(voice.GetPlayed(), 300u + voice.GetFront()->usable - 300u + 100u);
  EXPECT_TRUE(voice.WaitIdle(kWait));
  EXPECT_TRUE(voice.WaitIdle(0)) << "an idle voice answers at once";
}

TEST_F(StreamedSong, DegenerateSourcesQueueNothing) {
  // A head of fewer than 16 frames makes blocks of 0 frames.
  CAudioFileInfo tiny;
  ASSERT_EQ(tiny.Open(record, 1, 0), 0);
  tiny.Prepare(10);
  tiny.ReadHead();
  EXPECT_EQ(tiny.GetVoice()->GetBlock(), 0u);
  tiny.GetVoice()->Step(5);
  EXPECT_TRUE(tiny.GetVoice()->WaitIdle(0));
  // A missing file opens no reader; a voice without one has length 0 and
  // never reads, its halves counting as requested.
  CFileInfo missing;
  missing.SetPath(platform::ToDrivePath(dir.file("none.wav")).c_str());
  CAudioFileInfo none;
  EXPECT_NE(none.Open(missing, 1, 0), 0);
  none.Prepare(kHalfFrames);
  none.ReadHead();
  EXPECT_EQ(none.GetVoice()->GetLength(), 0u);
  none.GetVoice()->Step(static_cast<int>(kHalfFrames));
  EXPECT_TRUE(none.GetVoice()->WaitIdle(0));
  EXPECT_TRUE(none.GetVoice()->IsBackReady());
  // Closing a never opened object only clears it.
  CAudioFileInfo empty;
  empty.Close();
}

// Seeks far away again and again while the fill thread works, then closes
// at once: every outstanding read ends before the halves and the reader go
// (the address checker sees any read into freed memory).
TEST_F(StreamedSong, ClosingWaitsForTheFillThread) {
  for (int round = 0; round < 20; ++round) {
    CAudioFileInfo file;
    Load(file, 0);
    CAudioVoiceInfo& voice = *file.GetVoice();
    for (int i = 0; i < 8; ++i) {
      voice.Step(static_cast<int>(kHalfFrames / 16));
      voice.Seek(50000 + 20000 * i);
    }
    file.Close();
  }
}

}  // namespace
