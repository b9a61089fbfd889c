#pragma once
// A snowflake fractal from its picture, mixed with its turning past.

#include "effects/visualiser/CFractalizer.h"

class CSnowflake : public CFractalizer {
 public:
  CSnowflake() : CFractalizer("Palette\\MainFrac6.jpg") {}
};
