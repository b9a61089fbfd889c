// Crossfade definitions files and the wipes' maps from a user's program
// folder: any document and any map file may give no crossfades, nothing may
// crash, hang or read outside the input. The first two bytes give the
// length of a map file "f.bmp" written beside the document, which follows.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "effects/crossfade/CCrossfadeReader.h"
#include "effects/crossfade/IVideoCrossfade.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t mapBytes = std::min<size_t>(size - 2, data[0] | static_cast<size_t>(data[1]) << 8);
  const auto folder = fuzz::ScratchFolder("lumira-crossfade-fuzz");
  fuzz::WriteBytes(folder / "f.bmp", data + 2, mapBytes);
  const uint8_t* document = data + 2 + mapBytes;
  const size_t documentBytes = size - 2 - mapBytes;
  std::vector<std::unique_ptr<IVideoCrossfade>> list;
  CCrossfadeReader reader(platform::ToDrivePath(folder.string()) + "\\");
  reader.Parse(reinterpret_cast<const char*>(document), documentBytes, list);
  // Each crossfade that was made mixes two small frames.
  constexpr int kWidth = 7, kHeight = 5, kStride = (kWidth * 3 + 3) & ~3;
  std::vector<uint8_t> target(40 + kStride * kHeight, 90), other(40 + kStride * kHeight, 200);
  for (std::vector<uint8_t>* frame : {&target, &other}) {
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = kWidth;
    header.biHeight = kHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(frame->data(), &header, sizeof header);
  }
  int progress = documentBytes ? document[0] : 0;
  for (const auto& crossfade : list) {
    crossfade->Mix(reinterpret_cast<BITMAPINFOHEADER*>(target.data()),
                   reinterpret_cast<const BITMAPINFOHEADER*>(other.data()), progress);
    progress = (progress * 7 + 13) % 300 - 20;
  }
  return 0;
}
