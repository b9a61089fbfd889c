/*
 * Checks that stitching keeps the overall brightness of its input. Frames are cropped from one
 * photo with ImageMagick, scaled by a gain and stitched through the callback table; the mean level
 * of the result is then compared with the mean of the frames. The pictures pass through one
 * temporary folder, which also serves as the stitcher's work folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "libs/seamjoin/PanoCallbacks.h"
#include "libs/seamjoin/PanoLibrary.h"
#include "libs/seamjoin/PanoramaBase.h"
#include "tests/libs/seamjoin/SeamjoinTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace seamjoin {
namespace {

constexpr const char* kPhoto = "/usr/lib/python3/dist-packages/skimage/data/coffee.png";

void Magick(const std::vector<std::string>& args) {
  int code = -1;
  const std::string out = lumira::test::RunProgram(args, &code);
  ASSERT_EQ(code, 0) << out;
}

// `stride` is the bytes per pixel: 3 for raw RGB, 4 for stitched rows, whose fourth byte is left
// out. `count` must not be zero, as the sum is divided by it.
double MeanLevel(const uint8_t* pixels, size_t count, int stride) {
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += (pixels[i * stride] + pixels[i * stride + 1] + pixels[i * stride + 2]) / 3.0;
  return sum / static_cast<double>(count);
}

struct Stitched {
  int width = 0, height = 0;
  std::vector<uint8_t> rows;
};

Stitched Stitch(const lumira::test::TempDir& dir, const std::vector<std::string>& photos) {
  test::Host::workFolder = test::DrivePath(dir.path().string());
  TPanoramaCallbacks table = test::Host::Table();
  Stitched result;
  // AddImage, Stitch, FetchResult and Close are called through this same table, so the engine has
  // to be created first.
  PanoramaBase* engine = InitLibrary(&table);
  if (!engine) return result;
  engine->tones().globalLevels = false;
  for (const std::string& photo : photos) EXPECT_EQ(table.AddImage(test::DrivePath(photo).c_str()), 1) << photo;
  if (table.Stitch(&result.width, &result.height)) {
    result.rows.assign(static_cast<size_t>(result.width) * result.height * 4, 0);
    // A lambda without captures converts to a plain function pointer, so the buffer travels as
    // `sink`. At a width of 560, row 2 starts at byte 2 * 560 * 4 = 4480.
    table.FetchResult(&result, [](void* sink, int y) -> void* {
      auto* r = static_cast<Stitched*>(sink);
      return r->rows.data() + static_cast<size_t>(y) * r->width * 4;
    });
  }
  table.Close();
  return result;
}

double RawMean(const lumira::test::TempDir& dir, const std::string& picture) {
  const std::string raw = dir.file("level.rgb");
  int code = -1;
  const std::string out = lumira::test::RunProgram({"convert", picture, "-depth", "8", "rgb:" + raw}, &code);
  EXPECT_EQ(code, 0) << out;
  const std::string pixels = lumira::test::TempDir::read(raw);
  // -1 lies outside 0 to 255, so an empty file cannot pass for a black picture.
  return pixels.empty() ? -1 : MeanLevel(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() / 3, 3);
}

// Three frames cut from one real photo, a quarter of each shared with the
// next, stitched without the panorama's own levels stretch (which moves
// the level on purpose): the row comes out as exposed as its frames
// together, not as its first frame.
TEST(PanoramaExposure, ARowKeepsTheCommonLevelOfItsFrames) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  LUMIRA_REQUIRE_TOOL(std::filesystem::exists(kPhoto), "python3-skimage's photos");
  struct Case {
    const char* what;
    const char* gains[3];
  };
  const Case cases[] = {
      {"equally exposed", {"1", "1", "1"}},
      {"darkest first, brightest last", {"0.85", "1", "1.15"}},
  };
  lumira::test::TempDir dir;
  const double source = [&] {
    Magick({"convert", kPhoto, "-crop", "560x360+20+20", "+repage", dir.file("region.png")});
    return RawMean(dir, dir.file("region.png"));
  }();
  for (const Case& c : cases) {
    std::vector<std::string> frames;
    double frameLevel = 0;
    for (int i = 0; i < 3; ++i) {
      frames.push_back(dir.file("frame" + std::to_string(i) + ".bmp"));
      // The crops start at x 20, 190 and 360 and are 220 wide, so neighbours share 50 columns and
      // the three span the 560 columns of the region above.
      Magick({"convert", kPhoto, "-crop", "220x360+" + std::to_string(20 + 170 * i) + "+20", "+repage", "-evaluate",
              "multiply", c.gains[i], "BMP3:" + frames.back()});
      frameLevel += RawMean(dir, frames.back()) / 3;
    }
    const Stitched result = Stitch(dir, frames);
    ASSERT_GT(result.width, 500) << c.what;
    const double level = MeanLevel(result.rows.data(), static_cast<size_t>(result.width) * result.height, 4);
    // The gains average 1. A row that followed its first frame at 0.85 would turn a level of 100
    // into about 85, far beyond the tolerance.
    EXPECT_NEAR(level, frameLevel, 3) << c.what << "; the photo's own level is " << source;
  }
}

}  // namespace
}  // namespace seamjoin
