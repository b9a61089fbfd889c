// The video file handle on videos ffmpeg makes: the format facts against
// ffprobe's count, a decoded frame against ffmpeg's own, ".rvv" files read
// through the built-in stream, frame reads queued on the fill thread through
// the file-system manager, and files no reader serves.
#include "video/files/CVCMFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/files/CMMVideoFile.h"
#include "video/files/RegisterVideoFiles.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// Makes short clips with ffmpeg and checks that CVCMFile reports and decodes them as ffprobe and
// ffmpeg do. MakeClip writes the file, FfprobeCounted gives the expected facts, and FfmpegFrame
// with MaxDifference judges single frames. The paths are turned into drive paths before the reader
// sees them, while the tools get the plain ones. The last test reaches the same reader through the
// file-system manager, which needs RegisterVideoFiles first. Tests that make clips begin with this
// macro, as they depend on the tool.
#define REQUIRE_FFMPEG() LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg")

constexpr int kWidth = 320, kHeight = 240;
// Rows are padded to a multiple of four bytes. At this width 960 is already one, so a frame is 960
// x 240 = 230400 bytes.
constexpr size_t kRow = (kWidth * 3 + 3) & ~3;
constexpr size_t kFrameBytes = kRow * kHeight;

// ffmpeg's test picture, 4 s at 25 fps, in `name` with the given codec.
std::string MakeClip(const TempDir& dir, const std::string& name, const std::vector<std::string>& codec) {
  std::vector<std::string> arguments = {"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                                        "testsrc=size=320x240:rate=25:duration=4"};
  // The codec options apply to the output, so they must stand after the input and before the file
  // name.
  arguments.insert(arguments.end(), codec.begin(), codec.end());
  arguments.push_back(dir.file(name));
  int status = -1;
  RunProgram(arguments, &status);
  // An empty name tells the caller that no clip was made.
  return status == 0 ? dir.file(name) : std::string();
}

struct Probe {
  int width = 0, height = 0, frames = 0;
  double rate = 0;
};

// Reads the key=value lines ffprobe prints for the first video stream. The frames are counted by
// decoding them, so the number does not rest on what the container claims. A key that is not
// printed leaves its field at zero.
Probe FfprobeCounted(const std::string& file) {
  int status = -1;
  const std::string out =
      RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                  "stream=width,height,r_frame_rate,nb_read_frames", "-of", "default=noprint_wrappers=1", file},
                 &status);
  Probe probe;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "width") probe.width = std::atoi(value.c_str());
    if (key == "height") probe.height = std::atoi(value.c_str());
    if (key == "nb_read_frames") probe.frames = std::atoi(value.c_str());
    if (key == "r_frame_rate") {
      const size_t slash = value.find('/');
      // The rate comes as a fraction. Reading "30000/1001" stops at the slash for the first
      // number, and the division gives about 29.97; without a slash the divisor is 1.
      probe.rate = std::atof(value.c_str()) / (slash == std::string::npos ? 1 : std::atof(value.c_str() + slash + 1));
    }
  }
  return probe;
}

// ffmpeg's frame `n` as top-down BGR rows.
std::string FfmpegFrame(const std::string& file, int n) {
  int status = -1;
  // The comma inside eq() is escaped because a bare one would end the filter. Frames count from 0,
  // as ReadFrames does.
  return RunProgram({"ffmpeg", "-v", "error", "-i", file, "-vf", "select=eq(n\\," + std::to_string(n) + ")",
                     "-frames:v", "1", "-pix_fmt", "bgr24", "-f", "rawvideo", "-"},
                    &status);
}

// Largest difference between a bottom-up DIB's pixels and top-down rows.
int MaxDifference(const BYTE* bottomUp, const std::string& topDown) {
  // Two bytes can differ by 255 at most, so 256 marks missing or short output and fails any
  // tolerance.
  if (topDown.size() != static_cast<size_t>(kWidth) * 3 * kHeight) return 256;
  int most = 0;
  for (int y = 0; y < kHeight; ++y) {
    // The top row of the picture is the last row of the DIB: y = 0 reads at 960 x 239 = 229440.
    // The other side has no padding and starts at the top.
    const BYTE* ours = bottomUp + kRow * static_cast<size_t>(kHeight - 1 - y);
    const auto* theirs = reinterpret_cast<const BYTE*>(topDown.data()) + static_cast<size_t>(kWidth) * 3 * y;
    for (int x = 0; x < kWidth * 3; ++x) most = std::max(most, std::abs(ours[x] - theirs[x]));
  }
  return most;
}

TEST(CVCMFileTest, FormatAndFramesMatchFfmpeg) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const struct {
    const char* name;
    std::vector<std::string> codec;
  } clips[] = {
      {"clip.avi", {"-c:v", "mjpeg", "-q:v", "3"}},
      {"clip.mpg", {"-c:v", "mpeg2video", "-q:v", "3"}},
      {"clip.mp4", {"-c:v", "libx264", "-pix_fmt", "yuv420p"}},
  };
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip.name);
    const std::string made = MakeClip(dir, clip.name, clip.codec);
    ASSERT_FALSE(made.empty());
    const Probe probe = FfprobeCounted(made);
    // Four seconds at 25 frames make 100; another count would mean the clip itself is not what the
    // test needs.
    ASSERT_EQ(probe.frames, 100);
    CVCMFile file;
    VideoFormatInfo format;
    ASSERT_EQ(file.Open(platform::ToDrivePath(made).c_str(), &format), CVCMFile::kOpened);
    EXPECT_EQ(format.width, probe.width);
    EXPECT_EQ(format.height, probe.height);
    EXPECT_FLOAT_EQ(format.framesPerSecond, static_cast<float>(probe.rate));
    EXPECT_EQ(static_cast<int>(format.frameCount), probe.frames);
    const BITMAPINFOHEADER* header = file.GetFormatHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biBitCount, 24);
    EXPECT_EQ(header->biSizeImage, kFrameBytes);

    // Frame 50 alone, then 49 to 51 in one read: the buffer holds each
    // frame's header before its pixels.
    std::vector<BYTE> buffer(3 * (sizeof(BITMAPINFOHEADER) + kFrameBytes));
    // The result counts pixel bytes only. One frame returns 230400 although its header takes 40
    // more bytes in the buffer.
    EXPECT_EQ(file.ReadFrames(50, 50, buffer.data(), static_cast<int>(buffer.size())), static_cast<int>(kFrameBytes));
    EXPECT_LE(MaxDifference(buffer.data() + sizeof(BITMAPINFOHEADER), FfmpegFrame(made, 50)), 2);
    EXPECT_EQ(file.ReadFrames(49, 51, buffer.data(), static_cast<int>(buffer.size())),
              static_cast<int>(3 * kFrameBytes));
    // Each frame starts one header and one picture after the last, so the third of the read, frame
    // 51, begins at byte 460880.
    const size_t step = sizeof(BITMAPINFOHEADER) + kFrameBytes;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(reinterpret_cast<const BITMAPINFOHEADER*>(buffer.data() + i * step)->biWidth, kWidth);
      EXPECT_LE(MaxDifference(buffer.data() + i * step + sizeof(BITMAPINFOHEADER), FfmpegFrame(made, 49 + i)), 2)
          << "frame " << 49 + i;
    }
    EXPECT_EQ(file.GetFailedFrames(), 0);
    // Too small a buffer takes no frame.
    EXPECT_EQ(file.ReadFrames(0, 0, buffer.data(), 100), 0);
  }
}

TEST(CVCMFileTest, FilesNoReaderServesAreRefused) {
  TempDir dir;
  const std::string words = platform::ToDrivePath(dir.write("words.mp4", "not a video at all"));
  const std::string missing = platform::ToDrivePath(dir.file("missing.mkv"));
  // The extension alone sends this file to the built-in reader, so the code expected below is that
  // reader's and not kNoReader.
  const std::string badRvv = platform::ToDrivePath(dir.write("bad.rvv", "RVRIFF64"));
  const struct {
    const char* what;
    const char* path;
    int expected;
  } cases[] = {
      {"no path", nullptr, CVCMFile::kNoPath},
      {"empty path", "", CVCMFile::kNoPath},
      {"no video inside", words.c_str(), CVCMFile::kNoReader},
      {"missing file", missing.c_str(), CVCMFile::kNoReader},
      {"a damaged .rvv is the reader's own failure", badRvv.c_str(), CMMVideoFile::kCannotOpen},
  };
  for (const auto& c : cases) {
    // Each case gets a new object, so the null header and fill thread checked after the refusal
    // cannot come from an earlier one.
    CVCMFile file;
    VideoFormatInfo format;
    EXPECT_EQ(file.Open(c.path, &format), c.expected) << c.what;
    EXPECT_EQ(file.GetFormatHeader(), nullptr) << c.what;
    EXPECT_EQ(file.GetFillThread(0), nullptr) << c.what;
  }
}

TEST(CVCMFileTest, FileSystemManagerQueuesReadsOnTheFillThread) {
  REQUIRE_FFMPEG();
  // Comes before the manager opens anything; the cast further down confirms that the reader it
  // hands out is a CVCMFile.
  RegisterVideoFiles();
  TempDir dir;
  const std::string made = MakeClip(dir, "queued.avi", {"-c:v", "mjpeg", "-q:v", "3"});
  ASSERT_FALSE(made.empty());
  const std::string path = platform::ToDrivePath(made);
  CTavikQZ* files = GetTavikQZ();
  ASSERT_NE(files, nullptr);
  CFileInfo record;
  // The record filled here is what OpenVideoFile is given next, so this call has to succeed first.
  ASSERT_EQ(files->GetFileInfo(path.c_str(), &record, FALSE, nullptr, FALSE, FALSE), 1);
  EXPECT_EQ(record.GetLengthMs(), 4000) << "the record's length";
  IVideoReader* reader = nullptr;
  VideoFormatInfo format;
  ASSERT_EQ(files->OpenVideoFile(&record, &reader, 0, &format, 0), 0);
  ASSERT_NE(dynamic_cast<CVCMFile*>(reader), nullptr);
  EXPECT_EQ(format.frameCount, 100u);
  std::vector<BYTE> buffer(sizeof(BITMAPINFOHEADER) + kFrameBytes);
  // The request runs on the fill thread but returns only when it is finished, so the buffer can be
  // compared at once. It has room for exactly one header and one frame, 230440 bytes.
  EXPECT_EQ(files->VideoRequestSync(reader, 75, 1, buffer.data(), static_cast<LONG>(buffer.size())), 0);
  EXPECT_LE(MaxDifference(buffer.data() + sizeof(BITMAPINFOHEADER), FfmpegFrame(made, 75)), 2);
  // The reader goes back to the manager that opened it and must not be used after this.
  files->CloseVideoFile(reader);
}

}  // namespace
