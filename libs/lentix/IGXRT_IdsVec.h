#pragma once
// A ranked result list of a face or photo search.

#include "libs/lentix/EGXRReturn.h"
#include "libs/lentix/FaceRecords.h"
#include "libs/lentix/IQHIDBase.h"

class IGXRT_IdsVec : public IQHIDBase {
 public:
  virtual int Count() = 0;
  // 0 for an index outside 0 .. Count() - 1, output untouched.
  virtual EGXRReturn Get(int index, S_FacePerson& out) = 0;
};
