#pragma once
// The hard wipe: a pixel whose map value is at most progress - Border keeps
// the target, one above progress + Border takes the other picture, and the
// band between them is black.

#include "effects/crossfade/CVCFAlphaBmp.h"

class CVCFAlphaCut : public CVCFAlphaBmp {
 protected:
  bool ParseAttribute(const char* name, const char* value) override;
  void ApplyAlpha(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) override;

 private:
  int Border = 0;
};
