#pragma once
// Face points handed out by the face libraries.

#include "libs/lentix/EGXRReturn.h"
#include "libs/lentix/IQHIDBase.h"

class IPointArray : public IQHIDBase {
 public:
  virtual int Count() = 0;
  // 0 for an index outside 0 .. Count() - 1, outputs untouched.
  virtual EGXRReturn Get(int index, float& x, float& y, int& kind) = 0;
};
