// Feeds arbitrary bytes, as a region cut from an MP3 on a user's drive, to
// the frame count behind the "Info" frame: it must never crash, hang or
// read past the end, and a frame it builds is one whole frame.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/media/Mp3InfoFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string audio(reinterpret_cast<const char*>(data), size);
  const std::string frame = BuildMp3InfoFrame(audio);
  if (!frame.empty() && (frame.size() < 4 || frame.size() > 1441)) std::abort();
  return 0;
}
