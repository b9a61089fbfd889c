#pragma once
// The settings record of one control or dialog, shared through the control
// base's smart pointer.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "foundation/properties/CRVPoint.h"
#include "foundation/properties/CRVRect.h"
#include "foundation/properties/CRVSize.h"
#include "foundation/properties/EVisibility.h"

struct CRVControlSettings {
  int initialized = 0;
  int integerSetting = 1;
  unsigned int controlId = 0xFFFFFFFFu;  // none
  CString textSetting;
  unsigned int options = 0;
  unsigned int extendedFlags = 0;
  unsigned int style = 0;
  unsigned int state = 1;
  CRVPoint<int> position;
  CRVSize<int> size;
  CRVRect<int> area;
  EVisibility visibility = RV_VISIBLE;
};
