#pragma once
// Cross-fades a second picture into the destination byte by byte, with the
// destination weighted `factor` / 256 and the second (255 - factor) / 256.

#include "skin/render/CGuiVidMixEff.h"

class CGuiFadeMix : public CGuiVidMixEff {
 public:
  explicit CGuiFadeMix(unsigned char weight = 255) : factor(weight) {}

  // Rows of width * (bits / 8) bytes, padded to 4 bytes as in a DIB.
  void Mix(unsigned char* destination, const unsigned char* second, int width, int height,
           int bitsPerPixel) override;

  int factor;
  int otherFactor = 0;
};
