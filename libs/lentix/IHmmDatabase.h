#pragma once
// The HMM face database of the HMM library and its model handle. The order
// of the operations is part of the contract between separate executables.

#include "libs/lentix/EGXRReturn.h"
#include "libs/lentix/IGXRBitmap.h"
#include "libs/lentix/IGXRT_IdsVec.h"
#include "libs/lentix/IGXR_CBStream.h"
#include "libs/lentix/IPointArray.h"
#include "libs/lentix/IQHIDBase.h"

class IHmmModel : public IQHIDBase {
 public:
  virtual EGXRReturn Save(IGXR_CBStream& stream) = 0;
  // Nothing calls the two version queries; their arguments are ignored.
  virtual EGXRReturn GetModelVersion(int32_t major) = 0;
  virtual EGXRReturn GetModelVersion(int32_t major, int32_t minor) = 0;
  virtual EGXRReturn DupModel(IHmmModel*& out) = 0;
};

class IHmmDatabase : public IQHIDBase {
 public:
  virtual EGXRReturn ClearDatabase() = 0;
  virtual EGXRReturn GetSupportedModelVersions(char* buf, int& len) = 0;
  virtual int GetModelsNum() = 0;
  virtual EGXRReturn AddModel(IHmmModel* model, int personId) = 0;
  virtual EGXRReturn RemoveModel(int personId) = 0;
  virtual EGXRReturn GetModel(IHmmModel*& out, int personId) = 0;
  virtual EGXRReturn AppendFace(IGXRBitmap& face, IPointArray* points, int personId) = 0;
  virtual bool NeedTraining() = 0;
  virtual EGXRReturn Train() = 0;
  virtual EGXRReturn Recognize(IGXRBitmap& face, IPointArray* points, int maxResults, IGXRT_IdsVec*& out) = 0;
  virtual EGXRReturn Save(IGXR_CBStream& stream) = 0;
  virtual EGXRReturn Load(IGXR_CBStream& stream) = 0;
};
