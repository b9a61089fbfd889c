#pragma once
// The picture formats read beside JPEG and PNG: TIFF through libtiff (LZW,
// Deflate, JPEG-in-TIFF, any layout libtiff's RGBA reader takes), the first
// frame of a GIF through giflib, WebP through libwebp, and the older formats
// (RLE BMP, PCX, TGA, PSD, Sun raster, PPM and its kin) through ImageMagick's
// MagickWand library with its resource limits set before any read, and its
// coder always chosen here, never by the file.
//
// Every decoder gives 24-bit B, G, R rows, bottom-up, padded to 4 bytes (the
// DIB layout), in the memory the allocator hands out; an allocator that
// returns null stops the decoder after the size, which is how a picture's
// size is read without decoding it. Pictures with more than
// kMaxDecodedPixels pixels are refused before the allocator is called.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/imaging/ImageCodecs.h"

namespace lumira::imaging {

enum class PictureFormat { Unknown, Jpeg, Png, Bmp, Gif, Tiff, Webp, Pcx, Tga, Psd, SunRaster, Pnm };

// The format the first bytes show; TGA, which has no signature, only when
// `name` ends in ".tga" and its header is plausible.
PictureFormat DetectPictureFormat(const uint8_t* data, size_t size, const char* name);

// A TIFF's pixels come as stored, whatever its orientation says: the
// picture loaders turn and mirror them by ReadTiffOrientation, as they do
// a JPEG's by its Exif block.
bool DecodeTiffMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate);
// The same from a file read strip by strip: a large TIFF is never held in
// memory as a whole besides its pixels.
bool DecodeTiffFile(const char* path, const PixelAllocator& allocate);
// The orientation (1 to 8) of a TIFF file's first directory, read without
// its pixels; 0 for other or unreadable files, 1 where the tag is missing.
int ReadTiffOrientation(const char* path);
bool DecodeGifMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate);
bool DecodeWebpMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate);
// The formats read through ImageMagick: Bmp, Pcx, Tga, Psd, SunRaster, Pnm.
bool DecodeMagickMemory(const uint8_t* data, size_t size, PictureFormat format, const PixelAllocator& allocate);

// Decodes with the decoder the format takes, JPEG and PNG included; `name`
// only tells a TGA. False for unknown or damaged pictures.
bool DecodePictureMemory(const uint8_t* data, size_t size, const char* name, const PixelAllocator& allocate);

// Picture files larger than this are not read.
constexpr size_t kMaxPictureFileBytes = size_t{1} << 30;
bool ReadPictureFile(const char* path, std::vector<uint8_t>& data);

}  // namespace lumira::imaging
