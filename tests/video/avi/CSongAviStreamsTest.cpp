// The song's table of AVI streams on clips ffmpeg makes: the limit of 30,
// the messages of failed loads, the intervals of later slots when one slot
// lets go of its streams, and the checks before a dialog takes a file.
#include "video/avi/CSongAviStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "platform/base/ResourceStrings.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "platform/media/VideoFrameReader.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/avi/AviErrors.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

#define REQUIRE_FFMPEG() LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg")

// Keeps the texts of the message boxes shown while it lives.
class MessageLog : public IMessageBoxRoute {
 public:
  // Loads the program's string table first, so that messages looked up by id arrive as the texts
  // the tests expect, then takes over the message boxes.
  MessageLog() {
    ResourceStrings::Instance().SetPath(std::string(TESTS_SOURCE_ROOT) + "/app/program/strings.txt");
    SetMessageBoxRoute(this);
  }
  // Unhooks the route, which would otherwise point to a dead object.
  ~MessageLog() override { SetMessageBoxRoute(nullptr); }
  // Answers at once with OK, so a failing load cannot block the test on a real box. A null text is
  // kept as an empty one, so it still counts as shown.
  int ShowMessageBox(LPCSTR text, UINT) override {
    texts.push_back(text ? text : "");
    return IDOK;
  }
  // In the order shown; tests clear it between steps to count the messages of one step.
  std::vector<std::string> texts;
};

class SongAviStreamsTest : public testing::Test {
 protected:
  // An AVI of `streams` MJPEG video streams of 1 s (the first 32 × 24, the
  // others 16 × 16); its drive path.
  std::string Clip(const std::string& name, int streams) {
    std::vector<std::string> arguments = {"ffmpeg", "-v", "error"};
    // Each stream gets an input of its own. Only the first is 32 x 24, so its size tells it apart
    // from the others.
    for (int i = 0; i < streams; ++i) {
      arguments.insert(arguments.end(),
                       {"-f", "lavfi", "-i", std::string("testsrc=rate=25:duration=1:size=") + (i ? "16x16" : "32x24")});
    }
    // Without explicit maps ffmpeg would pick a single video stream; mapping the inputs in order
    // also fixes the stream order.
    for (int i = 0; i < streams; ++i) arguments.insert(arguments.end(), {"-map", std::to_string(i)});
    arguments.insert(arguments.end(), {"-c:v", "mjpeg", dir.file(name)});
    int status = -1;
    RunProgram(arguments, &status);
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded here and
    // the test goes on.
    EXPECT_EQ(status, 0) << name;
    return platform::ToDrivePath(dir.file(name));
  }
  // A packed 24-bit DIB of that size, every byte 0x77.
  static std::vector<BYTE> Picture(int width, int height) {
    // Header and padded rows in one block: 32 x 24 takes 40 + 96 * 24 = 2344 bytes. The 0x77
    // filling marks pixels that nothing has drawn on.
    std::vector<BYTE> dib(40 + static_cast<size_t>((width * 3 + 3) & ~3) * height, 0x77);
    auto* header = Header(dib);
    *header = BITMAPINFOHEADER{};
    header->biSize = 40;
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 24;
    return dib;
  }
  // A packed DIB starts with its header, and the pixels are found right behind it. The pointer
  // holds only as long as the vector is not resized.
  static BITMAPINFOHEADER* Header(std::vector<BYTE>& dib) { return reinterpret_cast<BITMAPINFOHEADER*>(dib.data()); }
  TempDir dir;
};

TEST_F(SongAviStreamsTest, ThirtyStreamsAtMostAndTheMessagesOfFailedLoads) {
  REQUIRE_FFMPEG();
  const std::string two = Clip("two.avi", 2), three = Clip("three.avi", 3);
  MessageLog log;
  CSongAviStreams song;
  // 14 slots with 2 streams each make 28, two short of the limit.
  for (int slot = 0; slot < 14; ++slot) song.LoadAviIntoSong(two.c_str(), slot);
  ASSERT_EQ(song.GetStreamCount(), 28);
  EXPECT_TRUE(log.texts.empty());
  // A slot owns the half-open interval from `first` to `end`: 13 slots before it hold streams 0 to
  // 25, so slot 13 has 26 and 27.
  EXPECT_EQ(song.Slot(13).first, 26);
  EXPECT_EQ(song.Slot(13).end, 28);

  // Only two places are left for three streams. The load is cut short with one message, and the
  // slot keeps what fitted.
  song.LoadAviIntoSong(three.c_str(), 14);
  EXPECT_EQ(song.GetStreamCount(), 30) << "two of the three are added";
  EXPECT_EQ(song.Slot(14).first, 28);
  EXPECT_EQ(song.Slot(14).end, 30);
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0], "Maximum number of AVI streams.");
  EXPECT_EQ(song.GetFirstDecoder(), 0);

  // Files that add nothing leave the song as it was.
  int status = -1;
  // A valid AVI with sound only: it opens, but has no video stream to add.
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=duration=1", "-c:a", "pcm_s16le",
              dir.file("sound.avi")},
             &status);
  ASSERT_EQ(status, 0);
  dir.write("garbage.avi", std::string(4096, 'G'));
  const struct {
    const char* file;
    const char* message;
  } failures[] = {
      {"sound.avi", "Error while loading file"},
      {"garbage.avi", "Cannot read file. File has wrong format or is damaged."},
      {"missing.avi", "Disc-error while opening file."},
  };
  // A fresh song, far from the limit, so that the limit's message cannot mix with those of the
  // failures.
  CSongAviStreams small;
  small.LoadAviIntoSong(two.c_str(), 0);
  for (const auto& f : failures) {
    log.texts.clear();
    small.LoadAviIntoSong(platform::ToDrivePath(dir.file(f.file)).c_str(), 5);
    ASSERT_EQ(log.texts.size(), 1u) << f.file;
    EXPECT_EQ(log.texts[0], f.message) << f.file;
    EXPECT_EQ(small.GetStreamCount(), 2) << f.file;
    // -1 marks a slot without streams; a failed load must not leave an empty interval such as 2 to
    // 2.
    EXPECT_EQ(small.Slot(5).first, -1) << f.file;
  }
}

TEST_F(SongAviStreamsTest, RemovingASlotsStreamsMovesTheLaterIntervals) {
  REQUIRE_FFMPEG();
  const std::string one = Clip("one.avi", 1), two = Clip("two.avi", 2);
  MessageLog log;
  CSongAviStreams song;
  // The slots now hold the intervals 0-2, 2-4 and 4-5, end excluded.
  song.LoadAviIntoSong(two.c_str(), 0);
  song.LoadAviIntoSong(two.c_str(), 1);
  song.LoadAviIntoSong(one.c_str(), 2);
  ASSERT_EQ(song.GetStreamCount(), 5);
  // One second at 25 frames per second gives frames 0 to 24.
  EXPECT_EQ(song.Slot(2).video.lastFrame, 24);
  EXPECT_EQ(song.Slot(2).video.width, 32);

  song.RemoveAviStreams(1);
  EXPECT_EQ(song.GetStreamCount(), 3);
  EXPECT_EQ(song.Slot(1).first, -1);
  EXPECT_EQ(song.Slot(1).end, -1);
  EXPECT_EQ(song.Slot(0).first, 0) << "earlier slots keep theirs";
  EXPECT_EQ(song.Slot(0).end, 2);
  // Taking out the two streams of slot 1 shifts slot 2 from 4-5 to 2-3.
  EXPECT_EQ(song.Slot(2).first, 2);
  EXPECT_EQ(song.Slot(2).end, 3);

  // The moved slot still decodes its own stream.
  std::vector<BYTE> frame = Picture(32, 24);
  // Drawing goes by the slot's current frame, so it is set before the call: 10 lies within 0 to
  // 24, while 26 is past the end and must fail.
  song.Slot(2).video.currentFrame = 10;
  EXPECT_TRUE(song.DrawAviFrame(2, Header(frame), FALSE));
  song.Slot(2).video.currentFrame = 26;
  EXPECT_FALSE(song.DrawAviFrame(2, Header(frame), FALSE)) << "behind the stream";
  // Loading again into a slot replaces its streams.
  song.LoadAviIntoSong(two.c_str(), 2);
  // The slot's single stream goes and two come in: 3 - 1 + 2 = 4.
  EXPECT_EQ(song.GetStreamCount(), 4);
  EXPECT_EQ(song.Slot(2).first, 2);
  EXPECT_EQ(song.Slot(2).end, 4);
  EXPECT_TRUE(log.texts.empty());
}

// The check has three results: -1 for a file that cannot be opened, without a message, 0 for one
// that opens but cannot be read, with a message, and 1 for a usable clip.
TEST_F(SongAviStreamsTest, CheckAviFileAndErrorMessages) {
  REQUIRE_FFMPEG();
  const std::string one = Clip("one.avi", 1);
  dir.write("garbage.avi", std::string(4096, 'G'));
  MessageLog log;
  EXPECT_EQ(CheckAviFile(platform::ToDrivePath(dir.file("missing.avi")).c_str()), -1);
  EXPECT_TRUE(log.texts.empty()) << "a file that cannot be opened shows nothing";
  EXPECT_EQ(CheckAviFile(one.c_str()), 1);
  EXPECT_TRUE(log.texts.empty());
  EXPECT_EQ(CheckAviFile(platform::ToDrivePath(dir.file("garbage.avi")).c_str()), 0);
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0], "Cannot read file. File has wrong format or is damaged.");

  const struct {
    platform::VideoFileError error;
    UINT id;
  } ids[] = {
      {platform::VideoFileError::kNone, 0},
      {platform::VideoFileError::kBadFormat, 12093},
      {platform::VideoFileError::kNoMemory, 12094},
      {platform::VideoFileError::kReadError, 12095},
      {platform::VideoFileError::kOpenError, 12096},
      {platform::VideoFileError::kOther, 12000},
  };
  // Only the error code is set, so the string id must not depend on the other fields.
  for (const auto& c : ids) {
    platform::VideoFileCheck check;
    check.error = c.error;
    EXPECT_EQ(GetAviErrorStringId(check), c.id);
  }
  // The earlier garbage file left a message in the log; without clearing, the count below would be
  // off.
  log.texts.clear();
  platform::VideoFileCheck other;
  other.error = platform::VideoFileError::kOther;
  other.text = "Protocol not found";
  EXPECT_EQ(ShowAviError(other), 12000u);
  ASSERT_EQ(log.texts.size(), 2u) << "the library's words follow";
  EXPECT_EQ(log.texts[0], "Unknown error.");
  EXPECT_EQ(log.texts[1], "Protocol not found");
}

TEST_F(SongAviStreamsTest, QuarterSizeDrawsTheFrameHalvedInTheMiddleAndAllDrawsEveryStream) {
  REQUIRE_FFMPEG();
  const std::string two = Clip("two.avi", 2);
  int status = -1;
  // Has ffmpeg extract frame 10 of the first stream as an independent reference. The comma inside
  // eq() is escaped because a bare one would separate filters.
  RunProgram({"ffmpeg", "-v", "error", "-i", dir.file("two.avi"), "-map", "0:0", "-vf", "select=eq(n\\,10)", "-frames:v",
              "1", "-pix_fmt", "bgr24", "-f", "rawvideo", dir.file("frame10.raw")},
             &status);
  ASSERT_EQ(status, 0);
  std::ifstream in(dir.file("frame10.raw"), std::ios::binary);
  const std::vector<BYTE> expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Raw frames have no header and no padding: 32 * 24 * 3 = 2304 bytes, top row first.
  ASSERT_EQ(expected.size(), 32u * 24u * 3u);

  MessageLog log;
  CSongAviStreams song;
  song.LoadAviIntoSong(two.c_str(), 3);
  ASSERT_EQ(song.Slot(3).end - song.Slot(3).first, 2);
  // Loading sets the slot's video data, so frame and size mode are chosen after it.
  song.Slot(3).video.currentFrame = 10;
  song.Slot(3).quarterSize = TRUE;
  // A 64 × 48 picture: the first stream's 32 × 24 frame lands 1:1 at (16, 12).
  std::vector<BYTE> first = Picture(64, 48);
  ASSERT_TRUE(song.DrawAviFrame(3, Header(first), FALSE));
  const size_t stride = 64 * 3;
  // Finds a pixel counted from the top in a DIB stored bottom row first: y = 0 is stored row 47.
  // The 64 pixel rows take 192 bytes and need no padding.
  const auto at = [&](const std::vector<BYTE>& dib, int x, int y) { return &dib[40 + (47 - y) * stride + x * 3]; };
  int worst = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x)
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(at(first, 16 + x, 12 + y)[c] - expected[(y * 32 + x) * 3 + c]));
  // Keeps the largest difference of any colour byte and allows 2, since two ways of decoding and
  // converting MJPEG may round differently.
  EXPECT_LE(worst, 2) << "the middle holds frame 10 of the first stream";
  // The frame covers x 16 to 47 and y 12 to 35. Besides two corners, the points lie directly
  // beside it: x = 15 on the left, x = 48 on the right and y = 36 below.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{15, 30}, std::pair{48, 12}, std::pair{30, 36}, std::pair{63, 47}})
    EXPECT_EQ(at(first, x, y)[0], 0x77) << "outside the middle stays: " << x << ", " << y;

  // With `all` the second stream (16 × 16) draws over the first.
  std::vector<BYTE> every = Picture(64, 48);
  // Drawn on a fresh picture from the same frame number, so a difference from `first` can only
  // come from the second stream.
  ASSERT_TRUE(song.DrawAviFrame(3, Header(every), TRUE));
  // The headers are skipped, so only pixels are compared.
  EXPECT_NE(std::vector<BYTE>(first.begin() + 40, first.end()), std::vector<BYTE>(every.begin() + 40, every.end()));
  EXPECT_EQ(at(every, 0, 0)[0], 0x77);

  // Without quarter size the frame is fitted into the whole picture.
  song.Slot(3).quarterSize = FALSE;
  // A new picture again, so that 0x77 in the corner would still mean that nothing was drawn there.
  std::vector<BYTE> fitted = Picture(64, 48);
  ASSERT_TRUE(song.DrawAviFrame(3, Header(fitted), FALSE));
  EXPECT_NE(at(fitted, 0, 0)[0], 0x77) << "the corner is drawn";
  EXPECT_TRUE(log.texts.empty());
}

}  // namespace
