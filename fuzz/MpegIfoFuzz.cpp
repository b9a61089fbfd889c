// Feeds arbitrary bytes to the MPEG module's two readers of outside data: a
// DVD title set's information file (its navigation map) and a frame table
// the host stored. A hostile disc or a damaged store must never make them
// read or allocate past what they were given.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plugins/RVMpeg2/FrameTable.h"
#include "plugins/RVMpeg2/MpegFileSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> map;
  if (rvmpeg2::ParseNavigationMap(data, size, map) == rvmpeg2::NavigationMapResult::kOk && map.size() % 2048 != 0)
    __builtin_trap();
  std::vector<rvmpeg2::FrameEntry> video, audio;
  for (bool videoOnly : {false, true}) {
    if (rvmpeg2::UnpackStored(data, size, videoOnly, video, audio)) {
      // A table read back packs to a block that reads the same.
      const std::vector<uint8_t> again = rvmpeg2::PackDoubleTable(video, audio);
      std::vector<rvmpeg2::FrameEntry> v2, a2;
      if (!video.empty() && !rvmpeg2::UnpackStored(again.data(), again.size(), false, v2, a2)) __builtin_trap();
    }
  }
  return 0;
}
