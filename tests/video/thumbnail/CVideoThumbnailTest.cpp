// Video thumbnails: the frame chosen from the length, the rate and the
// in-marker; that frame decoded from videos ffmpeg makes; the write-back
// that serves the next request from the cache; the factory's choice for
// video files; and the drawing inside the film strip.
#include "video/thumbnail/CVideoThumbnail.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/manager/CTavikQZ.h"
#include "files/model/MediaTypes.h"
#include "platform/base/ResourceStrings.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/ColourVideo.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/thumbs/thumbnail/ThumbnailCacheTestSupport.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "video/files/RegisterVideoFiles.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::ColourVideo;
using lumira::test::MakeColourVideo;
using lumira::test::TempDir;
using thumbs_test::CachedSize;
using thumbs_test::Describe;

constexpr LONGLONG kSecond = 10000000;  // in 100 ns

#define REQUIRE_FFMPEG() LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg")

TEST(ChooseThumbnailFrame, MiddleButNoLaterThanOneSecondOrTheInMarker) {
  // The cap of one second gives 1 × 25 = 25 for the long clips; half of 1 s gives 12.5, cut to 12.
  // A marker counts as a share of the length: 3 s of 4 s times 100 frames is 75, while 0.1 s gives
  // 2.5 and loses to 25. With a frame count of 0 the marker has nothing to scale, so 25 stays.
  const struct {
    const char* what;
    LONGLONG length, inMarker;
    double fps;
    LONGLONG frames, expected;
  } cases[] = {
      {"4 s at 25 fps: the first second's end", 4 * kSecond, 0, 25, 100, 25},
      {"1 s: its middle", kSecond, 0, 25, 25, 12},
      {"0.4 s: its middle", 4 * kSecond / 10, 0, 25, 10, 5},
      {"in-marker at three quarters", 4 * kSecond, 3 * kSecond, 25, 100, 75},
      {"in-marker before the chosen frame", 4 * kSecond, kSecond / 10, 25, 100, 25},
      {"in-marker of a file without a frame count", 4 * kSecond, 3 * kSecond, 25, 0, 25},
      {"NTSC rate is truncated", 10 * kSecond, 0, 29.97, 300, 29},
      {"no rate: the first frame", 4 * kSecond, 0, 0, 0, 0},
      {"no length: the in-marker is not used", 0, 3 * kSecond, 25, 100, 0},
      {"negative in-marker is not used", 4 * kSecond, -kSecond, 25, 100, 25},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseThumbnailFrame(c.length, c.inMarker, c.fps, c.frames), c.expected) << c.what;
}

struct Rgb {
  int r, g, b;
};

// Lossy codecs and scaling shift colours a little. The five colours below differ by 255 in at
// least one channel, so a tolerance of 24 can't confuse them.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24; }

constexpr Rgb kRed{255, 0, 0}, kLime{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// The colour in the middle of a thumbnail's picture.
Rgb Middle(const CThumbnail& t) {
  // Rows are padded to a multiple of four bytes, so the middle row can't be found from width × 3
  // alone.
  const int stride = (t.GetWidth() * 3 + 3) & ~3;
  const BYTE* p = t.GetBits() + stride * (t.GetHeight() / 2) + (t.GetWidth() / 2) * 3;
  // The bytes of a pixel lie in the order blue, green, red.
  return {p[2], p[1], p[0]};
}

class VideoThumbnailTest : public testing::Test {
 protected:
  void SetUp() override {
    thumbs_test::PrepareCache(dir.path());
    RegisterVideoFiles();
  }
  // The cache manager outlives the test. Its files are released here, while the temporary folder
  // that holds them still exists, because the fixture's members are destroyed only after TearDown.
  void TearDown() override { CRVC3Manager::GetInstance()->ReleaseUnusedFiles(); }

  static std::string Drive(const fs::path& path) { return platform::ToDrivePath(path.string()); }

  // A video in the videos folder; its drive path.
  std::string Video(const std::string& name, const ColourVideo& video) {
    const std::string made = MakeColourVideo(videos, name, video);
    // An ASSERT can't be used in a function that returns a value, so a failure is recorded here
    // and the caller stops on the empty path.
    EXPECT_FALSE(made.empty()) << name;
    return made.empty() ? std::string() : Drive(made);
  }

  TempDir dir;
  TempDir videos;
};

TEST_F(VideoThumbnailTest, ChosenFrameIsTheOneShown) {
  REQUIRE_FFMPEG();
  // One second each at 25 frames a second: frames 0 to 24 are red and frame 25 is the first lime
  // one, so choosing one frame too early shows the wrong colour.
  const std::vector<std::string> seconds = {"red", "lime", "blue", "white"};
  // Five colours of 0.2 s: frame 12 lies in the third.
  const std::vector<std::string> fifths = {"red", "lime", "blue", "white", "black"};
  // The clips of 0.2 s a colour last 1 s, with five frames to a colour; frame 12 falls in blue,
  // frames 10 to 14. With -g 10 the frame wanted need not be a key frame, so the reader may have
  // to decode up to it from an earlier one.
  const struct {
    const char* name;
    ColourVideo video;
    Rgb expected;
  } cases[] = {
      {"four.avi", {seconds, 25, "64x48", {"-c:v", "mjpeg"}}, kLime},
      {"keyframes.avi", {seconds, 25, "64x48", {"-c:v", "mpeg4", "-g", "10"}}, kLime},
      {"one.avi", {fifths, 25, "64x48", {"-c:v", "mjpeg"}, "0.2"}, kBlue},
      {"one.mov", {fifths, 25, "64x48", {"-c:v", "libx264", "-pix_fmt", "yuv420p"}, "0.2"}, kBlue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Video(c.name, c.video);
    ASSERT_FALSE(path.empty());
    CVideoThumbnail t;
    // The object lives on the stack and needs a reference of its own, so that a matched AddRef and
    // Release during a call can't take its count back to zero.
    t.AddRef();
    ASSERT_TRUE(t.ExtractVideoFrame(path.c_str(), 200, 200));
    EXPECT_EQ(t.GetWidth(), 64) << "never enlarged";
    EXPECT_EQ(t.GetHeight(), 48);
    const Rgb got = Middle(t);
    EXPECT_TRUE(Near(got, c.expected)) << got.r << "," << got.g << "," << got.b;
    // A smaller box reduces the frame, keeping its shape.
    ASSERT_TRUE(t.ExtractVideoFrame(path.c_str(), 32, 32));
    // 64 × 48 fitted into 32 × 32 is limited by the width: the factor is 1/2, which makes the
    // height 24.
    EXPECT_EQ(t.GetWidth(), 32);
    EXPECT_EQ(t.GetHeight(), 24);
  }
}

TEST_F(VideoThumbnailTest, InMarkerStoredInTheDatabaseMovesTheFrame) {
  REQUIRE_FFMPEG();
  const std::string made = MakeColourVideo(videos, "marked.avi",
                                           ColourVideo{{"red", "lime", "blue", "white"}, 25, "64x48", {"-c:v", "mjpeg"}});
  ASSERT_FALSE(made.empty());
  std::string bytes;
  {
    // Read as binary, so that the copy placed in the database's environment is the same video byte
    // for byte.
    std::ifstream in(made, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  mediadb::test::MediaDbTestEnv env;
  const std::string path = env.File("mnt/disk", "D:", "Videos/marked.avi", bytes);
  CVideoThumbnail t;
  t.AddRef();
  ASSERT_TRUE(t.ExtractVideoFrame(path.c_str(), 200, 200));
  EXPECT_TRUE(Near(Middle(t), kLime)) << "frame 25 before the marker is set";

  // The user's in-marker at three quarters of the 100 frames: frame 75.
  mediadb::test::Record record;
  ASSERT_EQ(GetTavikQZ()->GetFileInfo(path.c_str(), record.get(), FALSE, nullptr, FALSE, FALSE), 1);
  // The marker is turned into a frame by its share of the length, so the record must know the
  // length: 3 s / 4 s × 100 = 75, the first white frame.
  ASSERT_TRUE(record->m_streamFlags & CStreamInfo::LengthValid);
  record->SetInMarker(3 * kSecond);
  // ExtractVideoFrame is given only a path, so a marker set in this record reaches it only once it
  // has been written to the database.
  ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  ASSERT_TRUE(t.ExtractVideoFrame(path.c_str(), 200, 200));
  const Rgb got = Middle(t);
  EXPECT_TRUE(Near(got, kWhite)) << got.r << "," << got.g << "," << got.b;
}

TEST_F(VideoThumbnailTest, WithoutLengthOrFramesThereIsNoPicture) {
  REQUIRE_FFMPEG();
  const std::string good = Video("good.avi", {{"red"}, 25, "64x48", {"-c:v", "mjpeg"}});
  ASSERT_FALSE(good.empty());
  // The header of a real video with its frames overwritten: the length is
  // known, the frames cannot be decoded.
  std::string bytes;
  {
    std::ifstream in(videos.file("good.avi"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // In an AVI file the frames follow the "movi" tag. Overwriting starts four bytes on, behind the
  // tag, so the headers before it keep the length and format.
  const size_t movi = bytes.find("movi");
  ASSERT_NE(movi, std::string::npos);
  for (size_t i = movi + 4; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A);
  videos.write("frameless.avi", bytes);
  videos.write("words.avi", "no video here, only words that a listing calls a video");
  // The three names fail at different points: frames that can't be decoded, a file that is no
  // video, and a file that was never written.
  for (const char* name : {"frameless.avi", "words.avi", "missing.avi"}) {
    SCOPED_TRACE(name);
    const std::string path = Drive(videos.path() / name);
    CFileInfo record;
    Describe(record, path);
    CVideoThumbnail t;
    t.AddRef();
    // A picture held from before is cleared by the failure.
    ASSERT_TRUE(t.Allocate(10, 10, 24));
    const SIZE size{100, 100};
    EXPECT_FALSE(t.Create(&record, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(t.GetWidth(), 0);
    // A failure must leave no entry behind, or a later request would be answered from the cache
    // with a picture that never existed.
    EXPECT_EQ(CachedSize(path, false).cx, 0) << "nothing cached";
  }
}

TEST_F(VideoThumbnailTest, OnlyNormalRequestsDecodeAndTheCacheServesTheNext) {
  REQUIRE_FFMPEG();
  const std::string path = Video("clip.avi", {{"red", "lime", "blue", "white"}, 25, "64x48", {"-c:v", "mjpeg"}});
  ASSERT_FALSE(path.empty());
  CFileInfo record;
  Describe(record, path);
  const SIZE size{100, 100};
  CVideoThumbnail t;
  t.AddRef();
  // The cache is still empty and none of these modes may decode the video, so all three come back
  // without a picture.
  for (const int mode : {CThumbnail::kNoCaches, CThumbnail::kCacheOnly, CThumbnail::kQuick}) {
    EXPECT_FALSE(t.Create(&record, &size, TRUE, mode, nullptr, nullptr)) << "mode " << mode;
    EXPECT_TRUE(t.IsEmpty());
  }
  EXPECT_EQ(CachedSize(path, false).cx, 0);

  ASSERT_TRUE(t.Create(&record, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  // Create enlarges the frame to the size asked for, unlike ExtractVideoFrame: 100 / 64 = 1.5625,
  // and 48 × 1.5625 = 75.
  EXPECT_EQ(t.GetWidth(), 100);
  EXPECT_EQ(t.GetHeight(), 75);
  EXPECT_FALSE(t.IsOutdated());
  EXPECT_TRUE(Near(Middle(t), kLime));
  // The frame as the preview (the video is smaller than the preview size)
  // and fitted into the cache's thumbnail size.
  EXPECT_EQ(CachedSize(path, true).cx, 64);
  EXPECT_EQ(CachedSize(path, false).cx, 100);
  EXPECT_EQ(CachedSize(path, false).cy, 75);

  // Without the file, only the cache can answer.
  ASSERT_TRUE(fs::remove(videos.file("clip.avi")));
  // Drops the picture already held, so that the one found after the next call must have come from
  // the cache.
  t.Free();
  ASSERT_TRUE(t.Create(&record, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_EQ(t.GetWidth(), 100);
  EXPECT_TRUE(Near(Middle(t), kLime));
  // Quick mode was refused above while the cache was empty; now there is an entry for it to find.
  ASSERT_TRUE(t.Create(&record, &size, TRUE, CThumbnail::kQuick, nullptr, nullptr));
  EXPECT_FALSE(t.IsEmpty());
}

TEST_F(VideoThumbnailTest, FactoryGivesVideoFilesTheirKindOnceRegistered) {
  REQUIRE_FFMPEG();
  const std::string path = Video("clip.avi", {{"blue"}, 25, "64x48", {"-c:v", "mjpeg"}});
  ASSERT_FALSE(path.empty());
  CFileInfo record;
  Describe(record, path);
  ASSERT_EQ(record.GetMediaClass(), MediaClassVideo);
  // The maker is registered for the whole program, so it is cleared first. Without a maker the
  // factory has nothing to offer for a video.
  RegisterVideoThumbnailMaker(nullptr);
  EXPECT_EQ(CreateThumbnailForFile(&record, CThumbnail::kNormal, 100), nullptr);
  RegisterVideoThumbnails();
  CThumbnail* made = CreateThumbnailForFile(&record, CThumbnail::kNormal, 100);
  ASSERT_NE(made, nullptr);
  // The factory hands over an object on which the caller must take its own reference; the Release
  // below ends its use.
  made->AddRef();
  EXPECT_NE(dynamic_cast<CVideoThumbnail*>(made), nullptr);
  // The picture is already there without a call to Create, so the factory has loaded it.
  EXPECT_TRUE(Near(Middle(*made), kBlue));
  made->Release();
  // Leaves no maker behind for the tests that run after this one.
  RegisterVideoThumbnailMaker(nullptr);
}

TEST_F(VideoThumbnailTest, DrawStretchedPutsThePictureInsideTheFilmStrip) {
  // The film strip the program ships, made by its script.
  const std::string bitmaps = (dir.path() / "bitmaps").string();
  int code = -1;
  lumira::test::RunProgram({std::string(TESTS_SOURCE_ROOT) + "/scripts/resources/make-program-bitmaps", bitmaps}, &code);
  ASSERT_EQ(code, 0);
  const std::string oldStrings = ResourceStrings::Instance().GetPath();
  // The strings path is moved into the folder that also holds the bitmaps just made. The setting
  // is shared by the whole program, so the old path is kept and put back at the end.
  ResourceStrings::Instance().SetPath(dir.file("strings.txt"));

  CVideoThumbnail t;
  t.AddRef();
  // Upright, so that the picture fills the height between the bands.
  ASSERT_TRUE(t.Allocate(48, 64, 24));
  // A row of 48 × 3 = 144 bytes is a multiple of four and has no padding, so one running index
  // reaches every pixel.
  for (int i = 0; i < 48 * 64; ++i) t.GetBits()[i * 3 + 2] = 255;  // red

  const auto colour = [](const lumira::test::TestCanvas& c, int x, int y) {
    const uint32_t p = c.At(x, y);
    return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  };
  // The cell 200 × 200: the strip inset by 4, the picture between the bands
  // from y 23 to 179, fitted to 117 × 156 from x 41.
  const RECT cell{0, 0, 200, 200};
  // White, so that places the strip leaves open are told from its black bands. The picture's box
  // follows from the height between the bands: 179 - 23 = 156, 156 × 48 / 64 = 117, and (200 -
  // 117) / 2 is cut to 41.
  lumira::test::TestCanvas plain(200, 200, 0xFFFFFF);
  CDC dc;
  dc.Attach(plain.dc());
  RECT used{};
  t.DrawStretched(&dc, &cell, &used, 128, FALSE, nullptr);
  // Detached before the CDC is attached to the second canvas; the device context belongs to the
  // canvas.
  dc.Detach();
  EXPECT_EQ(used.right, 200);
  EXPECT_EQ(used.bottom, 200);
  // Several points lie two or three pixels from an edge, such as y 20 and 25 around the picture's
  // top at 23, so a small shift in the layout shows up.
  const struct {
    const char* what;
    int x, y;
    Rgb expected;
  } points[] = {
      {"outside the inset strip", 1, 1, kWhite},
      {"the upper band", 8, 6, kBlack},
      {"a perforation", 17, 13, kWhite},
      {"the upper band above the picture", 100, 20, kBlack},
      {"the picture, at full opacity", 100, 100, kRed},
      {"the picture's top", 100, 25, kRed},
      {"the picture's bottom", 100, 176, kRed},
      {"the lower band below the picture", 100, 185, kBlack},
      {"the lower band", 8, 193, kBlack},
      {"magenta beside the picture lets the cell show", 30, 100, kWhite},
  };
  for (const auto& p : points) {
    const Rgb got = colour(plain, p.x, p.y);
    EXPECT_TRUE(Near(got, p.expected)) << p.what << ": " << got.r << "," << got.g << "," << got.b;
  }

  // Faded, every second pixel of the cell is whitened.
  lumira::test::TestCanvas faded(200, 200, 0);
  dc.Attach(faded.dc());
  t.DrawStretched(&dc, &cell, nullptr, 255, TRUE, nullptr);
  dc.Detach();
  const Rgb a = colour(faded, 100, 100), b = colour(faded, 101, 100);
  // Two neighbours in a row must be one red and one white; which of them is whitened is left open.
  EXPECT_TRUE((Near(a, kRed) && Near(b, kWhite)) || (Near(a, kWhite) && Near(b, kRed)));
  ResourceStrings::Instance().SetPath(oldStrings);
}

}  // namespace
