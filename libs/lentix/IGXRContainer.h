#pragma once
// A feature container as the program holds it.
#include "libs/lentix/EGXRReturn.h"
#include "libs/lentix/IGXR_CBStream.h"
#include "libs/lentix/IQHIDBase.h"

class IGXRContainer : public IQHIDBase {
 public:
  virtual EGXRReturn Save(IGXR_CBStream& stream) = 0;
  virtual EGXRReturn Load(IGXR_CBStream& stream) = 0;
  virtual EGXRReturn GetFeatureVersion(char* buf, int& len) = 0;
  virtual EGXRReturn CopyTo(IGXRContainer*& target) = 0;
};
