#pragma once
// The main window's rotate commands write through the side-file classes.

#include "imaging/sidefile/IEditSideFileRotation.h"

class CJpxRotation final : public IEditSideFileRotation {
 public:
  bool RotateBy(const char* picture, double degrees) override;
};
