// The recorder with the real wave encoder: synthetic blocks go in as the
// play engine hands them over, sox reads the files back. Its failures are
// provoked by an encoder that wraps the real one and can be held or made
// to fail.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/capture/CAudioRecorder.h"
#include "audio/encoders/CWaveEncoder.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WaveFileSizes.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;
using lumira::test::WaitUntil;

// Frame i of the input: left i, right -i (as 16-bit, wrapping), so any
// lost, doubled or shifted frame shows.
int16_t Left(int i) { return static_cast<int16_t>(i * 7 + 1); }
int16_t Right(int i) { return static_cast<int16_t>(-i * 3 - 2); }

// A block of input frames from `start`. The play engine hands float
// blocks, whose conversion to 16-bit is the buffer's own business; 16-bit
// blocks show that the recorder itself changes no sample.
void FillBlock(CAudioBuffer& block, int start, int frames) {
  std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    samples[2 * static_cast<size_t>(i)] = Left(start + i);
    samples[2 * static_cast<size_t>(i) + 1] = Right(start + i);
  }
  block.CopyFromShort(samples.data(), 0, frames);
}

CFileInfo Record(const std::string& linuxPath) {
  CFileInfo record;
  record.SetPath(platform::ToDrivePath(linuxPath).c_str());
  return record;
}

TEncoderSettings Wave() {
  TEncoderSettings settings;
  settings.type = kEncoderWave;
  return settings;
}

long Frames(const std::string& path) {
  const std::string text = RunProgram({"soxi", "-s", path});
  return text.empty() ? -1 : std::stol(text);
}

// The file's samples as sox decodes them.
std::vector<int16_t> RecordedSamples(const TempDir& dir, const std::string& path) {
  const std::string raw = dir.file("decoded.raw");
  RunProgram({"sox", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", raw});
  const std::string bytes = TempDir::read(raw);
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  return samples;
}

// The first mismatch of the file against input frames from `start`; -1
// when all match.
long FirstMismatch(const std::vector<int16_t>& samples, int start) {
  for (size_t f = 0; f < samples.size() / 2; ++f) {
    const int i = start + static_cast<int>(f);
    if (samples[2 * f] != Left(i) || samples[2 * f + 1] != Right(i)) return static_cast<long>(f);
  }
  return -1;
}

// Feeds `total` frames in blocks of the given sizes, calling `between`
// after each block with the frames given so far.
template <class Between>
void Feed(CAudioRecorder& recorder, int total, std::initializer_list<int> sizes, Between between) {
  CAudioBuffer block;
  block.Create(20000, CAudioBuffer::kShort);
  std::vector<int> cycle(sizes);
  int done = 0;
  for (size_t k = 0; done < total; ++k) {
    const int n = std::min(cycle[k % cycle.size()], total - done);
    FillBlock(block, done, n);
    recorder.Write(&block, 0, n);
    done += n;
    between(done);
  }
}

// The real wave encoder, which the test can hold (every write waits for
// the gate) or make fail from a given write on.
struct Gate {
  std::mutex lock;
  std::condition_variable changed;
  bool open = true;
  std::atomic<int> writes{0};
  int failFrom = -1;
  void Set(bool on) {
    {
      std::lock_guard guard(lock);
      open = on;
    }
    changed.notify_all();
  }
};
Gate* g_gate = nullptr;

class GatedWaveEncoder : public CWaveEncoder {
 public:
  BOOL Write(const void* data, DWORD bytes) override {
    const int number = g_gate->writes++;
    std::unique_lock guard(g_gate->lock);
    g_gate->changed.wait(guard, [] { return g_gate->open; });
    if (g_gate->failFrom >= 0 && number >= g_gate->failFrom) return FALSE;
    return CWaveEncoder::Write(data, bytes);
  }
};

CAudioEncoder* MakeGated(DWORD type) { return type == kEncoderWave ? new GatedWaveEncoder : nullptr; }

class AudioRecorder : public ::testing::Test {
 protected:
  void SetUp() override { g_gate = &gate; }
  void TearDown() override {
    gate.Set(true);
    g_gate = nullptr;
  }
  TempDir dir;
  Gate gate;
};

TEST_F(AudioRecorder, CutsIntoTwoFilesExactlyToTheFrame) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("soxi") && HaveProgram("sox"), "sox");
  struct Row {
    const char* what;
    int cutAt;     // frames given when the cut is asked for
    DWORD after;   // frames still going into the first file
    int total;
  } rows[] = {
      {"one frame after a block boundary", 11187, 1, 70001},
      {"a cut counting down across blocks and pool buffers", 3777, 25000, 61234},
      {"a cut that falls exactly on a pool buffer's end", 8187, 5, 20000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string stem = std::to_string(row.cutAt);
    const std::string first = dir.file(stem + "-a.wav");
    const std::string second = dir.file(stem + "-b.wav");
    {
      CAudioRecorder recorder;
      recorder.StartRecording(Record(first), Wave());
      ASSERT_TRUE(recorder.IsRecording());
      Feed(recorder, row.total, {3000, 777, 4410}, [&](int done) {
        if (done == row.cutAt) {
          recorder.SetNextFile(Record(second), Wave(), Record(first), FALSE);
          EXPECT_TRUE(recorder.SplitAfter(row.after));
        }
      });
      recorder.StopRecording(Record(second));
      CAudioBuffer flush;
      flush.Create(16, CAudioBuffer::kFloat);
      recorder.Write(&flush, 0, 16);
      ASSERT_TRUE(WaitUntil([&] { return recorder.IsIdle(); }));
      EXPECT_EQ(recorder.GetDroppedBlocks(), 0u);
      EXPECT_EQ(recorder.GetError(), CAudioRecorder::kNoError);
    }
    const long firstFrames = row.cutAt + static_cast<long>(row.after);
    EXPECT_EQ(Frames(first), firstFrames);
    EXPECT_EQ(Frames(second), row.total - firstFrames);
    EXPECT_EQ(FirstMismatch(RecordedSamples(dir, first), 0), -1);
    EXPECT_EQ(FirstMismatch(RecordedSamples(dir, second), static_cast<int>(firstFrames)), -1);
  }
}

TEST_F(AudioRecorder, SplitWhileIdleChangesNothing) {
  CAudioRecorder recorder;
  EXPECT_FALSE(recorder.SplitAfter(1));
  EXPECT_FALSE(recorder.IsRecording());
}

TEST_F(AudioRecorder, AFileThatCannotBeOpenedStartsNoRecording) {
  CAudioRecorder recorder;
  recorder.StartRecording(Record(dir.file("no-such-folder/x.wav")), Wave());
  EXPECT_FALSE(recorder.IsRecording());
  TEncoderSettings none;
  none.type = 99;
  recorder.StartRecording(Record(dir.file("y.wav")), none);
  EXPECT_FALSE(recorder.IsRecording());
}

TEST_F(AudioRecorder, AHeldEncoderCountsTheBlocksItDropped) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("soxi"), "sox");
  const std::string path = dir.file("held.wav");
  int given = 0;
  DWORD dropped = 0;
  {
    CAudioRecorder recorder(&MakeGated);
    gate.Set(false);
    recorder.StartRecording(Record(path), Wave());
    CAudioBuffer block;
    block.Create(4096, CAudioBuffer::kShort);
    // 40 pool buffers' worth: more than the pool holds while the encoder
    // waits.
    int failures = 0;
    for (int k = 0; k < 80; ++k) {
      FillBlock(block, given, 4096);
      if (!recorder.Write(&block, 0, 4096)) ++failures;
      given += 4096;
    }
    dropped = recorder.GetDroppedBlocks();
    EXPECT_GT(failures, 0);
    EXPECT_EQ(dropped, static_cast<DWORD>(failures)) << "each dropped block is counted once";
    gate.Set(true);
    recorder.StopRecording(Record(path));
  }
  // What the pool held was written; only the dropped audio is missing.
  const long frames = Frames(path);
  EXPECT_GE(frames, (CAudioRecorder::kBuffers - 1) * CAudioRecorder::kBufferFrames);
  EXPECT_LT(frames, given);
}

TEST_F(AudioRecorder, AWriteErrorEndsTheRecordingWithAnError) {
  const std::string path = dir.file("failing.wav");
  CAudioRecorder recorder(&MakeGated);
  gate.failFrom = 1;
  recorder.StartRecording(Record(path), Wave());
  Feed(recorder, 5 * CAudioRecorder::kBufferFrames, {5000}, [](int) {});
  ASSERT_TRUE(WaitUntil([&] { return !recorder.IsRecording(); }));
  EXPECT_EQ(recorder.GetError(), CAudioRecorder::kWriteFailed);
  EXPECT_EQ(std::string(recorder.GetErrorPath()), platform::ToDrivePath(path));
  // The buffer written before the failure stays, in a file any reader takes.
  EXPECT_EQ(recorder.GetErrorFrames(), static_cast<DWORD>(CAudioRecorder::kBufferFrames));
  if (HaveProgram("soxi")) {
    EXPECT_EQ(Frames(path), CAudioRecorder::kBufferFrames);
  }
}

TEST_F(AudioRecorder, AFullWaveFileGoesOnIntoTheNextPart) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("soxi") && HaveProgram("sox"), "sox");
  const std::string path = dir.file("long.wav");
  const std::string parts[] = {path, dir.file("long ( 1).wav"), dir.file("long ( 2).wav")};
  {
    CAudioRecorder recorder;
    recorder.SetWaveFileFrames(10000);
    recorder.StartRecording(Record(path), Wave());
    Feed(recorder, 25000, {3000, 4410}, [](int) {});
    recorder.StopRecording(Record(path));
    ASSERT_TRUE(WaitUntil([&] { return recorder.IsIdle() && std::filesystem::exists(parts[2]); }));
    EXPECT_EQ(recorder.GetError(), CAudioRecorder::kNoError);
  }
  const long frames[] = {10000, 10000, 5000};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(parts[k]);
    EXPECT_EQ(Frames(parts[k]), frames[k]);
    EXPECT_EQ(FirstMismatch(RecordedSamples(dir, parts[k]), 10000 * k), -1) << "the parts join without a gap";
  }
}

// A comment recorded onto a small disk that another program fills after
// three seconds: the recording ends with a write error, and the file keeps
// every second that reached the disk, its header sizes matching it.
TEST_F(AudioRecorder, ARecordingOntoADiskFilledAfterThreeSecondsKeepsThem) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("soxi") && HaveProgram("sox"), "sox");
  const std::string disk = dir.file("disk");
  std::filesystem::create_directory(disk);
  const std::string path = disk + "/comment.wav";
  constexpr int kFilledAt = 3 * 44100;
  // Written by the recorder's thread once the three seconds are in: the
  // whole buffers among them.
  constexpr std::uintmax_t kOnDisk = 46 + kFilledAt / CAudioRecorder::kBufferFrames * CAudioRecorder::kBufferFrames * 4;
  const int code = lumira::test::ExitCodeOnSmallDisk(disk, 4 << 20, [&] {
    {
      CAudioRecorder recorder;
      recorder.StartRecording(Record(path), Wave());
      bool filled = false;
      // The recording grows under a temporary name until it is complete:
      // what the disk's files hold tells how far the recorder's thread got.
      const auto onDisk = [&] {
        std::uintmax_t total = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(disk, ec)) {
          const std::uintmax_t size = entry.file_size(ec);
          if (!ec) total += size;
        }
        return total;
      };
      Feed(recorder, 6 * 44100, {4410}, [&](int done) {
        if (done != kFilledAt) return;
        filled = WaitUntil([&] { return onDisk() >= kOnDisk; }) && lumira::test::FillDiskLeaving(disk, 0);
      });
      if (!filled) return 1;
      if (!WaitUntil([&] { return !recorder.IsRecording() && recorder.IsIdle(); })) return 2;
      if (recorder.GetError() != CAudioRecorder::kWriteFailed) return 3;
    }
    const long data = lumira::test::CheckedWaveData(path);
    if (data < 0) return 4;
    if (Frames(path) != data / 4) return 5;
    const std::string seconds = RunProgram({"soxi", "-D", path});
    if (seconds.empty() || std::stod(seconds) < 2.5) return 6;
    // What was kept is the input itself, from its first frame.
    std::filesystem::remove(disk + "/filler");
    if (FirstMismatch(RecordedSamples(dir, path), 0) != -1) return 7;
    return 0;
  });
  if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small disk can be mounted here";
  EXPECT_EQ(code, 0) << "1 the disk was not filled, 2 the recording went on, 3 no write error, 4 header sizes, "
                        "5 soxi's length, 6 under 2.5 s, 7 not the input";
}

TEST_F(AudioRecorder, ANextFileThatCannotBeOpenedStopsCleanly) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("soxi"), "sox");
  const std::string first = dir.file("first.wav");
  const std::string unreachable = dir.file("missing-folder/next.wav");
  CAudioRecorder recorder;
  recorder.StartRecording(Record(first), Wave());
  Feed(recorder, 30000, {4000}, [&](int done) {
    if (done == 12000) {
      recorder.SetNextFile(Record(unreachable), Wave(), Record(first), FALSE);
      recorder.SplitAfter(500);
    }
  });
  ASSERT_TRUE(WaitUntil([&] { return !recorder.IsRecording(); }));
  EXPECT_EQ(recorder.GetError(), CAudioRecorder::kNextFileFailed);
  EXPECT_EQ(std::string(recorder.GetErrorPath()), platform::ToDrivePath(unreachable));
  EXPECT_EQ(Frames(first), 12500) << "the first file is closed whole";
}

TEST_F(AudioRecorder, DeletingTheRecorderWritesEveryBufferedFrame) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("soxi") && HaveProgram("sox"), "sox");
  const std::string path = dir.file("deleted.wav");
  const int total = 3 * CAudioRecorder::kBufferFrames + 1234;
  {
    CAudioRecorder recorder;
    recorder.StartRecording(Record(path), Wave());
    // No stop and no later block: the part-filled buffer and whatever the
    // thread has not reached yet go out when the recorder goes.
    Feed(recorder, total, {2000}, [](int) {});
  }
  EXPECT_EQ(Frames(path), total);
  EXPECT_EQ(FirstMismatch(RecordedSamples(dir, path), 0), -1);
}

TEST_F(AudioRecorder, RecordedSecondsCountFromTheStart) {
  CAudioRecorder recorder;
  recorder.StartRecording(Record(dir.file("time.wav")), Wave());
  Feed(recorder, 2 * 44100 + 44099, {4410}, [](int) {});
  EXPECT_EQ(recorder.GetRecordedSeconds(), 2u);
  recorder.StopRecording(Record(dir.file("time.wav")));
}

TEST_F(AudioRecorder, AStopCompletesTheFileWithoutAnotherBlock) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("soxi") && HaveProgram("sox"), "sox");
  const std::string path = dir.file("stopped.wav");
  const int total = CAudioRecorder::kBufferFrames + 777;
  CAudioRecorder recorder;
  recorder.StartRecording(Record(path), Wave());
  Feed(recorder, total, {2000}, [](int) {});
  recorder.StopRecording(Record(path));
  // The capture ends with the recording: nothing more is written, and the
  // recorder lives on (as the program's does).
  ASSERT_TRUE(WaitUntil([&] { return recorder.IsIdle() && std::filesystem::exists(path); }))
      << "the stopped recording's file was never completed";
  EXPECT_EQ(Frames(path), total);
  EXPECT_EQ(FirstMismatch(RecordedSamples(dir, path), 0), -1);
}

}  // namespace
