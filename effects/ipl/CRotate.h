#pragma once
// Turns the frame about its centre by an angle in degrees; what the turned
// picture does not cover is black.

#include "effects/core/CVidEff.h"

class CRotate : public CVidEff {
 public:
  // Type 0-4: 5, 15, 35, 60 or 100 degrees; another type starts at 0.
  CRotate(int type, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  float m_defaultAngle = 0;
  float m_angle = 0;
};
