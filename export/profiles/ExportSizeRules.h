#pragma once
// How the size fields of a picture-export profile follow each other: the
// aspect ratio keeps width and height in step (integer steps, as the
// profiles were always computed), and the resolution fader has seven
// typical sizes.

#include <string>

namespace export_size {

constexpr int kFaderSteps = 7;
struct Size {
  int width;
  int height;
};
constexpr Size kFaderSizes[kFaderSteps] = {{160, 120}, {320, 240},   {640, 480},  {800, 600},
                                           {1024, 768}, {1280, 1024}, {1600, 1200}};

// `presetHeight` (> 0) replaces the height for the free ratio; otherwise
// the free ratio keeps `height`.
int HeightFromWidth(int ratio, int width, int height, int presetHeight = 0);
int WidthFromHeight(int ratio, int height, int width);
// The fader position of a width: the last typical width not above it.
int FaderFromWidth(int width);
// The leading decimal digits of a field's text; 0 without any.
int FieldNumber(const std::string& text);

}  // namespace export_size
