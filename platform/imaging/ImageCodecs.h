#pragma once
// Image files for the program's picture loaders and writers: JPEG through
// libjpeg-turbo and PNG through libpng. Pixels arrive in the memory the caller
// hands out for the picture's size, as bottom-up rows padded to 4 bytes (the
// DIB layout); files are read and written through the platform's file
// functions, and a written file replaces the old one only when complete.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumira::imaging {

// Called once with the picture's size and row stride; returns memory of
// stride × height bytes, or null to give up.
using PixelAllocator = std::function<uint8_t*(int width, int height, int stride)>;

// Pictures with more pixels than this are refused before any memory is
// asked for, so that a forged size cannot exhaust memory.
constexpr int64_t kMaxDecodedPixels = int64_t{1} << 27;

// JPEG (grey or colour) to 24-bit B, G, R rows.
bool DecodeJpegFile(const char* path, const PixelAllocator& allocate);
bool DecodeJpegMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate);
// Why a JPEG was not decoded. The frame types and parameters are checked
// before the decoder sees the file, so that a file the decoder could read
// but callers refuse (arithmetic coding, unusual sampling) is refused alike.
enum class JpegRefusal {
  None,          // decoded
  Precision,     // samples of other than 8 bits
  Components,    // other than 1, 3 or 4 components
  Sampling,      // a sampling factor other than 1 or 2
  Lossless,      // SOF3, SOF11
  Differential,  // SOF5-7, SOF13-15
  Arithmetic,    // SOF9, SOF10
  Structure,     // no marker where one belongs, no frame before the scan, or the decoder failed
};
// JPEG to 24-bit B, G, R rows as DecodeJpegMemory, but with each chroma
// sample repeated over the pixels it covers (no smoothing between
// samples); four-component files are converted as inverted YCCK/CMYK
// (each channel × K / 256).
JpegRefusal DecodeJpegMemoryChecked(const uint8_t* data, size_t size, const PixelAllocator& allocate);
// JPEG to 24-bit B, G, R rows as DecodeJpegFile and DecodeJpegMemory, at
// 1/scale of the size (scale 1, 2, 4 or 8; each side rounded up), through
// the decoder's reduced transform: far less work than a full decode that
// is reduced afterwards.
bool DecodeJpegFileScaled(const char* path, int scale, const PixelAllocator& allocate);
bool DecodeJpegMemoryScaled(const uint8_t* data, size_t size, int scale, const PixelAllocator& allocate);
// The strongest of those scales whose decoded sides (rounded up, as the
// decoder gives them) still reach `minWidth` × `minHeight`; 1 when none does.
int CoveringJpegScale(int width, int height, int minWidth, int minHeight);
// The size a JPEG file's frame header gives (only the start of the file is
// read); false for anything that does not start as a JPEG.
bool ReadJpegFileSize(const char* path, int& width, int& height);
// 24-bit B, G, R rows (bottom-up when `bottomUp`, DIB stride) to a baseline
// YCbCr JPEG with 2×2 chroma subsampling; quality 0…100.
bool EncodeJpegFile(const char* path, const uint8_t* bits, int width, int height, bool bottomUp, int quality);
// The same into memory.
bool EncodeJpegMemory(const uint8_t* bits, int width, int height, bool bottomUp, int quality,
                      std::vector<uint8_t>& out);

// What decoded PNG colours are: multiplied by alpha (c × a / 255, truncated)
// for the picture loaders that draw with it, or as the file stores them.
enum class PngAlpha { Premultiplied, Straight };

// PNG (any colour type, bit depth and interlacing) to 32-bit B, G, R, A rows;
// pictures without alpha read as opaque. Colours are taken as the file
// stores them, without gamma conversion.
bool DecodePngFile(const char* path, const PixelAllocator& allocate, PngAlpha alpha = PngAlpha::Premultiplied);
bool DecodePngMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate,
                     PngAlpha alpha = PngAlpha::Premultiplied);
// 32-bit B, G, R, A rows (bottom-up when `bottomUp`, DIB stride) to an 8-bit
// RGB PNG, or RGBA when `withAlpha`. The bytes are written as they stand:
// premultiplied colours stay premultiplied.
bool EncodePngFile(const char* path, const uint8_t* bits, int width, int height, bool bottomUp, bool withAlpha);
// The same into memory.
bool EncodePngMemory(const uint8_t* bits, int width, int height, bool bottomUp, bool withAlpha,
                     std::vector<uint8_t>& out);

// The pixel size of a JPEG, PNG, BMP, GIF, TIFF or WebP file from its
// headers alone (the start of the file, and a TIFF's directory); false for
// other or damaged files.
bool ReadImageFileSize(const char* path, int& width, int& height);
// The same from the start of such a file in memory.
bool ReadImageMemorySize(const uint8_t* data, size_t size, int& width, int& height);

}  // namespace lumira::imaging
