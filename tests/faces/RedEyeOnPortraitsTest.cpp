// The automatic red-eye search on real portraits, with the face detector
// the program uses and the correction the photo then gets: brown eyes,
// skin and glasses keep every pixel, and pupils painted red are found and
// lose their red.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "faces/binding/FacePicture.h"
#include "faces/detection/CRedEyeFaceDetector.h"
#include "imaging/bitmap/CRedEyeList.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/redeye/CRedEyeDetection.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"

namespace {

constexpr const char* kAstronaut = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
constexpr const char* kGraceHopper = "/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg";
// A portrait and its pupils (x, y from the top).
struct Sitter {
  const char* path;
  POINT pupils[2];
};
const Sitter kSitters[] = {
    {kAstronaut, {{203, 101}, {246, 103}}},
    {kGraceHopper, {{221, 190}, {305, 187}}},
};
constexpr int kPupilRadius = 3;

// A portrait as a bottom-up packed 24-bit DIB.
std::vector<BYTE> Portrait(const char* path) {
  std::vector<BYTE> dib;
  const auto loaded = LoadFacePicture(platform::ToDrivePath(path).c_str(), false);
  if (!loaded || loaded->biBitCount != 24) return dib;
  const int width = loaded->biWidth, height = std::abs(loaded->biHeight);
  const int stride = (3 * width + 3) & ~3;
  dib.resize(sizeof(BITMAPINFOHEADER) + size_t(stride) * height);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  InitDibHeader(header, width, height, 24);
  const BYTE* from = PackedDibBits(loaded.get());
  for (int r = 0; r < height; ++r)
    std::memcpy(PackedDibBits(header) + size_t(r) * stride,
                from + size_t(loaded->biHeight < 0 ? height - 1 - r : r) * stride, size_t(stride));
  return dib;
}

BITMAPINFOHEADER* Header(std::vector<BYTE>& dib) { return reinterpret_cast<BITMAPINFOHEADER*>(dib.data()); }

BYTE* PixelAt(std::vector<BYTE>& dib, int x, int yFromTop) {
  BITMAPINFOHEADER* header = Header(dib);
  const int stride = (3 * header->biWidth + 3) & ~3;
  return PackedDibBits(header) + size_t(header->biHeight - 1 - yFromTop) * stride + 3 * size_t(x);
}

// Red pupils as a flash makes them: a red disc with a darker rim.
void PaintRedPupils(std::vector<BYTE>& dib, const Sitter& sitter) {
  for (const POINT& eye : sitter.pupils)
    for (int dy = -kPupilRadius; dy <= kPupilRadius; ++dy)
      for (int dx = -kPupilRadius; dx <= kPupilRadius; ++dx) {
        const int d2 = dx * dx + dy * dy;
        if (d2 > kPupilRadius * kPupilRadius) continue;
        BYTE* p = PixelAt(dib, eye.x + dx, eye.y + dy);
        p[0] = 40, p[1] = 30, p[2] = static_cast<BYTE>(d2 * 2 > kPupilRadius * kPupilRadius ? 170 : 220);
      }
}

// How much the red of the pupil stands above its green and blue, on average.
double RedExcess(const std::vector<BYTE>& dib, POINT pupil) {
  double excess = 0;
  int pixels = 0;
  for (int dy = -kPupilRadius; dy <= kPupilRadius; ++dy)
    for (int dx = -kPupilRadius; dx <= kPupilRadius; ++dx)
      if (dx * dx + dy * dy <= kPupilRadius * kPupilRadius) {
        const BYTE* p = PixelAt(const_cast<std::vector<BYTE>&>(dib), pupil.x + dx, pupil.y + dy);
        excess += p[2] - std::max(p[0], p[1]);
        ++pixels;
      }
  return excess / pixels;
}

// Searches the eyes and corrects them as the photo's rendering does; the
// number of pixels that changed.
int SearchAndCorrect(std::vector<BYTE>& dib, std::vector<RECT>& eyes) {
  CRedEyeFaceDetector finder;
  eyes = CRedEyeDetection(finder, 0).Run(Header(dib), nullptr, nullptr);
  const std::vector<BYTE> before = dib;
  CRedEyeList list;
  list.AddAll(eyes);
  const BITMAPINFOHEADER* header = Header(dib);
  list.Apply(PackedDibBits(Header(dib)), header->biWidth, header->biHeight, header->biWidth, header->biHeight);
  int changed = 0;
  for (size_t i = sizeof(BITMAPINFOHEADER); i < dib.size(); ++i) changed += dib[i] != before[i];
  return changed;
}

TEST(RedEyeOnPortraits, FacesWithoutRedEyesKeepEveryPixel) {
  for (const Sitter& sitter : kSitters) {
    const char* path = sitter.path;
    SCOPED_TRACE(path);
    LUMIRA_REQUIRE_TOOL(std::filesystem::exists(path), path);
    std::vector<BYTE> dib = Portrait(path);
    ASSERT_FALSE(dib.empty());
    std::vector<RECT> eyes;
    EXPECT_EQ(SearchAndCorrect(dib, eyes), 0);
    for (const RECT& e : eyes) ADD_FAILURE() << "an eye at " << e.left << "," << e.top << " - " << e.right << "," << e.bottom;
  }
}

TEST(RedEyeOnPortraits, RedPupilsPaintedOnAPortraitAreFoundAndCorrected) {
  for (const Sitter& sitter : kSitters) {
    SCOPED_TRACE(sitter.path);
    LUMIRA_REQUIRE_TOOL(std::filesystem::exists(sitter.path), sitter.path);
    std::vector<BYTE> dib = Portrait(sitter.path);
    ASSERT_FALSE(dib.empty());
    PaintRedPupils(dib, sitter);
    const std::vector<BYTE> painted = dib;
    std::vector<RECT> eyes;
    SearchAndCorrect(dib, eyes);
    EXPECT_EQ(eyes.size(), 2u);
    for (const POINT& pupil : sitter.pupils) {
      bool covered = false;
      for (const RECT& e : eyes)
        covered = covered || (e.left <= pupil.x && pupil.x < e.right && e.top <= pupil.y && pupil.y < e.bottom &&
                              e.right - e.left <= 8 * kPupilRadius && e.bottom - e.top <= 8 * kPupilRadius);
      EXPECT_TRUE(covered) << "the pupil at " << pupil.x << "," << pupil.y;
      // Most of the red painted over green and blue is gone.
      EXPECT_LT(RedExcess(dib, pupil), 0.5 * RedExcess(painted, pupil))
          << "the pupil at " << pupil.x << "," << pupil.y << " stays red";
    }
  }
}

}  // namespace
