#pragma once
// Picture files and packed DIBs made by the imaging tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace imaging_test {

// A packed 24-bit bottom-up DIB whose pixel (x, y) (y from the bottom row)
// is {x, y, x + y} modulo 256 as blue, green, red.
std::vector<BYTE> MakeDib(int width, int height);
BYTE* Bits(std::vector<BYTE>& dib);
const BYTE* Pixel(const std::vector<BYTE>& dib, int x, int y);
// A smooth colour picture encoded as a JPEG at `path` (program form).
bool WriteJpeg(const std::string& path, int width, int height, int quality = 92);
// A 24-bit PNG.
bool WritePng(const std::string& path, int width, int height);
// Peak signal-to-noise ratio of two DIBs of the same size, in dB.
double Psnr(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b);

}  // namespace imaging_test
