// The image functions against OpenCV: the same pictures go through both and
// every sample must agree within 1. OpenCV runs in a Python helper
// (opencv_reference.py); the tests are skipped where it is not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/imaging/Ipl.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";

// A function-local static holds the answer, so the Python start-up is paid for once per process,
// however many tests ask.
bool HaveOpenCv() {
  static const bool have = [] {
    // Starts as a failure, so the check passes only when a status of 0 is actually reported.
    int status = -1;
    lumira::test::RunProgram({kPython, "-c", "import cv2"}, &status);
    return status == 0;
  }();
  return have;
}

// An 8-bit image of the library with its own memory, released at the end.
class Image {
 public:
  // The header is created first, with no pixel memory, and iplAllocateImage then attaches it. One
  // channel is labelled grey, three BGR, any other count BGRA. Rows are aligned to 4 bytes and so
  // may end in padding.
  Image(int width, int height, int channels)
      : m_image(iplCreateImageHeader(channels, 0, IPL_DEPTH_8U, channels == 1 ? "GRAY" : "RGB",
                                     channels == 1 ? "GRAY" : channels == 3 ? "BGR" : "BGRA", IPL_DATA_ORDER_PIXEL,
                                     IPL_ORIGIN_TL, IPL_ALIGN_4BYTES, width, height, nullptr, nullptr, nullptr,
                                     nullptr)) {
    iplAllocateImage(m_image, 0, 0);
  }
  ~Image() { iplDeallocate(m_image, IPL_IMAGE_ALL); }
  // The destructor frees the header and the pixels together, so a copy would free both a second
  // time.
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  IplImage* get() const { return m_image; }
  int Width() const { return m_image->width; }
  int Height() const { return m_image->height; }
  int Channels() const { return m_image->nChannels; }
  // Steps by widthStep, not by width times channels: a row of 37 pixels in 3 channels holds 111
  // bytes but takes 112.
  uint8_t* Row(int y) const { return reinterpret_cast<uint8_t*>(m_image->imageData) + y * m_image->widthStep; }

  // Packed rows, as the helper reads and writes them.
  std::vector<uint8_t> Packed() const {
    std::vector<uint8_t> out;
    // Copies only the samples of each row and leaves the alignment padding out; the helper is told
    // width, height and channels, but no row step.
    for (int y = 0; y < Height(); ++y) out.insert(out.end(), Row(y), Row(y) + Width() * Channels());
    return out;
  }

  // Smooth waves (geometry tests) or noise (filters) in every channel.
  void FillSmooth(int seed) {
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width() * Channels(); ++x) {
        // Here x counts samples, not pixels: in a 3-channel row, sample 7 is channel 1 of pixel 2.
        // The channel shifts the phase of the wave, so swapped channels show up as differences.
        const int c = x % Channels(), px = x / Channels();
        // The sine and cosine product stays within -1 to 1, so values run from 28 to 228 after
        // rounding and the cast to 8 bits cannot wrap.
        Row(y)[x] = static_cast<uint8_t>(
            std::lround(127.5 + 100.0 * std::sin(px / 7.0 + c + seed) * std::cos(y / 9.0 - c * 0.5)));
      }
  }
  void FillNoise(unsigned seed) {
    // The standard fixes the sequence of mt19937, so a seed gives the same picture in every run.
    // The cast below keeps the low 8 bits of each number.
    std::mt19937 random(seed);
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width() * Channels(); ++x) Row(y)[x] = static_cast<uint8_t>(random());
  }

 private:
  IplImage* m_image;
};

class IplOpenCvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(HaveOpenCv(), "OpenCV for Python");
    // The test name in the path keeps tests that run side by side from overwriting each other's
    // in.raw and out.raw.
    m_folder = fs::temp_directory_path() / ("lumira-ipl-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    std::error_code ignored;
    // The folder name is still empty if SetUp ended before setting it. The error_code overload
    // keeps a failed clean-up from throwing.
    if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
  }

  // OpenCV's result of `op` on `input`: packed rows of outWidth × outHeight.
  std::vector<uint8_t> Reference(const std::string& op, const Image& input, const std::vector<std::string>& args,
                                 int outWidth = 0, int outHeight = 0) {
    // Each call reuses these two names, so a result must be read before the next operation runs;
    // it is returned as a vector for that reason.
    const fs::path in = m_folder / "in.raw", out = m_folder / "out.raw";
    const std::vector<uint8_t> packed = input.Packed();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the helper opens it.
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(packed.data()), packed.size());
    std::vector<std::string> command = {kPython,
                                        LUMIRA_OPENCV_REFERENCE,
                                        op,
                                        in.string(),
                                        std::to_string(input.Width()),
                                        std::to_string(input.Height()),
                                        std::to_string(input.Channels()),
                                        out.string()};
    command.insert(command.end(), args.begin(), args.end());
    int status = -1;
    lumira::test::RunProgram(command, &status);
    EXPECT_EQ(status, 0) << op;
    std::ifstream result(out, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
    // A size of 0 means "as the input". The channel count is taken from the input in either case:
    // a 23 x 17 result in 3 channels must have 1173 bytes.
    const size_t expected = static_cast<size_t>(outWidth ? outWidth : input.Width()) *
                            (outHeight ? outHeight : input.Height()) * input.Channels();
    EXPECT_EQ(data.size(), expected) << op;
    // After a size mismatch has been reported, the data is cut or filled with zeros to the
    // expected size, so that the indexing in ExpectNear stays within the vector.
    data.resize(expected);
    return data;
  }

  fs::path m_folder;
};

// Every sample within 1 of the reference; `inside` (x, y) picks the pixels
// compared (all by default). Reports the first few differences.
template <typename Inside>
void ExpectNear(const Image& ours, const std::vector<uint8_t>& reference, const std::string& what, Inside inside) {
  const int ch = ours.Channels();
  int reported = 0, compared = 0;
  for (int y = 0; y < ours.Height(); ++y)
    for (int x = 0; x < ours.Width(); ++x) {
      if (!inside(x, y)) continue;
      ++compared;
      for (int c = 0; c < ch; ++c) {
        // The two sides are indexed differently: our rows go through Row() and its padding, while
        // the reference is one packed run of samples.
        const int a = ours.Row(y)[x * ch + c], b = reference[(static_cast<size_t>(y) * ours.Width() + x) * ch + c];
        // The counter advances only for samples that differ by more than 1, because && stops
        // early. The first five are reported, and one is enough to fail the test.
        if (std::abs(a - b) > 1 && reported++ < 5)
          ADD_FAILURE() << what << ": (" << x << ", " << y << ") channel " << c << ": ours " << a << ", OpenCV " << b;
      }
    }
  // Without this, a predicate that rejects every pixel would let the test pass with nothing
  // compared.
  EXPECT_GT(compared, 0) << what;
}

void ExpectNear(const Image& ours, const std::vector<uint8_t>& reference, const std::string& what) {
  ExpectNear(ours, reference, what, [](int, int) { return true; });
}

TEST_F(IplOpenCvTest, BlurWithAnyKernelAndAnchor) {
  // The anchor is counted from 0 at the top-left of the kernel: {4, 4, 2, 3, 0} puts it in the
  // last column of the top row.
  struct Case {
    int channels, cols, rows, ax, ay;
  } const cases[] = {
      {1, 3, 3, 1, 1},  // centred
      {3, 5, 3, 0, 2},  // anchor in a corner
      {4, 4, 2, 3, 0},  // even size
  };
  for (const Case& k : cases) {
    // At this width the rows carry padding with 1 and 3 channels (37 bytes in 40, 111 in 112), so
    // a wrong row step would show.
    Image source(37, 23, k.channels), target(37, 23, k.channels);
    source.FillNoise(1);
    iplBlur(source.get(), target.get(), k.cols, k.rows, k.ax, k.ay);
    ExpectNear(target, Reference("blur", source, {std::to_string(k.cols), std::to_string(k.rows),
                                                  std::to_string(k.ax), std::to_string(k.ay)}),
               "blur " + std::to_string(k.cols) + "x" + std::to_string(k.rows));
  }
}

TEST_F(IplOpenCvTest, ConvolutionFixedFiltersAndCombinedKernels) {
  Image source(31, 17, 3), target(31, 17, 3);
  source.FillNoise(2);

  // The values add up to 11 and the shift of 4 divides by 16, so a flat area of 160 becomes 160 x
  // 11 / 16 = 110.
  const int values[] = {1, 2, 1, 0, 3, 0, 1, 2, 1, -1, 0, 1};  // 3 × 4, anchor (2, 1)
  IplConvKernel* kernel = iplCreateConvKernel(3, 4, 2, 1, values, 4);
  ASSERT_NE(kernel, nullptr);
  iplConvolve2D(source.get(), target.get(), &kernel, 1, IPL_SUM);
  // Same order as the kernel's creation, except that the shift comes before the values: columns,
  // rows, anchor x, anchor y, shift, then the 12 values.
  std::vector<std::string> args{"3", "4", "2", "1", "4"};
  for (int v : values) args.push_back(std::to_string(v));
  ExpectNear(target, Reference("filter", source, args), "convolution");
  iplDeleteConvKernel(kernel);

  const int gx[] = {-1, 0, 1, -2, 0, 2, -1, 0, 1}, gy[] = {-1, -2, -1, 0, 0, 0, 1, 2, 1};
  IplConvKernel* sobel[] = {iplCreateConvKernel(3, 3, 1, 1, gx, 0), iplCreateConvKernel(3, 3, 1, 1, gy, 0)};
  // Both kernels run over the source and each sample becomes the root of the summed squares:
  // responses of 30 and 40 give 50.
  iplConvolve2D(source.get(), target.get(), sobel, 2, IPL_SUMSQROOT);
  ExpectNear(target, Reference("magnitude", source, {}), "gradient magnitude");
  for (IplConvKernel* k : sobel) iplDeleteConvKernel(k);

  struct Fixed {
    IplFilter filter;
    const char* op;
    std::vector<std::string> args;
  } const fixed[] = {
      {IPL_GAUSSIAN_3x3, "gaussian", {"3"}},
      {IPL_GAUSSIAN_5x5, "gaussian", {"5"}},
      {IPL_SOBEL_3x3_V, "sobel", {"1", "0"}},
  };
  for (const Fixed& f : fixed) {
    // The target still holds the previous filter's result, so a failed call ends the test here
    // instead of comparing stale samples.
    ASSERT_EQ(iplFixedFilter(source.get(), target.get(), f.filter), 0);
    ExpectNear(target, Reference(f.op, source, f.args), std::string(f.op) + " " + f.args[0]);
  }
}

TEST_F(IplOpenCvTest, ErosionAndDilationRepeat) {
  for (const int iterations : {1, 3}) {
    Image source(29, 19, 1), target(29, 19, 1);
    source.FillNoise(3);
    iplErode(source.get(), target.get(), iterations);
    ExpectNear(target, Reference("erode", source, {std::to_string(iterations)}), "erode");
    // Reads the source again, not the eroded picture, so the two operations are checked
    // independently of each other.
    iplDilate(source.get(), target.get(), iterations);
    ExpectNear(target, Reference("dilate", source, {std::to_string(iterations)}), "dilate");
  }
}

TEST_F(IplOpenCvTest, ResizeInEveryInterpolation) {
  // The first case enlarges the width and reduces the height in one call. For the last two, 64 /
  // 16 and 48 / 12 are both 4, while 64 / 23 is about 2.78 and 48 / 17 about 2.82.
  struct Case {
    int interpolate;
    const char* mode;
    int width, height;  // of the target; the source is 64 × 48, so both
                        // reductions and enlargements are covered
  } const cases[] = {
      {IPL_INTER_NN, "nn", 150, 37},
      {IPL_INTER_LINEAR, "linear", 150, 100},
      {IPL_INTER_LINEAR, "linear", 21, 13},
      {IPL_INTER_CUBIC, "cubic", 101, 77},
      {IPL_INTER_CUBIC, "cubic", 30, 20},
      {IPL_INTER_SUPER, "super", 16, 12},  // whole factors
      {IPL_INTER_SUPER, "super", 23, 17},  // fractional factors
  };
  for (const Case& k : cases) {
    Image source(64, 48, 3), target(k.width, k.height, 3);
    source.FillSmooth(k.interpolate);
    // Each scale is passed as a numerator and a denominator, target side over source side: 150
    // over 64 enlarges the width about 2.34 times.
    iplResize(source.get(), target.get(), k.width, 64, k.height, 48, k.interpolate);
    ExpectNear(target,
               Reference("resize", source, {std::to_string(k.width), std::to_string(k.height), k.mode}, k.width,
                         k.height),
               std::string("resize ") + k.mode + " to " + std::to_string(k.width) + "x" + std::to_string(k.height));
  }
}

TEST_F(IplOpenCvTest, RotationAndRemappingSampleLikeAnAffineWarp) {
  constexpr int kW = 60, kH = 44;
  Image source(kW, kH, 3), target(kW, kH, 3);
  source.FillSmooth(5);
  const double angle = 0.4, cx = 27.5, cy = 20.25;
  double sx = 0, sy = 0;
  iplGetRotateShift(cx, cy, angle, &sx, &sy);
  iplRotate(source.get(), target.get(), angle, sx, sy, IPL_INTER_LINEAR);
  // The forward mapping is x' = c x + s y + sx and y' = -s x + c y + sy; the six numbers passed to
  // the helper are its two rows.
  const double c = std::cos(angle), s = std::sin(angle);
  // Compare where the source point lies well inside the picture: at the very
  // edge the two differ in what counts as outside.
  auto wellInside = [&](double x, double y) { return x >= 1 && y >= 1 && x <= kW - 2 && y <= kH - 2; };
  ExpectNear(target,
             Reference("warp", source,
                       {std::to_string(c), std::to_string(s), std::to_string(sx), std::to_string(-s),
                        std::to_string(c), std::to_string(sy)}),
             "rotation", [&](int x, int y) {
               // Undoes the rotation to find where a target pixel was read: first the shift, then
               // the transposed matrix. With a shift of about (-5.7, 12.3), target (0, 0) comes
               // from about (10.1, -9.1), above the picture, and is skipped.
               const double dx = x - sx, dy = y - sy;
               return wellInside(c * dx - s * dy, s * dx + c * dy);
             });
  // The centre stays where it was.
  EXPECT_NEAR(c * cx + s * cy + sx, cx, 1e-9);
  EXPECT_NEAR(-s * cx + c * cy + sy, cy, 1e-9);

  // A remap through a wavy field.
  auto map = [](int x, int y, int axis) {
    // Gives the source position for a target pixel, axis 0 being x and axis 1 being y. Pixel (0,
    // 0) reads from (2, 1), which is just far enough inside to be compared.
    return axis == 0 ? static_cast<float>(x * 0.9 + 3 * std::sin(y / 5.0) + 2)
                     : static_cast<float>(y * 1.1 + 2 * std::cos(x / 6.0) - 1);
  };
  IplImage* maps[2];
  std::vector<float> packedMaps;
  for (int axis = 0; axis < 2; ++axis) {
    maps[axis] = iplCreateImageHeader(1, 0, IPL_DEPTH_32F, "GRAY", "GRAY", IPL_DATA_ORDER_PIXEL, IPL_ORIGIN_TL,
                                      IPL_ALIGN_4BYTES, kW, kH, nullptr, nullptr, nullptr, nullptr);
    iplAllocateImageFP(maps[axis], 0, 0.0f);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // widthStep counts bytes, so the row offset is added to the byte pointer before the cast
        // to float.
        reinterpret_cast<float*>(maps[axis]->imageData + y * maps[axis]->widthStep)[x] = map(x, y, axis);
        // The loop over the axes is the outer one, so the helper's file holds the whole x map
        // followed by the whole y map, each 60 x 44 floats without padding.
        packedMaps.push_back(map(x, y, axis));
      }
  }
  const fs::path mapFile = m_folder / "maps.raw";
  std::ofstream(mapFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(packedMaps.data()), packedMaps.size() * sizeof(float));
  Image remapped(kW, kH, 3);
  iplRemap(source.get(), maps[0], maps[1], remapped.get(), IPL_INTER_LINEAR);
  ExpectNear(remapped, Reference("remap", source, {mapFile.string()}), "remap",
             [&](int x, int y) { return wellInside(map(x, y, 0), map(x, y, 1)); });
  for (IplImage* m : maps) iplDeallocate(m, IPL_IMAGE_ALL);
}

TEST_F(IplOpenCvTest, HlsRoundTripsThroughBothConversions) {
  Image colours(64, 16, 3), hls(64, 16, 3), back(64, 16, 3);
  colours.FillNoise(6);
  iplRGB2HLS(colours.get(), hls.get());
  ExpectNear(hls, Reference("bgr2hls", colours, {}), "RGB to HLS");
  iplHLS2RGB(hls.get(), back.get());
  // The reference is computed from our own HLS picture, not from the original colours, so neither
  // the rounding of the first conversion nor an error in it counts against the second.
  ExpectNear(back, Reference("hls2bgr", hls, {}), "HLS to RGB");
}

TEST_F(IplOpenCvTest, RegionsOfInterestLimitReadingAndWriting) {
  Image source(40, 30, 1), target(40, 30, 1), crop(20, 10, 1);
  source.FillNoise(7);
  // Marks every byte of the target, so that a write outside the region shows up below.
  std::memset(target.get()->imageData, 0xAB, target.get()->imageSize);
  // Cuts the source region, 20 x 10 from (8, 5), into a picture of its own. Its blur cannot see
  // the neighbouring pixels, which is how the region must behave.
  for (int y = 0; y < 10; ++y) std::memcpy(crop.Row(y), source.Row(5 + y) + 8, 20);
  IplROI* sourceRoi = iplCreateROI(0, 8, 5, 20, 10);
  IplROI* targetRoi = iplCreateROI(0, 12, 15, 20, 10);
  source.get()->roi = sourceRoi;
  target.get()->roi = targetRoi;
  iplBlur(source.get(), target.get(), 3, 3, 1, 1);
  // The regions are detached before they are deleted: the images would otherwise keep dangling
  // pointers, which the IPL_IMAGE_ALL release in ~Image would free again.
  source.get()->roi = target.get()->roi = nullptr;
  iplDeleteROI(sourceRoi);
  iplDeleteROI(targetRoi);

  // Inside the target region: the blur of the source region alone (its
  // edges repeated); outside it: untouched.
  Image inside(20, 10, 1);
  for (int y = 0; y < 10; ++y) std::memcpy(inside.Row(y), target.Row(15 + y) + 12, 20);
  ExpectNear(inside, Reference("blur", crop, {"3", "3", "1", "1"}), "blur in a region");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if (x < 12 || x >= 32 || y < 15 || y >= 25) {
        // The region covers columns 12 to 31 and rows 15 to 24; the other 1000 samples must still
        // hold the marker.
        ASSERT_EQ(target.Row(y)[x], 0xAB) << x << ", " << y;
      }
}

}  // namespace
