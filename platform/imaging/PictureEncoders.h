#pragma once
// The picture formats written beside JPEG: TIFF through libtiff, 24-bit PNG
// through libpng, and the older formats (PCX, PSD, Sun raster, TGA plain and
// run-length coded, PPM as text and binary) through ImageMagick's MagickWand
// library, with its coder named here. Every encoder takes 24-bit B, G, R
// rows in the DIB layout (bottom-up when `bottomUp`, rows padded to 4 bytes)
// and fills `out` with the whole file; the caller writes it in one step.

#include <cstdint>
#include <vector>

namespace lumira::imaging {

enum class TiffCompression {
  None,
  JpegRgb,   // JPEG without chroma subsampling (4:4:4)
  Jpeg422,   // YCbCr, chroma halved across
  Jpeg411,   // YCbCr, chroma quartered across
};

// `jpegQuality` 1…100 is used by the JPEG compressions only.
bool EncodeTiffMemory(const uint8_t* bits, int width, int height, bool bottomUp, TiffCompression compression,
                      int jpegQuality, std::vector<uint8_t>& out);

// An 8-bit RGB PNG.
bool EncodePng24Memory(const uint8_t* bits, int width, int height, bool bottomUp, std::vector<uint8_t>& out);

enum class MagickTarget { Pcx, Psd, SunRaster, Tga, TgaRle, PpmAscii, PpmBinary };

bool EncodeMagickMemory(const uint8_t* bits, int width, int height, bool bottomUp, MagickTarget target,
                        std::vector<uint8_t>& out);

}  // namespace lumira::imaging
