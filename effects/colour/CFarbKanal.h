#pragma once
// Keeps one colour channel: mode 0 red, 1 blue, 2 green; other modes leave
// the frame alone.

#include "effects/core/CVidEff.h"

class CFarbKanal : public CVidEff {
 public:
  CFarbKanal(int mode, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  int m_mode;
};
