#pragma once
// Corrects the brightness falloff towards a photo's corners while it is
// warped: pixels far from the centre are brightened (or darkened for a
// negative strength) in HSV, with a contrast curve mixed in as they lighten.

#include <cstdint>
#include <vector>

namespace seamjoin {

void RgbToHsv(double red, double green, double blue, double& hue, double& saturation, double& value);
void HsvToRgb(double hue, double saturation, double value, double& red, double& green, double& blue);

class VignetteCorrector {
 public:
  VignetteCorrector(int width, int height, double strength, double mix, bool sixteenBit);

  uint32_t Apply(uint32_t pixel, double x, double y) const;
  uint64_t Apply16(uint64_t pixel, double x, double y) const;

 private:
  double Correction(double x, double y) const;

  std::vector<uint8_t> table8_;
  std::vector<uint16_t> table16_;
  double centreX_;
  double centreY_;
  double halfDiagonal_;
  double strength_;
  double mix_;
};

}  // namespace seamjoin
