// The similar-photo descriptors of whole photographs, as the similarity
// search extracts them: scalable colour, colour layout and edge histogram
// through one descriptor set (which prepares HSV, RGB and grey once), beside
// OpenCV doing comparable work on the same pixels: HSV conversion and a
// 256-bin histogram, an 8 x 8 DCT of a resized copy, and a Sobel edge
// histogram over 4 x 4 sub-images. 200 photographs (opencv-doc's examples
// and the descriptor test photos, repeated) at 320 pixels on the longer side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/support/Comparison.h"
#include "libs/lentix/CVXtrDescriptors.h"

namespace {

using lumira::bench::Comparison;

// Loads a list of photographs once and times two extractors over it. Photos() holds each picture
// in two layouts, so neither side pays for a conversion inside its run. Ours::Run wraps the padded
// bottom-up rows for the descriptor set, while Theirs reads the cv::Mat and returns a sum that
// draws on each of its stages, so that their results are used. A static initialiser registers the
// comparison, whose title already calls Photos(), so loading is over before either side is timed.
constexpr int kLongerSide = 320;
constexpr std::size_t kPhotographs = 200;

// One photograph both ways: the host's bottom-up B, G, R rows and the
// top-down picture OpenCV reads.
struct Photo {
  cv::Mat colour;
  std::vector<uint8_t> bits;
  int stride = 0;
};

std::vector<Photo>& Photos() {
  static std::vector<Photo> photos = [] {
    std::vector<std::string> names;
    for (const char* folder : {DESCRIPTOR_PHOTOS, DESCRIPTOR_TEST_PHOTOS}) {
      if (!std::filesystem::is_directory(folder)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".jpg") names.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting keeps the choice and order of photos the same from
    // run to run.
    std::sort(names.begin(), names.end());
    std::vector<Photo> distinct;
    for (const std::string& name : names) {
      cv::Mat read = cv::imread(name, cv::IMREAD_COLOR);
      if (read.empty() || std::min(read.cols, read.rows) < 16) continue;
      Photo p;
      const double f = static_cast<double>(kLongerSide) / std::max(read.cols, read.rows);
      cv::resize(read, p.colour, cv::Size(), f, f, f < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
      // Pads rows to 4 bytes: 213 pixels take 639 bytes and get a stride of 640.
      p.stride = (p.colour.cols * 3 + 3) & ~3;
      p.bits.resize(static_cast<std::size_t>(p.stride) * p.colour.rows);
      for (int y = 0; y < p.colour.rows; ++y)
        std::memcpy(&p.bits[static_cast<std::size_t>(p.colour.rows - 1 - y) * p.stride], p.colour.ptr(y),
                    static_cast<std::size_t>(p.colour.cols) * 3);
      distinct.push_back(std::move(p));
    }
    std::vector<Photo> out;
    // Repeats the distinct photos in turn until there are 200; the empty test also keeps the
    // modulo from dividing by zero. Repeats of one photo share their cv::Mat pixels but have their
    // own bits.
    for (std::size_t i = 0; !distinct.empty() && out.size() < kPhotographs; ++i)
      out.push_back(distinct[i % distinct.size()]);
    return out;
  }();
  return photos;
}

struct Ours {
  CVXtrScalCol scalcol;
  CVXtrLayoutDescriptor layout{3};
  CVxtrEdgeHistogram edges{SEdgeHistogramConfig{}};
  CVXtrSet set;
  Ours() { set.Setup({&layout, &edges, &scalcol}, 0); }
  void Run(Photo& p) {
    IppImage bitmap(kFormatBgr);
    bitmap.wrapMemory(p.colour.rows, p.colour.cols, 3, kDepth8u, false, static_cast<unsigned>(p.stride),
                      p.bits.data(), kFormatBgr, kOrientBottomLeft);
    set.Reset(false);
    set.Run(bitmap, 1, 0);
  }
};

float Theirs(const Photo& p) {
  cv::Mat hsv;
  // The _FULL variant spreads hue over 0 to 255, so the 256 bins below hold one hue value each;
  // plain BGR2HSV stops at 179.
  cv::cvtColor(p.colour, hsv, cv::COLOR_BGR2HSV_FULL);
  cv::Mat hist;
  const int channels[] = {0};
  const int size[] = {256};
  const float range[] = {0, 256};
  const float* ranges[] = {range};
  cv::calcHist(&hsv, 1, channels, cv::Mat(), hist, 1, size, ranges);
  cv::Mat thumb;
  cv::resize(p.colour, thumb, cv::Size(8, 8), 0, 0, cv::INTER_LINEAR);
  std::vector<cv::Mat> planes;
  cv::split(thumb, planes);
  float sum = hist.at<float>(0);
  for (cv::Mat& plane : planes) {
    cv::Mat f, d;
    plane.convertTo(f, CV_32F);
    cv::dct(f, d);
    sum += d.at<float>(0, 0);
  }
  cv::Mat grey, gx, gy;
  cv::cvtColor(p.colour, grey, cv::COLOR_BGR2GRAY);
  cv::Sobel(grey, gx, CV_32F, 1, 0);
  cv::Sobel(grey, gy, CV_32F, 0, 1);
  int bins[16][5] = {};
  for (int y = 0; y < grey.rows; ++y) {
    const float* rx = gx.ptr<float>(y);
    const float* ry = gy.ptr<float>(y);
    for (int x = 0; x < grey.cols; ++x) {
      const float m = std::abs(rx[x]) + std::abs(ry[x]);
      // Numbers the 16 sub-images row by row: in a 320 x 240 picture, x = 319 and y = 239 give 3 *
      // 4 + 3 = 15.
      const int g = (y * 4 / grey.rows) * 4 + x * 4 / grey.cols;
      // Bin 4 takes weak gradients, 0 and 1 those where one direction is more than twice the
      // other, 2 and 3 the diagonals by sign. For rx = 60 and ry = -50 the strength is 110,
      // neither direction dominates and the product is negative, so the bin is 3.
      const int t = m < 44 ? 4 : std::abs(rx[x]) > 2 * std::abs(ry[x]) ? 0 : std::abs(ry[x]) > 2 * std::abs(rx[x]) ? 1 : rx[x] * ry[x] > 0 ? 2 : 3;
      ++bins[g][t];
    }
  }
  return sum + static_cast<float>(bins[5][0]);
}

const bool kRegistered = [] {
  cv::setNumThreads(1);
  lumira::bench::RegisterComparison([] {
    Comparison c("faces/descriptors scalable colour, layout, edge histogram of " +
                     std::to_string(Photos().size()) + " photos at 320 px",
                 "OpenCV HSV+histogram, 8x8 DCT, Sobel histogram", "<= 2.0");
    // Static, so that the captureless run lambda can reach it and its setup stays outside the
    // timed run.
    static Ours ours;
    c.ours.run = [] {
      for (Photo& p : Photos()) ours.Run(p);
    };
    c.theirs.run = [] {
      for (Photo& p : Photos()) benchmark::DoNotOptimize(Theirs(p));
    };
    c.note = "one thread each; ours through the descriptor set from bottom-up BGR bitmaps";
    if (Photos().empty()) c.skipped = "no photographs (opencv-doc not installed)";
    return c;
  });
  return true;
}();

void BM_Descriptors(benchmark::State& state) {
  Ours ours;
  for (auto _ : state)
    for (Photo& p : Photos()) ours.Run(p);
}
BENCHMARK(BM_Descriptors)->Unit(benchmark::kMillisecond);

}  // namespace
