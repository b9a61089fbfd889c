#pragma once
// Hides the seam between two overlapping photos: both rectangles are split
// into Laplacian pyramids, the coarsest band is mixed over the whole width
// with an S-curve and every finer band over a few pixels at the middle. The
// result goes back into the left image, is copied into the right one, and
// the left image's markers keep the mixing weights for the composition.

#include <cstdint>
#include <vector>

namespace seamjoin {

class PanoImage;

struct BlendRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

class MultibandBlending {
 public:
  static constexpr int kMaxHalvings = 100;
  static constexpr int kRampWidth = 5;
  static constexpr int kMinLevelSize = 10;

  MultibandBlending(PanoImage& left, PanoImage& right, BlendRect leftRect, BlendRect rightRect);
  virtual ~MultibandBlending() = default;
  MultibandBlending(const MultibandBlending&) = delete;
  MultibandBlending& operator=(const MultibandBlending&) = delete;

  void Run(int progressFrom, int progressTo);
  int LevelCount() const;

  struct Level {
    // Three floats a pixel (blue, green, red); empty on level 0, whose
    // values stay in the image.
    std::vector<float> pixels;
    PanoImage* image = nullptr;
    BlendRect rect;
    // 0 valid, all ones empty.
    std::vector<uint16_t> mask;
    std::vector<float> weights;
    int width = 0;
    int height = 0;
  };

 private:
  void Blend(int levels, int from, int to);
  void BuildPyramid(std::vector<Level>& pyramid, PanoImage& image, BlendRect rect, int levels);
  void BlendPyramids(int from, int to);

  PanoImage& left_;
  PanoImage& right_;
  BlendRect left_rect_;
  BlendRect right_rect_;
  std::vector<Level> left_pyramid_;
  std::vector<Level> right_pyramid_;
};

// The S-curve of the seam: t in 0 ... 2 gives 0 ... 1.
double SeamCurve(double t);

}  // namespace seamjoin
