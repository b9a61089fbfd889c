// Photo files handed to the panorama library: any bytes may be refused, none
// may crash the reader, make it allocate more than the file can fill or
// write outside the image it loads into.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "libs/seamjoin/BaseImage.h"
#include "libs/seamjoin/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = (fuzz::ScratchFolder("pano_bmp") / "photo.bmp").string();
  static const std::string path = platform::ToDrivePath(file);
  fuzz::WriteBytes(file, data, size);

  int width = 0, height = 0;
  if (!seamjoin::ReadBmpSize(path, width, height)) return 0;
  try {
    for (int bytesPerPixel : {4, 8}) {
      seamjoin::BaseImage image(width, height, bytesPerPixel);
      seamjoin::LoadBmp(image, path);
    }
    struct Rows {
      std::vector<uint8_t> row;
    } rows{std::vector<uint8_t>(static_cast<size_t>(width) * 8)};
    seamjoin::LoadBmpToRows(
        &rows, [](void* context, int) -> void* { return static_cast<Rows*>(context)->row.data(); }, path, width,
        height);
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
