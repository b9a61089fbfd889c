// The colour conversions, resampling, affine warp and 8 x 8 DCT beside
// OpenCV's on the same smooth picture, within one level.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "libs/lentix/util/ipp_process/IppiDCT.h"
#include "platform/imaging/PixelTransforms.h"
#include "tests/libs/lentix/TestImages.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

struct Raw {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> bytes;  // top-down, as stored
};

// A binary PGM or PPM as OpenCV writes it: a three-channel result is
// taken as B, G, R and stored reversed, so HSV and L*u*v* come back
// reversed and colour pictures in R, G, B order.
Raw ReadNetpbm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  Raw raw;
  in >> magic >> raw.width >> raw.height >> maxValue;
  in.get();
  raw.channels = magic == "P6" ? 3 : 1;
  raw.bytes.resize(static_cast<std::size_t>(raw.width) * raw.height * raw.channels);
  in.read(reinterpret_cast<char*>(raw.bytes.data()), static_cast<std::streamsize>(raw.bytes.size()));
  return raw;
}

int Pixel(int x, int y, int c) {
  const double v = 128 + 90 * std::sin(x / 9.0 + c) * std::cos(y / 11.0 - c) + 20 * std::sin((x + y) / 5.0);
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// Largest difference over the pixels at least `border` from every edge;
// `circular` channels compare modulo 256 (hue).
int MaxDifference(const uint8_t* ours, std::size_t step, const Raw& theirs, bool reverse, int border,
                  std::vector<int> channels, int circular = -1) {
  int worst = 0;
  for (int y = border; y < theirs.height - border; ++y) {
    for (int x = border; x < theirs.width - border; ++x) {
      for (int c : channels) {
        const int theirsChannel = reverse ? theirs.channels - 1 - c : c;
        const int a = ours[y * step + x * theirs.channels + c];
        const int b = theirs.bytes[(static_cast<std::size_t>(y) * theirs.width + x) * theirs.channels + theirsChannel];
        int d = std::abs(a - b);
        if (c == circular) {
          d = std::min(d, 256 - d);
        }
        worst = std::max(worst, d);
      }
    }
  }
  return worst;
}

TEST(PixelOperationsTest, AgreeWithOpenCv) {
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  lumira::test::TempDir folder;
  const int w = 61;
  const int h = 47;
  std::vector<uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  std::ostringstream ppm;
  ppm << "P6\n" << w << " " << h << "\n255\n";
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        rgb[(y * w + x) * 3 + c] = static_cast<uint8_t>(Pixel(x, y, c));
        ppm << static_cast<char>(Pixel(x, y, c));
      }
    }
  }
  const std::string in = folder.path().string() + "/in.ppm";
  std::ofstream(in, std::ios::binary) << ppm.str();
  const double theta = 0.3;
  const double matrix[6] = {1.1 * std::cos(theta), 1.1 * std::sin(theta), -8.0,
                            -1.1 * std::sin(theta), 1.1 * std::cos(theta), 12.0};
  std::vector<std::string> args = {python, LENTIX_OPENCV_PIXELS, in, folder.path().string(), "40", "30"};
  for (double m : matrix) {
    std::ostringstream v;
    v.precision(17);
    v << m;
    args.push_back(v.str());
  }
  int status = -1;
  lumira::test::RunProgram(args, &status, true);
  LUMIRA_REQUIRE_TOOL(status == 0, "python3 with OpenCV (python3-opencv)");

  const std::size_t step = static_cast<std::size_t>(w) * 3;
  std::vector<uint8_t> out(step * h);
  ASSERT_TRUE(imgprim::RgbToHsv(rgb.data(), step, imgprim::ChannelOrder::Rgb, out.data(), step, w, h));
  // OpenCV's full-range hue is h × 256 / 360 where ours (the imaging
  // library's) is h × 255 / 360: they part by up to 1.
  EXPECT_LE(MaxDifference(out.data(), step, ReadNetpbm(folder.path().string() + "/hsv.ppm"), true, 0, {0, 1, 2}, 0), 1);
  ASSERT_TRUE(imgprim::RgbToLuv(rgb.data(), step, imgprim::ChannelOrder::Rgb, out.data(), step, w, h));
  // OpenCV scales v by 255 / 262 where the imaging library takes 255 / 256:
  // only L and u are compared.
  EXPECT_LE(MaxDifference(out.data(), step, ReadNetpbm(folder.path().string() + "/luv.ppm"), true, 0, {0, 1}), 1);
  std::vector<uint8_t> grey(static_cast<std::size_t>(w) * h);
  ASSERT_TRUE(imgprim::RgbToGrey(rgb.data(), step, imgprim::ChannelOrder::Rgb, grey.data(), w, w, h));
  EXPECT_LE(MaxDifference(grey.data(), w, ReadNetpbm(folder.path().string() + "/grey.pgm"), false, 0, {0}), 1);

  std::vector<uint8_t> small(40 * 3 * 30);
  for (const auto& [name, interpolation] :
       {std::pair{"linear", imgprim::Interpolation::Linear}, std::pair{"cubic", imgprim::Interpolation::Cubic}}) {
    ASSERT_TRUE(imgprim::Resize(rgb.data(), step, w, h, 3, small.data(), 120, 40, 30, 40.0 / w, 30.0 / h,
                                interpolation));
    EXPECT_LE(MaxDifference(small.data(), 120, ReadNetpbm(folder.path().string() + "/" + name + ".ppm"), false, 2, {0, 1, 2}),
              1)
        << name;
  }
  std::vector<uint8_t> warped(step * h, 0);
  ASSERT_TRUE(imgprim::WarpAffine(rgb.data(), step, w, h, 3, warped.data(), step, w, h, matrix,
                                  imgprim::Interpolation::Cubic));
  const Raw theirs = ReadNetpbm(folder.path().string() + "/warp.ppm");
  // Inside the warped picture, away from its edges where the two treat the
  // border differently.
  int worst = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double det = matrix[0] * matrix[4] - matrix[1] * matrix[3];
      const double sx = (matrix[4] * (x - matrix[2]) - matrix[1] * (y - matrix[5])) / det;
      const double sy = (-matrix[3] * (x - matrix[2]) + matrix[0] * (y - matrix[5])) / det;
      if (sx < 3 || sy < 3 || sx > w - 4 || sy > h - 4) {
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        worst = std::max(worst, std::abs(warped[y * step + x * 3 + c] -
                                         theirs.bytes[(static_cast<std::size_t>(y) * w + x) * 3 + c]));
      }
    }
  }
  EXPECT_LE(worst, 1);

  const Raw cvGrey = ReadNetpbm(folder.path().string() + "/grey.pgm");
  unsigned char block[64];
  for (int i = 0; i < 64; ++i) {
    block[i] = cvGrey.bytes[(i / 8) * w + i % 8];
  }
  float coefficients[64];
  IppiDCT().Forward(block, coefficients);
  std::ifstream dct(folder.path().string() + "/dct.txt");
  for (int i = 0; i < 64; ++i) {
    float expected = 0;
    dct >> expected;
    EXPECT_NEAR(coefficients[i], expected, 1e-3) << i;
  }
}

}  // namespace
