// The older picture formats through ImageMagick's MagickWand library. The
// coder is named here from the format the first bytes showed, so a file
// can never choose one of ImageMagick's other coders (scripts, vector
// formats, delegates to outside programs). The resource limits are set once,
// before the first read: a forged header is refused by ImageMagick before
// it allocates, and nothing spills to a disk cache.
#include <wand/MagickWand.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/PictureDecoders.h"
#include "platform/imaging/PictureEncoders.h"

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

struct MagickFree {
  void operator()(unsigned char* data) const { MagickRelinquishMemory(data); }
};

struct TargetCoder {
  const char* coder;
  CompressionType compression;
};

TargetCoder CoderOf(MagickTarget target) {
  switch (target) {
    case MagickTarget::Pcx:
      return {"PCX", RLECompression};
    case MagickTarget::Psd:
      return {"PSD", NoCompression};
    case MagickTarget::SunRaster:
      return {"SUN", NoCompression};
    case MagickTarget::Tga:
      return {"TGA", NoCompression};
    case MagickTarget::TgaRle:
      return {"TGA", RLECompression};
    case MagickTarget::PpmAscii:
      // The PNM coder writes the plain (text) form when told "no compression".
      return {"PPM", NoCompression};
    case MagickTarget::PpmBinary:
      return {"PPM", UndefinedCompression};
  }
  return {nullptr, UndefinedCompression};
}

}  // namespace

bool EncodeMagickMemory(const uint8_t* bits, int width, int height, bool bottomUp, MagickTarget target,
                        std::vector<uint8_t>& out) {
  out.clear();
  const TargetCoder coder = CoderOf(target);
  if (!bits || !coder.coder || width < 1 || height < 1 || static_cast<MagickSizeType>(width) > kSideLimit ||
      static_cast<MagickSizeType>(height) > kSideLimit || static_cast<int64_t>(width) * height > kMaxDecodedPixels)
    return false;
  StartMagick();
  const int stride = codec::DibStride(width, 24);
  std::vector<uint8_t> rows(static_cast<size_t>(width) * 3 * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(rows.data() + static_cast<size_t>(y) * width * 3,
                bits + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride, static_cast<size_t>(width) * 3);
  std::unique_ptr<MagickWand, WandDeleter> wand(NewMagickWand());
  if (!wand ||
      MagickConstituteImage(wand.get(), width, height, "BGR", CharPixel, rows.data()) == MagickFalse ||
      MagickSetImageFormat(wand.get(), coder.coder) == MagickFalse ||
      MagickSetImageDepth(wand.get(), 8) == MagickFalse ||
      MagickSetImageType(wand.get(), TrueColorType) == MagickFalse)
    return false;
  MagickSetCompression(wand.get(), coder.compression);
  MagickSetImageCompression(wand.get(), coder.compression);
  size_t length = 0;
  std::unique_ptr<unsigned char, MagickFree> blob(MagickGetImageBlob(wand.get(), &length));
  if (!blob || length == 0) return false;
  out.assign(blob.get(), blob.get() + length);
  return true;
}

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
