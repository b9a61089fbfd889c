#pragma once
// What the markup entities measure and draw through; they never touch a
// device context themselves.

#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

struct FontFormat;

class IRenderTarget {
 public:
  // The two flag values the entities pass to DrawString.
  static constexpr unsigned kDraw = 0;
  static constexpr unsigned kMeasure = 1024;

  virtual ~IRenderTarget() = default;
  virtual void FillRectangle(int left, int top, int right, int bottom, const BYTE color[3]) = 0;
  // Draws the text at the rectangle's top left, or with kMeasure computes its
  // extent; size receives the extent (the rectangle's for a drawing call)
  // and descent the descent of the font. Returns the size.
  virtual SIZE DrawString(SIZE& size, const std::string& text, const FontFormat& format, const RECT& rect,
                          int& descent, unsigned flags) = 0;
  virtual void Reserved(std::shared_ptr<void> object, int, int) = 0;
};
