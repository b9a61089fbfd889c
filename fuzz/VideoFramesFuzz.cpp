// Feeds arbitrary bytes, as a video file on a user's drive, to the frame
// reader of video thumbnails and the film player: opening it, decoding its
// first, middle and last frames, and a player's read behind a clock that
// runs ahead must never crash, hang or write past the frame's rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "platform/media/VideoFrameReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-video-frames");
  const auto file = folder / "input.avi";
  fuzz::WriteBytes(file, data, size);
  static const std::string path = platform::ToDrivePath(file.string());
  platform::VideoFrameReader reader;
  if (!reader.Open(path.c_str())) return 0;
  // Exactly the frame's size, so that any overrun shows.
  std::vector<uint8_t> bits(reader.GetFrameSize());
  const int64_t count = reader.GetFormat().frameCount;
  for (const int64_t index : {int64_t{0}, count / 2, count - 1}) reader.ReadFrame(index, bits.data(), bits.size());
  if (reader.ReadFrame(0, bits.data(), bits.size())) {
    int64_t clock = count / 4 + 2;
    reader.ReadFrameAtClock([&clock] { return clock += 3; }, bits.data(), bits.size());
  }
  return 0;
}
