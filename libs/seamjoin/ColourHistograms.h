#pragma once
// Histograms of 8-bit values with their mean and spread, four to a record:
// red, green, blue and the channel mean for an image; the absolute channel
// differences for an overlap.

#include <array>
#include <cstdint>

namespace seamjoin {

struct HistogramStats {
  std::array<uint32_t, 256> bins{};
  double deviation = 0;
  double mean = 0;
};

struct ColourHistograms {
  std::array<HistogramStats, 4> channels{};
  uint32_t samples = 0;

  void Clear() { *this = ColourHistograms(); }
};

// Mean and standard deviation of the four histograms over the stored
// sample count.
void ComputeHistogramStats(ColourHistograms& histograms);

}  // namespace seamjoin
