#pragma once
// A colour of the toolkit's properties: red, green, blue and alpha, each
// 0-255 (alpha 255 opaque).

#include "platform/base/WinTypes.h"

template <typename T = short>
struct RGBAColor {
  T red{};
  T green{};
  T blue{};
  T alpha{};

  // A plain colour value (red in the low byte) with alpha 255.
  static RGBAColor FromColorRef(DWORD colour) {
    return RGBAColor{static_cast<T>(colour & 0xFF), static_cast<T>((colour >> 8) & 0xFF),
                     static_cast<T>((colour >> 16) & 0xFF), static_cast<T>(255)};
  }
  friend bool operator==(const RGBAColor&, const RGBAColor&) = default;
};
