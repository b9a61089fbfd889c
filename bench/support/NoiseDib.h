#pragma once
// A packed 24-bit bottom-up DIB (header and rows, each row padded to four
// bytes) of pseudo-random bytes: the same `seed` gives the same picture in
// every run, so that a benchmark and its peer work on equal frames.

#include <cstdint>
#include <vector>

namespace lumira::bench {

std::vector<uint8_t> NoiseDib(int width, int height, uint32_t seed);

}  // namespace lumira::bench
