// One frame each of the fisheye, contour and hue/saturation hover effects,
// on a button-sized and on a full-HD picture, beside OpenCV's remap, dilate
// and colour conversions of the same bytes; and the 10-pixel grid maps
// beside exact per-pixel maps.
#include <benchmark/benchmark.h>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "skin/render/CContourAnimation.h"
#include "skin/render/CFisheyeAnimation.h"
#include "skin/render/CHueSatAnimation.h"
#include "skin/render/CRV_IplFisheyeMaps.h"

namespace {

using lumira::bench::Comparison;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> live, effect, saved, original;
  cv::Mat mat, out, mapX, mapY;

  Picture(int w, int h) : width(w), height(h) {
    // DIB rows are rounded up to whole 4-byte units: a width of 256 gives (6144 + 31) / 32 * 4 =
    // 768 bytes, with no padding, and a width of 1 gives 4 bytes for 3 of colour.
    const size_t stride = static_cast<size_t>((24 * w + 31) / 32 * 4);
    original.resize(stride * h);
    // The fixed seed gives the same picture in every run. The top three bits of the generator add
    // noise of 0 to 7 to a diagonal ramp, and the unsigned arithmetic may wrap freely.
    uint32_t seed = 17;
    for (int y = 0; y < h; ++y)
      for (size_t i = 0; i < stride; ++i)
        original[y * stride + i] =
            static_cast<unsigned char>((i / 3 + y + ((seed = seed * 1103515245u + 12345u) >> 29)) & 0xFF);
    live = effect = saved = original;
    // The first Mat only borrows the bytes and needs the stride to find its rows; clone gives
    // OpenCV its own copy, which no effect can write to.
    mat = cv::Mat(h, w, CV_8UC3, original.data(), stride).clone();
    CRV_IplFisheyeMaps maps;
    maps.Update(w, h, 2);
    // Cloning detaches the map from the local maps object, whose image data the Mat header merely
    // points to.
    mapX = cv::Mat(h, w, CV_32FC1, maps.mapX->imageData, maps.mapX->widthStep).clone();
    mapY = cv::Mat(h, w, CV_32FC1, maps.mapY->imageData, maps.mapY->widthStep).clone();
  }
  // The live picture is not restored between rounds: only the hue effect
  // writes into it, and its kernels take the same time on any bytes.
  void Run(CGUIAnimation& effectObject) {
    effectObject.Start(live.data(), effect.data(), saved.data(), width, height, 500, 0, 0, 24);
    benchmark::DoNotOptimize(effect.data());
  }
};

Picture& PictureOf(int w, int h) {
  static std::map<std::pair<int, int>, std::unique_ptr<Picture>> pictures;
  // A new size inserts a null pointer, which the next line fills; a known size returns the same
  // picture, so its buffers are built once and shared by all comparisons of that size.
  auto& p = pictures[{w, h}];
  if (!p) p = std::make_unique<Picture>(w, h);
  return *p;
}

void HueSatWithOpenCV(Picture& p) {
  cv::Mat hls;
  cv::cvtColor(p.mat, hls, cv::COLOR_RGB2HLS);
  for (int y = 0; y < hls.rows; ++y) {
    auto* row = hls.ptr<unsigned char>(y);
    for (int x = 0; x < hls.cols; ++x, row += 3) {
      // OpenCV stores 8-bit hue as half degrees from 0 to 179, so adding 165 modulo 180 turns it
      // back by 15 steps, or 30 degrees: 10 becomes 175.
      row[0] = static_cast<unsigned char>((row[0] + 165) % 180);
      // Saturation is the third channel in HLS. It is clamped at 0, since 12 - 20 cast to a byte
      // would wrap to 248.
      row[2] = static_cast<unsigned char>(std::max(0, row[2] - 20));
    }
  }
  cv::cvtColor(hls, p.out, cv::COLOR_HLS2RGB);
}

// The lambdas copy what they capture, but goal is copied only as a pointer, so it must be a string
// that outlives the registration, such as a literal.
void Register(int w, int h, const char* goal) {
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  lumira::bench::RegisterComparison([=] {
    Comparison c("skin/hover fisheye frame " + size, "cv::remap INTER_LINEAR", goal);
    c.ours.prepare = c.theirs.prepare = [=] { PictureOf(w, h); };
    c.ours.run = [=] {
      // The static keeps the effect and its maps from round to round. Both sizes run this same
      // lambda code and so share the one object.
      static CFisheyeAnimation effect;
      PictureOf(w, h).Run(effect);
    };
    c.theirs.run = [=] {
      Picture& p = PictureOf(w, h);
      cv::remap(p.mat, p.out, p.mapX, p.mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    };
    c.note = "maps cached, as between two hovers";
    return c;
  });
  lumira::bench::RegisterComparison([=] {
    Comparison c("skin/hover contour frame " + size, "cv::dilate 3x3", goal);
    c.ours.prepare = c.theirs.prepare = [=] { PictureOf(w, h); };
    c.ours.run = [=] {
      CContourAnimation effect;
      PictureOf(w, h).Run(effect);
    };
    c.theirs.run = [=] {
      Picture& p = PictureOf(w, h);
      // The kernel of ones is a full square, so each channel takes its maximum over the pixel and
      // its eight neighbours.
      cv::dilate(p.mat, p.out, cv::Mat::ones(3, 3, CV_8U));
    };
    return c;
  });
  lumira::bench::RegisterComparison([=] {
    Comparison c("skin/hover hue/saturation frame " + size, "cv::cvtColor RGB<->HLS", goal);
    c.ours.prepare = c.theirs.prepare = [=] { PictureOf(w, h); };
    c.ours.run = [=] {
      CHueSatAnimation effect;
      PictureOf(w, h).Run(effect);
    };
    c.theirs.run = [=] { HueSatWithOpenCV(PictureOf(w, h)); };
    return c;
  });
}

// Initialising this constant runs the registrations before main.
const bool kRegistered = [] {
  // The effects run on the GUI thread alone; OpenCV would spread its kernels
  // over every core, which measures the machine instead of the kernel.
  cv::setNumThreads(1);
  Register(256, 64, "reference");
  Register(1920, 1080, "<= 2");
  lumira::bench::RegisterComparison([] {
    Comparison c("skin/hover fisheye maps 1920x1080, 10-pixel grid", "exact per-pixel maps", "reference");
    c.ours.run = [] {
      CRV_IplFisheyeMaps maps;
      maps.Update(1920, 1080, 2);
      benchmark::DoNotOptimize(maps.mapX);
    };
    c.theirs.run = [] {
      CRV_IplFisheyeMaps maps;
      // The grid steps must be set before Update, which builds the maps; a step of 1 computes each
      // pixel instead of interpolating.
      maps.gridX = maps.gridY = 1;
      maps.Update(1920, 1080, 2);
      benchmark::DoNotOptimize(maps.mapX);
    };
    // This check runs while the comparison is being set up, outside both run functions, so it adds
    // nothing to their times.
    CRV_IplFisheyeMaps grid, exact;
    exact.gridX = exact.gridY = 1;
    grid.Update(1920, 1080, 2);
    exact.Update(1920, 1080, 2);
    double worst = 0;
    for (int y = 0; y < 1080; ++y) {
      // The row offset is counted in bytes, because widthStep may include padding, and only then
      // is the pointer read as floats.
      const auto* a = reinterpret_cast<const float*>(grid.mapX->imageData + y * grid.mapX->widthStep);
      const auto* b = reinterpret_cast<const float*>(exact.mapX->imageData + y * exact.mapX->widthStep);
      for (int x = 0; x < 1920; ++x) worst = std::max(worst, static_cast<double>(std::fabs(a[x] - b[x])));
    }
    c.note = "largest x difference " + std::to_string(worst) + " px";
    return c;
  });
  return true;
}();

void BM_FisheyeFrameFullHd(benchmark::State& state) {
  CFisheyeAnimation effect;
  for (auto _ : state) PictureOf(1920, 1080).Run(effect);
}
BENCHMARK(BM_FisheyeFrameFullHd)->Unit(benchmark::kMillisecond);

}  // namespace
