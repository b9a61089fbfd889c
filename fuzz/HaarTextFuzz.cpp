// Feeds arbitrary bytes to the face detector's cascade readers (a damaged
// or forged "haar.txt" or "haardata.afp" beside the program): the readers
// refuse what does not hang together, and a cascade they accept scans a
// small picture without reading outside its tables or images.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "libs/detect/CHaarCascade.h"
#include "libs/detect/HaarTables.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) {
    return 0;
  }
  HaarTables tables;
  std::string reason;
  try {
    ParseHaarContainer(data, size, tables, reason);
  } catch (...) {
  }
  if (ParseHaarText(reinterpret_cast<const char*>(data), size, tables, reason)) {
    tables.Inconsistency();
  }

  static const auto folder = fuzz::ScratchFolder("lumira-haar-text");
  static const std::string text = (folder / "haar.txt").string();
  static const std::string container = (folder / "haar.afp").string();
  static std::vector<uint8_t> picture = [] {
    std::vector<uint8_t> bits(48 * 40 * 3);
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>((i * 37) ^ (i >> 5));
    return bits;
  }();
  for (const std::string* path : {&text, &container}) {
    fuzz::WriteBytes(*path, data, size);
    try {
      CHaarCascade cascade(platform::ToDrivePath(*path), SDetectParams{});
      IppImage image;
      image.wrapMemory(40, 48, 3, kDepth8u, false, 48 * 3, picture.data(), kFormatBgr, kOrientBottomLeft);
      std::vector<S_FaceRect> faces;
      cascade.Scan(image, faces, 0, 1.0f, true);
    } catch (...) {
    }
  }
  return 0;
}
