#pragma once
// The library's own planar image: one 32-bit signed sample per pixel and
// plane, planes one after the other, rows top to bottom, and for the
// colourspaces with alpha a separate alpha plane used as weight or mask.
// Operations return a new image owned by the caller (null when they cannot
// make one) and leave their input alone unless they say otherwise.
//
// Failures that no null image can answer (an allocation that failed, a
// rotation angle out of range) throw HmmException: a library never ends
// its host.

#include <cstdint>
#include <memory>
#include <vector>

namespace hmm_mirvo {

enum Colourspace : int32_t {
  kGrey = 0,
  kRGB = 1,
  kReserved2 = 2,
  kYCbCr = 3,
  kReserved4 = 4,
  kReserved5 = 5,
  kGreyAlpha = 6,
  kRGBAlpha = 7,
  kYCbCrAlpha = 8,
  kHSI = 9,
  kHSIAlpha = 10,
};

// Images larger than this on a side, or with more samples per plane than
// kMaxImagePixels, are refused.
constexpr int32_t kMaxImageSide = 1 << 14;
constexpr int64_t kMaxImagePixels = int64_t(1) << 25;

struct Image {
  int32_t width = 0;
  int32_t height = 0;
  int32_t channels = 0;
  int32_t colourspace = 0;
  int32_t transformed = 0;
  std::vector<int32_t> pixels;  // channels x height x width
  std::vector<int32_t> alpha;   // height x width, empty without alpha

  int32_t* row(int32_t plane, int32_t y) {
    return pixels.data() + (static_cast<std::size_t>(plane) * height + y) * width;
  }
  const int32_t* row(int32_t plane, int32_t y) const {
    return pixels.data() + (static_cast<std::size_t>(plane) * height + y) * width;
  }
  int32_t* alphaRow(int32_t y) { return alpha.data() + static_cast<std::size_t>(y) * width; }
  const int32_t* alphaRow(int32_t y) const { return alpha.data() + static_cast<std::size_t>(y) * width; }
  bool hasAlpha() const { return !alpha.empty(); }
};

using ImagePtr = std::unique_ptr<Image>;

struct FaceBox {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

struct ValueVector {
  int32_t n = 0;
  std::vector<float> values;
};

int32_t channelsOf(int32_t colourspace);
bool colourspaceHasAlpha(int32_t colourspace);

// Null for a colourspace above 10 (after "unknown colorspace"); throws for a
// size outside the bounds or when memory runs out.
ImagePtr createImage(int32_t width, int32_t height, int32_t colourspace);
void freeImage(Image* image);
void clearImage(Image* image);
ImagePtr convertImage(const Image* image, int32_t colourspace);
ImagePtr cropImage(const Image* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
ImagePtr cropPlane(const Image* image, int32_t plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
ImagePtr flipImage(const Image* image, int32_t a, int32_t b);
ImagePtr shiftImage(const Image* image, int32_t dx, int32_t dy);
ImagePtr rotateImage(const Image* image, float angle);
ImagePtr scaleImage(const Image* image, float fx, float fy);
ImagePtr resizeImage(const Image* image, int32_t w, int32_t h);
int32_t equalizeHistogram(Image* image);
int32_t removeBrightnessRamp(Image* image);
double regionMean(const Image* image, int32_t plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
int32_t regionMax(const Image* image, int32_t plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
int32_t regionMin(const Image* image, int32_t plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
FaceBox expandFaceBox(const FaceBox& box, const Image& image);
ImagePtr cropFaceBox(const FaceBox& box, const Image* image, bool expand);
std::unique_ptr<ValueVector> createValueVector(int32_t n);
void freeValueVector(ValueVector* vector);
FaceBox scaleFaceBox(const FaceBox& box, float factor);

}  // namespace hmm_mirvo
