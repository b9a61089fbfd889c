// Frames of videos that ffmpeg makes, one colour a second: the frame asked
// for is the one decoded, whatever the codec and its key frames, in DIB row
// order; files that hold no video are refused.
#include "platform/media/VideoFrameReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/ColourVideo.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::ColourVideo;
using lumira::test::MakeColourVideo;
using lumira::test::TempDir;

struct Bgr {
  int b, g, r;
};

// The pixel at (x, y) counted from the top of the picture.
Bgr PixelAt(const std::vector<uint8_t>& bits, int width, int height, int x, int y) {
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  const uint8_t* p = bits.data() + stride * (height - 1 - y) + x * 3;
  return {p[0], p[1], p[2]};
}

bool Near(Bgr a, Bgr b) { return std::abs(a.b - b.b) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.r - b.r) <= 24; }

constexpr Bgr kRed{0, 0, 255}, kLime{0, 255, 0}, kBlue{255, 0, 0}, kWhite{255, 255, 255};

#define REQUIRE_FFMPEG() LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg")

TEST(VideoFrameReader, DecodesTheFrameAskedForInEveryCodec) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::vector<std::string> seconds = {"red", "lime", "blue", "white"};
  struct Case {
    const char* name;
    std::vector<std::string> output;
  } cases[] = {
      {"intra.avi", {"-c:v", "mjpeg"}},
      {"keyframes.avi", {"-c:v", "mpeg4", "-g", "10"}},
      {"reordered.avi", {"-c:v", "mpeg4", "-g", "10", "-bf", "2"}},
      {"reordered.mp4", {"-c:v", "libx264", "-g", "10", "-pix_fmt", "yuv420p"}},
      {"msmpeg4.avi", {"-c:v", "msmpeg4", "-g", "10"}},
      {"h264.mov", {"-c:v", "libx264", "-g", "10", "-pix_fmt", "yuv420p"}},
      // One key frame (none at the colour changes): frames far ahead are
      // decoded on to, not sought.
      {"one-key.mp4", {"-c:v", "libx264", "-g", "250", "-sc_threshold", "0", "-pix_fmt", "yuv420p"}},
  };
  // Each second's first and last frame, out of order, so that a reader that
  // only runs forward or misses a key frame shows.
  const struct {
    int64_t frame;
    Bgr colour;
  } frames[] = {{75, kWhite}, {0, kRed}, {24, kRed}, {25, kLime}, {99, kWhite}, {49, kLime}, {50, kBlue}, {12, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = MakeColourVideo(dir, c.name, ColourVideo{seconds, 25, "64x48", c.output});
    ASSERT_FALSE(file.empty());
    platform::VideoFrameReader reader;
    ASSERT_TRUE(reader.Open(platform::ToDrivePath(file).c_str()));
    EXPECT_EQ(reader.GetFormat().width, 64);
    EXPECT_EQ(reader.GetFormat().height, 48);
    EXPECT_NEAR(reader.GetFormat().framesPerSecond, 25.0, 0.01);
    EXPECT_EQ(reader.GetFormat().frameCount, 100);
    ASSERT_EQ(reader.GetFrameSize(), 64u * 3 * 48);
    std::vector<uint8_t> bits(reader.GetFrameSize());
    for (const auto& f : frames) {
      ASSERT_TRUE(reader.ReadFrame(f.frame, bits.data(), bits.size())) << "frame " << f.frame;
      const Bgr got = PixelAt(bits, 64, 48, 32, 24);
      EXPECT_TRUE(Near(got, f.colour)) << "frame " << f.frame << ": " << got.b << "," << got.g << "," << got.r;
    }
    // Past the end the stream's last frame stands in.
    ASSERT_TRUE(reader.ReadFrame(400, bits.data(), bits.size()));
    EXPECT_TRUE(Near(PixelAt(bits, 64, 48, 32, 24), kWhite));
  }
}

TEST(VideoFrameReader, RowsAreBottomUpWithPaddedStride) {
  REQUIRE_FFMPEG();
  TempDir dir;
  // 30 pixels wide: 90 bytes a row, padded to 92. Blue above, red below.
  const std::string file = dir.file("halves.avi");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "color=c=red:s=30x20:r=10:d=1,drawbox=x=0:y=0:w=30:h=10:color=blue:t=fill", "-c:v",
                            "mjpeg", file},
                           &code);
  ASSERT_EQ(code, 0);
  platform::VideoFrameReader reader;
  ASSERT_TRUE(reader.Open(platform::ToDrivePath(file).c_str()));
  ASSERT_EQ(reader.GetFrameSize(), 92u * 20);
  std::vector<uint8_t> bits(reader.GetFrameSize());
  ASSERT_TRUE(reader.ReadFrame(0, bits.data(), bits.size()));
  // The first row in memory is the picture's bottom row.
  EXPECT_TRUE(Near(Bgr{bits[0], bits[1], bits[2]}, kRed));
  EXPECT_TRUE(Near(PixelAt(bits, 30, 20, 29, 2), kBlue));
  EXPECT_TRUE(Near(PixelAt(bits, 30, 20, 29, 17), kRed));
}

// The library's vector code writes pixels in blocks of eight: into rows
// laid out bottom-up it once ran past the buffer's end whenever the width
// was not a multiple of 8, corrupting whatever the heap held there (the
// film player's picture of a 1280 x 720 film in a window crashed so).
TEST(VideoFrameReader, ScaledFramesStayInsideTheBuffer) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::string file = dir.file("wide.mp4");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "testsrc=size=1280x720:rate=5:duration=1", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                            file},
                           &code);
  ASSERT_EQ(code, 0);
  platform::VideoFrameReader reader;
  ASSERT_TRUE(reader.Open(platform::ToDrivePath(file).c_str()));
  constexpr uint8_t kGuard = 0xA5;
  constexpr size_t kGuardBytes = 64;
  // Widths of each remainder by 8, from small pictures to the file's own.
  for (const int width : {18, 20, 22, 26, 101, 640, 853, 854, 1022, 1278, 1280}) {
    SCOPED_TRACE(width);
    const int height = std::max(2, width * 9 / 16);
    ASSERT_TRUE(reader.SetOutputSize(width, height));
    std::vector<uint8_t> bits(reader.GetFrameSize() + 2 * kGuardBytes, kGuard);
    uint8_t* frame = bits.data() + kGuardBytes;
    ASSERT_TRUE(reader.ReadFrame(2, frame, reader.GetFrameSize()));
    size_t spoiled = 0;
    for (size_t i = 0; i < kGuardBytes; ++i) {
      spoiled += bits[i] != kGuard ? 1 : 0;
      spoiled += frame[reader.GetFrameSize() + i] != kGuard ? 1 : 0;
    }
    EXPECT_EQ(spoiled, 0u) << "bytes written outside the frame";
    // The picture is there: the test source's bars differ across a row.
    const std::vector<uint8_t> picture(frame, frame + reader.GetFrameSize());
    EXPECT_FALSE(Near(PixelAt(picture, width, height, 0, height / 3), PixelAt(picture, width, height, width - 1, height / 3)));
  }
}

// The calling thread's processor time in seconds: the work it did,
// whatever else the machine runs.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A player on a loaded machine falls behind its sound: its next paint asks
// for a frame far ahead, with no key frame between, and the clock goes on
// while it decodes. Simulated by a clock that runs at the decoder's own
// speed (frames of this thread's work, measured on the same film), and
// three times as fast, a decoder slower than the film. The player reads
// again at each paint. At its own speed a reader that decodes every frame
// on the way never catches up, one that drops the pictures no other refers
// to does. Slower than the film, it never catches up, but the picture must
// not stand until the chase gives up: each read shows a later frame after
// a short stand. Every frame given is the one a fresh reader gives at that
// index.
TEST(VideoFrameReader, APictureBehindTheClockCatchesItUp) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::vector<std::string> bFrames{"-c:v", "libx264", "-bf", "3", "-x264-params", "b-pyramid=none",
                                         "-pix_fmt", "yuv420p"};
  const struct {
    const char* name;
    std::vector<std::string> output;
    bool catchesUp;  // frames carry their times, so pictures can be dropped
  } rows[] = {
      {"b-frames.mp4", bFrames, true},
      {"b-frames.mov", bFrames, true},
      {"b-frames.mkv", bFrames, true},
      // AVI keeps no times: frames are counted, none is dropped.
      {"reordered.avi", {"-c:v", "mpeg4", "-bf", "2"}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string file = dir.file(row.name);
    std::vector<std::string> command{"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                      "testsrc2=size=640x360:rate=25:duration=16", "-g", "400",
                                      "-sc_threshold", "0"};
    command.insert(command.end(), row.output.begin(), row.output.end());
    command.push_back(file);
    int code = -1;
    lumira::test::RunProgram(command, &code);
    ASSERT_EQ(code, 0);
    const std::string path = platform::ToDrivePath(file);
    // The decoder's speed: the work of each of the first 200 frames, next
    // to nothing spent on their conversion.
    platform::VideoFrameReader measured;
    ASSERT_TRUE(measured.Open(path.c_str()));
    ASSERT_TRUE(measured.SetOutputSize(16, 9));
    std::vector<uint8_t> tiny(measured.GetFrameSize());
    const double measureStart = ThreadSeconds();
    for (int64_t frame = 0; frame < 200; ++frame) ASSERT_TRUE(measured.ReadFrame(frame, tiny.data(), tiny.size()));
    const double perFrame = (ThreadSeconds() - measureStart) / 200;
    ASSERT_GT(perFrame, 0);

    for (const int speed : {1, 3}) {
      SCOPED_TRACE("the clock at " + std::to_string(speed) + " times the decoder's speed");
      platform::VideoFrameReader reader;
      ASSERT_TRUE(reader.Open(path.c_str()));
      std::vector<uint8_t> bits(reader.GetFrameSize());
      ASSERT_TRUE(reader.ReadFrame(10, bits.data(), bits.size()));
      // Sixty frames (2.4 s) late, and the clock runs on with the work.
      const double start = ThreadSeconds();
      const auto clock = [&] { return 70 + static_cast<int64_t>((ThreadSeconds() - start) / perFrame * speed); };
      int64_t shown = -1;
      int64_t clockAfter = 70;
      // The film holds 400 frames: the clock stops well before its end.
      while (clockAfter < 300) {
        const int64_t clockBefore = clock();
        const int64_t frame = reader.ReadFrameAtClock(clock, bits.data(), bits.size());
        clockAfter = clock();
        ASSERT_GT(frame, shown) << "a read showed no later frame";
        shown = frame;
        // Half a second of the film, and the frame decoded and converted
        // when it ran out; a chase to its end stands for 250 frames.
        if (row.catchesUp)
          EXPECT_LT(clockAfter - clockBefore, 50)
              << "the picture stood from frame " << clockBefore << " of the clock to " << clockAfter;
        if (shown >= clockAfter - 3) break;
      }
      if (row.catchesUp && speed == 1) {
        EXPECT_GE(shown, clockAfter - 3) << "the picture stays behind the clock, which stands at " << clockAfter;
        EXPECT_LE(shown, clockAfter + 1) << "the picture ran ahead of the clock";
        // Decoding every frame on the way catches up only after 200 frames
        // or more, if at all.
        EXPECT_LT(shown, 70 + 100) << "the chase took more than four seconds of film";
      }
      platform::VideoFrameReader fresh;
      ASSERT_TRUE(fresh.Open(path.c_str()));
      std::vector<uint8_t> expected(fresh.GetFrameSize());
      ASSERT_TRUE(fresh.ReadFrame(shown, expected.data(), expected.size()));
      EXPECT_TRUE(bits == expected) << "frame " << shown << " is not the film's frame " << shown;
      // Reading on from there gives the following frame as a fresh reader does.
      ASSERT_TRUE(reader.ReadFrame(shown + 1, bits.data(), bits.size()));
      ASSERT_TRUE(fresh.ReadFrame(shown + 1, expected.data(), expected.size()));
      EXPECT_TRUE(bits == expected) << "the frame after the chase";
    }
  }
}

TEST(VideoFrameReader, RefusesWhatHoldsNoVideoAndBadRequests) {
  REQUIRE_FFMPEG();
  TempDir dir;
  dir.write("empty.avi", "");
  dir.write("text.avi", "RIFF but nothing a demuxer can use, only words");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "sine=frequency=440:duration=1", dir.file("tone.mp3")},
                           &code);
  ASSERT_EQ(code, 0);
  // Still pictures under a video's name: the start of a JPEG XL code stream
  // (whose decoder once crashed on these very bytes) and a real PNG.
  dir.write("still.avi", std::string("\xff\x0a\x0b\x41\x4c\x4e\x00\x00\x5b\x00\x5b", 11));
  lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=16x16",
                            "-frames:v", "1", "-f", "image2", "-c:v", "png", dir.file("picture.avi")},
                           &code);
  ASSERT_EQ(code, 0);
  for (const char* name : {"still.avi", "picture.avi"}) {
    SCOPED_TRACE(name);
    const platform::VideoFileCheck check = platform::VideoFrameReader::CheckFile(platform::ToDrivePath(dir.file(name)).c_str());
    EXPECT_EQ(check.error, platform::VideoFileError::kBadFormat) << check.text;
  }
  for (const char* name : {"empty.avi", "text.avi", "tone.mp3", "missing.avi", "still.avi", "picture.avi"}) {
    SCOPED_TRACE(name);
    platform::VideoFrameReader reader;
    EXPECT_FALSE(reader.Open(platform::ToDrivePath(dir.file(name)).c_str()));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GetFrameSize(), 0u);
  }

  const std::string file = MakeColourVideo(dir, "one.avi", ColourVideo{{"red"}, 10, "16x16", {"-c:v", "mjpeg"}});
  ASSERT_FALSE(file.empty());
  platform::VideoFrameReader reader;
  ASSERT_TRUE(reader.Open(platform::ToDrivePath(file).c_str()));
  std::vector<uint8_t> bits(reader.GetFrameSize());
  EXPECT_FALSE(reader.ReadFrame(-1, bits.data(), bits.size()));
  EXPECT_FALSE(reader.ReadFrame(0, bits.data(), bits.size() - 1)) << "a buffer too small";
  EXPECT_FALSE(reader.ReadFrame(0, nullptr, bits.size()));
  EXPECT_TRUE(reader.ReadFrame(0, bits.data(), bits.size()));
  reader.Close();
  EXPECT_FALSE(reader.ReadFrame(0, bits.data(), bits.size()));
}

// The DV setting makes DV pictures decode smaller, each step halving the
// side; the frames still come at the file's size, and other codecs decode
// whole whatever is asked.
TEST(VideoFrameReader, DvPicturesDecodeAtTheReducedSizeAskedFor) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::string dv = dir.file("tape.dv"), mpeg = dir.file("disc.mpg");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "color=red:size=720x576:rate=25:duration=0.2",
                            "-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-y", dv},
                           &code);
  ASSERT_EQ(code, 0);
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "color=red:size=720x576:rate=25:duration=0.2",
                            "-c:v", "mpeg1video", "-y", mpeg},
                           &code);
  ASSERT_EQ(code, 0);
  const struct {
    const std::string* file;
    int lowres;
    int width;
    int height;
  } rows[] = {{&dv, 0, 720, 576}, {&dv, 1, 360, 288}, {&dv, 2, 180, 144}, {&dv, 3, 90, 72},
              {&dv, 5, 720, 576}, {&mpeg, 2, 720, 576}};
  for (const auto& row : rows) {
    SCOPED_TRACE(*row.file + " lowres " + std::to_string(row.lowres));
    platform::VideoFrameReader reader;
    reader.SetDvLowres(row.lowres);
    ASSERT_TRUE(reader.Open(platform::ToDrivePath(*row.file).c_str()));
    EXPECT_EQ(reader.GetFormat().width, 720);
    std::vector<uint8_t> bits(reader.GetFrameSize());
    ASSERT_TRUE(reader.ReadFrame(1, bits.data(), bits.size()));
    int width = 0, height = 0;
    reader.GetDecodedSize(width, height);
    EXPECT_EQ(width, row.width);
    EXPECT_EQ(height, row.height);
    EXPECT_TRUE(Near(PixelAt(bits, 720, 576, 700, 560), kRed)) << "the picture fills the frame";
  }
}

}  // namespace
