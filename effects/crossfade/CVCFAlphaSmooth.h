#pragma once
// The soft wipe: every map value reaches its stage at a progress of its
// own, low values first; a pixel blends from the other picture to the
// target between the stages Low and High (the other picture fading out up
// to SrcEnd, the target fading in from DstStart), and pixels within Border
// of the progress are black.

#include <array>

#include "effects/crossfade/CVCFAlphaBmp.h"

class CVCFAlphaSmooth : public CVCFAlphaBmp {
 public:
  // The stage of every map value at progress `p`.
  static std::array<uint8_t, 256> StageTable(int p);

 protected:
  bool ParseAttribute(const char* name, const char* value) override;
  void ApplyAlpha(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) override;

 private:
  int Low = 96;
  int High = 152;
  int SrcEnd = 152;
  int DstStart = 96;
  int Border = 0;
};
