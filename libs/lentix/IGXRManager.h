#pragma once
// The identification library's manager: version texts and the factories
// of databases, extractors and containers.
#include "libs/lentix/IGXRContainer.h"
#include "libs/lentix/IGXRDatabase.h"

class IGXRXtr;

class IGXRManager : public IQHIDBase {
 public:
  enum E_GXR_Type : int32_t { GXR_T_EIGENFACE = 0, GXR_T_PHOTO = 1, GXR_T_HMM = 2 };
  // Type 1: -1 all descriptors, -2 colour layout only, -3 the other three;
  // type 2: 1 slow and accurate, 2 fast; ignored for type 0.
  using E_GXR_Param = int32_t;

  virtual EGXRReturn GetVersion(char* buf, int& len) = 0;
  virtual EGXRReturn CreateDatabase(E_GXR_Type type, IGXRDatabase*& out, int param, IGXRContainer* sysData,
                                    E_GXR_Param typeParam) = 0;
  virtual EGXRReturn CreateExtractor(E_GXR_Type type, IGXRXtr*& out, IGXRContainer* sysData,
                                     E_GXR_Param typeParam) = 0;
  virtual EGXRReturn CreateContainer(IGXRContainer*& out) = 0;
};

extern "C" __attribute__((visibility("default"))) EGXRReturn GetMirvoManager(IGXRManager*& out);
