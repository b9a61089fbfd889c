#pragma once
// The library's one resize: separable, area-averaging when shrinking and
// nearest, linear or Catmull-Rom when enlarging, on 8- or 16-bit channels.

namespace seamjoin {

class BaseImage;

enum class Interpolation { Nearest = 0, Linear = 1, Cubic = 2 };

double CatmullRom(double t, double p0, double p1, double p2, double p3);

// One row of `sourceWidth` pixels to `outWidth` pixels as floats
// (`channels` per pixel, at most 4).
void ResampleRow(const unsigned char* source, float* out, int outWidth, int sourceWidth, int channels,
                 int bytesPerChannel, Interpolation kind);

// Fills `destination` (its size is the target) from `source`. Leaves the
// destination untouched when its work rows cannot be had.
void ResizeImage(const BaseImage& source, BaseImage& destination, int channels, int bytesPerChannel,
                 Interpolation kind, bool reportProgress);

}  // namespace seamjoin
