// The older picture formats through ImageMagick's MagickWand library. The
// coder is named here from the format the first bytes showed, so a file
// can never choose one of ImageMagick's other coders (scripts, vector
// formats, delegates to outside programs). The resource limits are set once,
// before the first read: a forged header is refused by ImageMagick before
// it allocates, and nothing spills to a disk cache.
#include <wand/MagickWand.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/PictureDecoders.h"

namespace lumira::imaging {

namespace {

constexpr MagickSizeType kMemoryLimit = MagickSizeType{1} << 30;
// Widths and heights beyond this are refused by the coders themselves.
constexpr MagickSizeType kSideLimit = 1u << 16;

void StartMagick() {
  static std::once_flag once;
  std::call_once(once, [] {
    MagickWandGenesis();
    SetMagickResourceLimit(AreaResource, static_cast<MagickSizeType>(kMaxDecodedPixels));
    SetMagickResourceLimit(WidthResource, kSideLimit);
    SetMagickResourceLimit(HeightResource, kSideLimit);
    SetMagickResourceLimit(MemoryResource, kMemoryLimit);
    SetMagickResourceLimit(MapResource, kMemoryLimit);
    SetMagickResourceLimit(DiskResource, 0);
    SetMagickResourceLimit(ListLengthResource, 16);
  });
}

const char* CoderOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Bmp:
      return "BMP";
    case PictureFormat::Pcx:
      return "PCX";
    case PictureFormat::Tga:
      return "TGA";
    case PictureFormat::Psd:
      return "PSD";
    case PictureFormat::SunRaster:
      return "SUN";
    case PictureFormat::Pnm:
      return "PNM";
    default:
      return nullptr;
  }
}

struct WandDeleter {
  void operator()(MagickWand* wand) const { DestroyMagickWand(wand); }
};

// "TGA:" in the file name makes ImageMagick take that coder as given
// instead of guessing one from the bytes.
bool NameCoder(MagickWand* wand, const char* coder) {
  const std::string prefix = std::string(coder) + ":";
  return MagickSetFormat(wand, coder) != MagickFalse && MagickSetFilename(wand, prefix.c_str()) != MagickFalse;
}

}  // namespace

bool DecodeMagickMemory(const uint8_t* data, size_t size, PictureFormat format, const PixelAllocator& allocate) {
  const char* coder = CoderOf(format);
  if (!data || size == 0 || !coder) return false;
  StartMagick();
  std::unique_ptr<MagickWand, WandDeleter> wand(NewMagickWand());
  if (!wand || !NameCoder(wand.get(), coder)) return false;
  // A picture's first frame (a PSD's flattened composite) is all that is
  // shown.
  if (MagickPingImageBlob(wand.get(), data, size) == MagickFalse) return false;
  const size_t w = MagickGetImageWidth(wand.get()), h = MagickGetImageHeight(wand.get());
  if (w == 0 || h == 0 || w > kSideLimit || h > kSideLimit || static_cast<int64_t>(w * h) > kMaxDecodedPixels)
    return false;
  const int width = static_cast<int>(w), height = static_cast<int>(h);
  const int stride = codec::DibStride(width, 24);
  uint8_t* bits = allocate(width, height, stride);
  if (!bits) return false;
  ClearMagickWand(wand.get());
  if (!NameCoder(wand.get(), coder) || MagickReadImageBlob(wand.get(), data, size) == MagickFalse)
    return false;
  MagickSetFirstIterator(wand.get());
  if (MagickGetImageWidth(wand.get()) != w || MagickGetImageHeight(wand.get()) != h) return false;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = bits + static_cast<size_t>(height - 1 - y) * stride;
    if (MagickExportImagePixels(wand.get(), 0, y, w, 1, "BGR", CharPixel, row) == MagickFalse) return false;
  }
  return true;
}

}  // namespace lumira::imaging
