#pragma once
// A fractal tree from its picture, mixed with its turning past.

#include "effects/visualiser/CFractalizer.h"

class CFracTree : public CFractalizer {
 public:
  CFracTree() : CFractalizer("Palette\\MainFrac4.jpg") {}
};
