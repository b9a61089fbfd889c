// The pixel operations under the face detector against OpenCV: the same
// pictures go through both and every sample must agree within one grey
// level (the integrals and deviations within float rounding). OpenCV runs
// in a Python helper; the tests are skipped where it is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/imaging/HaarClassifier.h"
#include "platform/imaging/ImagePrimitives.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The check starts Python, so its answer is kept in a static and worked out once per process.
// Anything but exit status 0 from importing cv2 counts as not installed.
bool PrimitivesHaveOpenCv() {
  static const bool have = [] {
    int status = -1;
    lumira::test::RunProgram({"/usr/bin/python3", "-c", "import cv2"}, &status);
    return status == 0;
  }();
  return have;
}

// Rows follow each other without padding, so Step() is exactly width * channels: 111 bytes for 37
// RGB pixels, not rounded up to a multiple of four.
struct PrimitivePicture {
  int width;
  int height;
  int channels;
  std::vector<uint8_t> pixels;  // packed rows
  const uint8_t* Row(int y) const { return &pixels[static_cast<std::size_t>(y) * width * channels]; }
  std::size_t Step() const { return static_cast<std::size_t>(width) * channels; }
};

// Smooth waves with noise on top: both the interpolation and the edges of
// the kernels get something to do.
PrimitivePicture MakePicture(int width, int height, int channels, unsigned seed) {
  PrimitivePicture p{width, height, channels, {}};
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    // x counts samples, not pixels: x % channels is the channel and the integer division x /
    // channels the pixel's column.
    for (int x = 0; x < width * channels; ++x) {
      const int c = x % channels;
      // The channel number shifts the phase of both waves, so the channels differ and a mixed-up
      // channel order shows in the comparison.
      const double wave = 127.5 + 90.0 * std::sin(x / channels / 5.0 + c + seed) * std::cos(y / 7.0 - c);
      // The wave spans 37.5 to 217.5 and the noise adds -10 to 10, so samples stay between 27.5
      // and 227.5 and clipping never flattens them. The generator's sequence is fixed by the
      // standard: the same seed gives the same noise everywhere.
      p.pixels.push_back(static_cast<uint8_t>(std::clamp<double>(wave + static_cast<int>(random() % 21) - 10, 0, 255)));
    }
  }
  return p;
}

// Runs one operation of the Python helper on the picture and returns its raw output as values of
// T. T must be the sample type the helper writes for that operation, as the file carries no type;
// bytes short of a whole T at the end are dropped.
template <typename T>
std::vector<T> Reference(const PrimitivePicture& picture, const std::string& op, const std::vector<std::string>& args) {
  const lumira::test::TempDir dir;
  const fs::path in = dir.path() / "in.raw";
  const fs::path out = dir.path() / "out.raw";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the helper opens it.
  std::ofstream(in, std::ios::binary)
      .write(reinterpret_cast<const char*>(picture.pixels.data()), static_cast<std::streamsize>(picture.pixels.size()));
  std::vector<std::string> command = {"/usr/bin/python3", LUMIRA_PRIMITIVES_REFERENCE, op, in.string(),
                                      std::to_string(picture.width), std::to_string(picture.height),
                                      std::to_string(picture.channels), out.string()};
  // Arguments of the single operation, such as scale factors or a window, come after the fixed
  // ones.
  command.insert(command.end(), args.begin(), args.end());
  int status = -1;
  lumira::test::RunProgram(command, &status, true);
  // ASSERT_EQ cannot be used in a function that returns a value, so after a failure the code goes
  // on with whatever the output file holds, perhaps nothing.
  EXPECT_EQ(status, 0) << op;
  std::ifstream file(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<T> values(bytes.size() / sizeof(T));
  // Copied rather than cast, since a char buffer need not be read as T in place.
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
  return values;
}

// Returns the largest difference between samples at the same index. Different lengths start at
// 256, more than two bytes can differ by (255), so a result of the wrong size fails every
// tolerance.
int LargestDifference(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& theirs) {
  int worst = ours.size() == theirs.size() ? 0 : 256;
  for (std::size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i) {
    worst = std::max(worst, std::abs(ours[i] - theirs[i]));
  }
  return worst;
}

// Skipping in SetUp keeps the test body from running. Tests that need no OpenCV use plain TEST
// with another suite name and so run everywhere.
class ImagePrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrimitivesHaveOpenCv()) {
      GTEST_SKIP() << "python3-opencv is not installed";
    }
  }
};

TEST_F(ImagePrimitivesTest, ColourConversionsAgreeWithOpenCv) {
  const PrimitivePicture rgb = MakePicture(37, 23, 3, 1);
  std::vector<uint8_t> grey(37 * 23);
  ASSERT_TRUE(imgprim::RgbToGrey(rgb.pixels.data(), rgb.Step(), imgprim::ChannelOrder::Rgb, grey.data(), 37, 37, 23));
  EXPECT_LE(LargestDifference(grey, Reference<uint8_t>(rgb, "grey", {})), 1);

  std::vector<uint8_t> yuv(37 * 23 * 3);
  ASSERT_TRUE(imgprim::RgbToYuv(rgb.pixels.data(), rgb.Step(), imgprim::ChannelOrder::Rgb, yuv.data(), 37 * 3, 37, 23));
  EXPECT_LE(LargestDifference(yuv, Reference<uint8_t>(rgb, "yuv", {})), 1);

  // The same picture in blue-green-red order gives the same grey.
  PrimitivePicture bgr = rgb;
  for (std::size_t i = 0; i < bgr.pixels.size(); i += 3) std::swap(bgr.pixels[i], bgr.pixels[i + 2]);
  std::vector<uint8_t> fromBgr(37 * 23);
  ASSERT_TRUE(imgprim::RgbToGrey(bgr.pixels.data(), bgr.Step(), imgprim::ChannelOrder::Bgr, fromBgr.data(), 37, 37, 23));
  // Exact, not within one level: after the swap both calls see the same red, green and blue values
  // and differ only in where they find them.
  EXPECT_EQ(fromBgr, grey);
}

TEST_F(ImagePrimitivesTest, ResizesAgreeWithOpenCv) {
  struct Case {
    const char* what;
    bool lanczos;
    double factor;
  };
  const Case cases[] = {
      {"lanczos, the identity", true, 1.0},
      {"lanczos, a pyramid step", true, 1.0 / 1.15},
      {"lanczos, a large shrink", true, 0.3},
      {"lanczos, enlarging", true, 1.7},
      {"linear, a pyramid step", false, 1.0 / 1.2},
      {"linear, a large shrink", false, 0.25},
  };
  const PrimitivePicture grey = MakePicture(83, 61, 1, 7);
  for (const Case& c : cases) {
    // std::to_string keeps six decimals, so the helper gets 0.869565 for 1 / 1.15 while our resize
    // gets the full double.
    const std::vector<uint8_t> theirs =
        Reference<uint8_t>(grey, c.lanczos ? "lanczos" : "linear", {std::to_string(c.factor), std::to_string(c.factor)});
    // The size must round as the helper's does, or the lengths differ and the comparison fails.
    // For 1 / 1.15, 83 x 61 becomes 72 x 53; for 0.25 it becomes 21 x 15.
    const int w = static_cast<int>(std::lround(83 * c.factor));
    const int h = static_cast<int>(std::lround(61 * c.factor));
    std::vector<uint8_t> ours(static_cast<std::size_t>(w) * h);
    const bool done = c.lanczos ? imgprim::ResizeLanczos(grey.pixels.data(), 83, 83, 61, ours.data(), w, w, h,
                                                         c.factor, c.factor)
                                : imgprim::ResizeLinear(grey.pixels.data(), 83, 83, 61, ours.data(), w, w, h,
                                                        c.factor, c.factor);
    ASSERT_TRUE(done) << c.what;
    EXPECT_LE(LargestDifference(ours, theirs), 1) << c.what;
  }
}

// Factors whose source positions fall a hair below a whole pixel (the face
// detector's scales hit them) keep a flat picture flat.
TEST(ImagePrimitivesLanczos, PositionsJustBelowAWholePixelKeepAFlatPictureFlat) {
  const int width = 256, height = 4;
  std::vector<uint8_t> flat(static_cast<size_t>(width) * height, 90);
  // The float literals are widened to double with their rounding error: 0.2f is slightly above
  // 0.2, so one target pixel steps about 4.9999999 source pixels instead of 5.
  for (double factor : {0.2f, 0.184f, 0.22147651f, 0.247863248f}) {
    const int w = static_cast<int>(factor * width);
    std::vector<uint8_t> out(static_cast<size_t>(w) * height, 0);
    ASSERT_TRUE(imgprim::ResizeLanczos(flat.data(), width, width, height, out.data(), w, w, height, factor, 1.0));
    // Weights that do not add up to one would shift the level, so each sample must be exactly 90.
    for (uint8_t v : out) ASSERT_EQ(v, 90) << factor;
  }
}

TEST_F(ImagePrimitivesTest, IntegralsAndWindowDeviationAgreeWithOpenCv) {
  const int w = 41;
  const int h = 29;
  const PrimitivePicture grey = MakePicture(w, h, 1, 3);
  const std::vector<double> theirs = Reference<double>(grey, "integral", {});
  // The helper returns two tables in one array, sums first and squares after them. Each has an
  // extra row and column: 42 * 30 = 1260 entries, 2520 in all.
  ASSERT_EQ(theirs.size(), 2u * (w + 1) * (h + 1));
  std::vector<float> sums(static_cast<std::size_t>(w + 1) * (h + 1));
  // Squares need doubles: 41 * 29 * 255 * 255 is about 77 million, beyond the 2^24 up to which a
  // float holds every whole number.
  std::vector<double> squares(sums.size());
  // This is -2^24. The largest possible sum is 41 * 29 * 255 = 303,195, so start + sum stays
  // within the range where floats hold whole numbers exactly.
  const float start = -16777216.0f;
  ASSERT_TRUE(imgprim::IntegralFloat(grey.pixels.data(), w, sums.data(), (w + 1) * sizeof(float), w, h, start));
  ASSERT_TRUE(imgprim::IntegralSquares(grey.pixels.data(), w, squares.data(), (w + 1) * sizeof(double), w, h));
  for (std::size_t i = 0; i < sums.size(); ++i) {
    // Below 2^24 every sum is exact, so start + sum is too.
    ASSERT_EQ(static_cast<double>(sums[i]) - start, theirs[i]) << i;
    ASSERT_EQ(squares[i], theirs[sums.size() + i]) << i;
  }

  const imgprim::Rect window{1, 1, 10, 12};
  // The 10 x 12 window sits one pixel inside a 12 x 14 area, which fits at 30 x 16 positions in
  // the 41 x 29 picture.
  const int cols = w - 12 + 1;
  const int rows = h - 14 + 1;
  std::vector<float> deviation(static_cast<std::size_t>(cols) * rows);
  ASSERT_TRUE(imgprim::WindowStdDev(sums.data(), (w + 1) * sizeof(float), squares.data(), (w + 1) * sizeof(double),
                                    deviation.data(), cols * sizeof(float), cols, rows, window));
  // The helper works from the picture itself, so agreement also shows that the start value in our
  // sums has no effect on the deviation.
  const std::vector<double> expected =
      Reference<double>(grey, "stddev", {"1", "1", "10", "12", std::to_string(cols), std::to_string(rows)});
  ASSERT_EQ(expected.size(), deviation.size());
  for (std::size_t i = 0; i < deviation.size(); ++i) {
    ASSERT_NEAR(deviation[i], expected[i], 1e-3) << i;
  }
}

TEST_F(ImagePrimitivesTest, MaximumAgreesWithOpenCvInsideAndKeepsTheBorder) {
  PrimitivePicture mask = MakePicture(31, 17, 1, 5);
  for (uint8_t& v : mask.pixels) v = v > 200 ? 255 : 0;
  const std::vector<uint8_t> theirs = Reference<uint8_t>(mask, "dilate", {});
  // The maximum is taken in place, so mask keeps the input for checking the border.
  std::vector<uint8_t> ours = mask.pixels;
  ASSERT_TRUE(imgprim::Max3x3Interior(ours.data(), 31, 31, 17));
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 31; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 31 + x;
      // Border pixels lack a full 3 x 3 neighbourhood and must keep their input value; OpenCV's
      // result counts only inside.
      const bool border = x == 0 || y == 0 || x == 30 || y == 16;
      EXPECT_EQ(ours[i], border ? mask.pixels[i] : theirs[i]) << x << "," << y;
    }
  }
}

TEST(HaarClassifierTest, RefusesTablesThatDoNotAddUp) {
  // Two 4 x 2 rectangles, one above the other, together cover 4 x 4. The accepted case must report
  // that as the classifier's width and height.
  const std::vector<imgprim::Rect> rects = {{0, 0, 4, 2}, {0, 2, 4, 2}};
  const std::vector<float> weights = {1, -1};
  struct Case {
    const char* what;
    std::vector<imgprim::Rect> rects;
    std::vector<int> counts;
    bool made;
  };
  const Case cases[] = {
      {"two rectangles in one classifier", rects, {2}, true},
      {"more rectangles claimed than given", rects, {3}, false},
      {"a classifier without rectangles", rects, {0}, false},
      {"a rectangle with an empty side", {{0, 0, 0, 2}, {0, 2, 4, 2}}, {2}, false},
      {"a rectangle with a negative corner", {{-1, 0, 4, 2}, {0, 2, 4, 2}}, {2}, false},
  };
  for (const Case& c : cases) {
    // The other tables stay the same in every case, so a refusal, returned as null, can only come
    // from the rectangles or the counts.
    auto made = imgprim::HaarClassifier::Create(c.rects, weights, {0.0f}, {-1.0f}, {1.0f}, c.counts, 1);
    EXPECT_EQ(made != nullptr, c.made) << c.what;
    if (made) {
      EXPECT_EQ(made->width(), 4);
      EXPECT_EQ(made->height(), 4);
    }
  }
}

}  // namespace
