// The first frame of a GIF through giflib, drawn on the logical screen's
// background colour. A transparent pixel keeps its palette colour, as a
// 24-bit picture has no alpha to hold it.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/PictureDecoders.h"

namespace lumira::imaging {

namespace {

struct GifCodecMemorySource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

int GifCodecReadProc(GifFileType* gif, GifByteType* buffer, int count) {
  auto* source = static_cast<GifCodecMemorySource*>(gif->UserData);
  if (count <= 0) return 0;
  const size_t n = std::min(static_cast<size_t>(count), source->size - source->position);
  std::memcpy(buffer, source->data + source->position, n);
  source->position += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

void Put(uint8_t* pixel, const GifColorType& colour) {
  pixel[0] = colour.Blue;
  pixel[1] = colour.Green;
  pixel[2] = colour.Red;
}

bool SkipExtensions(GifFileType* gif) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
  while (block)
    if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
  return true;
}

}  // namespace

bool DecodeGifMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate) {
  if (!data || size < 13) return false;
  GifCodecMemorySource source{data, size, 0};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, GifCodecReadProc, &error));
  if (!gif) return false;
  const int width = gif->SWidth, height = gif->SHeight;
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxDecodedPixels) return false;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) != GIF_OK) return false;
    if (type == TERMINATE_RECORD_TYPE) return false;
    if (type == EXTENSION_RECORD_TYPE) {
      if (!SkipExtensions(gif.get())) return false;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) != GIF_OK) return false;
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount <= 0 || frame.Width <= 0 || frame.Height <= 0 ||
        int64_t{frame.Width} * frame.Height > kMaxDecodedPixels)
      return false;
    // The frame's rows first: a file that ends early or holds no picture
    // fails here, before the screen is made (its size comes from the
    // header alone and may be far larger than the data).
    std::vector<GifPixelType> pixels(static_cast<size_t>(frame.Width) * frame.Height);
    // Interlaced frames arrive in four passes: every 8th row from 0, every
    // 8th from 4, every 4th from 2, every 2nd from 1.
    static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      const int start = frame.Interlace ? kStart[pass] : 0, step = frame.Interlace ? kStep[pass] : 1;
      for (int row = start; row < frame.Height; row += step)
        if (DGifGetLine(gif.get(), pixels.data() + static_cast<size_t>(row) * frame.Width, frame.Width) != GIF_OK)
          return false;
    }
    const int stride = codec::DibStride(width, 24);
    uint8_t* bits = allocate(width, height, stride);
    if (!bits) return false;
    const GifColorType background =
        gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount ? gif->SColorMap->Colors[gif->SBackGroundColor]
                                                                            : GifColorType{0, 0, 0};
    // One row of the background, copied to the others.
    for (int x = 0; x < width; ++x) Put(bits + x * 3, background);
    for (int y = 1; y < height; ++y) std::memcpy(bits + static_cast<size_t>(y) * stride, bits, static_cast<size_t>(width) * 3);
    for (int row = 0; row < frame.Height; ++row) {
      const int y = frame.Top + row;
      if (y < 0 || y >= height) continue;
      uint8_t* out = bits + static_cast<size_t>(height - 1 - y) * stride;
      const GifPixelType* line = pixels.data() + static_cast<size_t>(row) * frame.Width;
      for (int column = 0; column < frame.Width; ++column) {
        const int x = frame.Left + column;
        if (x < 0 || x >= width) continue;
        const int index = line[column];
        Put(out + x * 3, map->Colors[index < map->ColorCount ? index : 0]);
      }
    }
    return true;
  }
}

}  // namespace lumira::imaging
