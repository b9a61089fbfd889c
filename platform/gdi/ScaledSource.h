#pragma once
// The source of a stretched transfer: a pixman view of just the source
// rectangle, transformed and filtered so that destination pixels
// (0..|dw|, 0..|dh|) sample it. Filters that reach past a pixel (bilinear,
// box averaging) pad at the rectangle's own edges, so a piece of a larger
// bitmap never takes colour from its neighbours.

#include <pixman.h>

namespace lumira::gdi {

class ScaledSource {
 public:
  // `image` stays unchanged (the view is an image of its own over the same
  // pixels) and must outlive this view. x, y, w, h is the source rectangle in
  // the image's pixels and dw × dh the destination size; negative sizes
  // mirror.
  ScaledSource(pixman_image_t* image, int x, int y, int w, int h, int dw, int dh, int mode);
  ~ScaledSource();
  ScaledSource(const ScaledSource&) = delete;
  ScaledSource& operator=(const ScaledSource&) = delete;

  // Null when memory ran out.
  pixman_image_t* Image() const { return image_; }

 private:
  pixman_image_t* image_ = nullptr;
};

}  // namespace lumira::gdi
