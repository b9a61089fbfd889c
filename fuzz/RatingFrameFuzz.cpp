// Feeds arbitrary bytes to the popularimeter reader as a frame body, builds
// the body again and reads that back. A hostile frame must never read past
// its end, and a built body must always read back to the same rating.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "files/model/CRatingTag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CRatingTag tag;
  tag.ParseFrame("POPM", data, size);
  size_t built = 0;
  const BYTE* body = tag.BuildFrame(&built);
  CRatingTag again;
  again.ParseFrame("POPM", body, built);
  if (again.GetRating() != tag.GetRating() || again.GetPlayCounter() != tag.GetPlayCounter()) std::abort();
  return 0;
}
