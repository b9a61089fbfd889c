#pragma once
// The colour-in values that the advanced optimisation panel hands the
// colour-in dialog and reads back after it closed.

#include "platform/base/WinTypes.h"

class CExtendedColorDlgData {
 public:
  CExtendedColorDlgData() = default;
  CExtendedColorDlgData(const CExtendedColorDlgData&) = default;
  CExtendedColorDlgData& operator=(const CExtendedColorDlgData&) = default;
  virtual ~CExtendedColorDlgData() = default;

  // 1 when the replace-colour option is on.
  int32_t replaceColor = 0;
  // Where the dialog opens on screen; only left and top are used.
  RECT position{0, 0, 0, 0};
  // A full turn spans -32,768 .. 32,767.
  int32_t colorAngle = 0;
  int32_t hue = 0;
  // The distance from the chart's centre, times 128.
  int32_t colorStrength = 0;
};
