#pragma once
// The faces the automatic red-eye removal searches for eyes. The face
// detector stands above the working image: it registers its finder at
// start; without one no red eyes are found automatically.

#include <vector>

#include "platform/base/WinTypes.h"

class IRedEyeFaceFinder {
 public:
  virtual ~IRedEyeFaceFinder() = default;
  // Faces in a bottom-up 24-bit picture whose rows are `stride` bytes
  // apart, as columns [left, right) and memory rows [top, bottom) counted
  // from the first (bottom) row. False when no detector can be used.
  virtual bool FindFaces(const BYTE* bits, int width, int height, int stride, std::vector<RECT>& faces) = 0;
};

// The finder lives until the end of the run; null withdraws it.
void RegisterRedEyeFaceFinder(IRedEyeFaceFinder* finder);
IRedEyeFaceFinder* GetRedEyeFaceFinder();
