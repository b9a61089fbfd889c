#pragma once
// A picture of smooth gradients with grain, which compresses about as a
// photograph does (flat noise compresses far worse, flat colour far better),
// and its writing as a binary PPM for the peers' tools to take in.

#include <cstdint>
#include <string>
#include <vector>

namespace lumira::bench {

struct GrainRamps {
  // Pixels per step of the red, green and blue ramps (across, down,
  // diagonally), the grain mask and the seed of the grain.
  int xStep, yStep, diagonalStep;
  unsigned grainMask;
  uint32_t seed;
};

// Red, green, blue bytes, row by row from the top.
std::vector<unsigned char> GrainPictureRgb(int width, int height, const GrainRamps& ramps);
bool WritePpm(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace lumira::bench
