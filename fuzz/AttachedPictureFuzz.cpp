// Feeds arbitrary bytes to the attached-picture reader as the body of an
// ID3v2 "APIC" frame, then builds the frame again from what it kept. A
// hostile frame must never crash or read past its body, and a picture it
// accepts must be written back as exactly the image it holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/model/CEasyPicViewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CEasyPicViewer holder;
  if (!holder.ParseFrame("APIC", data, size)) return 0;
  size_t built = 0;
  const BYTE* frame = holder.BuildFrame(&built);
  if (!frame) std::abort();
  const std::vector<BYTE>& image = holder.GetImageBytes();
  if (built < image.size() || std::memcmp(frame + built - image.size(), image.data(), image.size()) != 0)
    std::abort();
  CEasyPicViewer again;
  if (!again.ParseFrame("APIC", frame, built) || again.GetImageBytes() != image) std::abort();
  return 0;
}
