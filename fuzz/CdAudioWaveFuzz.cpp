// Feeds arbitrary bytes, as a wave file for an audio CD, to the search for
// its sound: it must never crash, hang or place the sound outside the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "burn/dvd/CdAudioWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CdAudioData found;
  if (FindCdAudioData(data, size, size, found) && (found.offset + found.bytes > size || found.bytes == 0)) std::abort();
  // A file longer than what was read: the sound may reach past the head.
  if (FindCdAudioData(data, size, static_cast<uint64_t>(size) * 4, found) && found.offset > size) std::abort();
  return 0;
}
