// Feeds arbitrary bytes to the image importers as a picture file named as a
// photo, a BMP, a TGA and something else, so that the JPEG, BMP and general
// importers (TIFF, GIF, WebP and the ImageMagick formats, told by their
// first bytes) all see it: the dispatcher opens it, asks its size and
// decodes it whole and reduced for a thumbnail. A hostile picture from a
// camera card or a share must never crash, hang or write past its block.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "imaging/import/CImageImport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/files/PathConversion.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

// The seeds are a few hundred bytes; larger inputs only slow each run (the
// file is written and decoded four times) without reaching more.
constexpr size_t kMostBytes = 1 << 16;

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("lumira-fuzz-image-import");
  return folder;
}

void Exercise(const std::string& path) {
  CImageImport import;
  if (import.Open(path.c_str()) == 0) {
    IMAGE_IMPORT_INFO info{};
    // Large claimed sizes are only decoded when small enough to be quick.
    if (import.GetImageInfo(&info, 1, nullptr) == 0 && int64_t{info.width} * info.height <= 2048 * 2048) {
      BITMAPINFOHEADER* dib = nullptr;
      unsigned size = 0;
      if (import.ReadNew(&dib, &size, nullptr) == 0) import.FreeBuffers();
    }
  }
  CPictureSaveParams request;
  request.SetSourcePath(path.c_str());
  request.reencode = 1;
  request.targetWidth = 64;
  request.targetHeight = 48;
  BITMAPINFOHEADER* block = nullptr;
  unsigned blockSize = 0;
  if (LoadThumbnailWithRequest(request, &block, &blockSize)) ThumbnailFree(block, blockSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMostBytes) return 0;
  for (const char* name : {"photo.jpg", "picture.png", "picture.bmp", "picture.tga"}) {
    const std::filesystem::path file = Folder() / name;
    fuzz::WriteBytes(file, data, size);
    Exercise(platform::ToDrivePath(file.string()));
  }
  return 0;
}
