#pragma once
// A face or photo database as the program holds it.
#include <ostream>
#include <vector>

#include "libs/lentix/IGXRContainer.h"
#include "libs/lentix/IGXRT_IdsVec.h"
#include "libs/lentix/IppImage.h"

class IGXRDatabase : public IQHIDBase {
 public:
  enum E_GXR_SearchParams : int32_t { GXR_SP_FIRST = 0, GXR_SP_SECOND = 1 };

  virtual EGXRReturn ClearDatabase() = 0;
  virtual EGXRReturn GetSupportedFeatureVersions(char* buf, int& len) = 0;
  virtual EGXRReturn GetLastError(char* buf, int& len) = 0;
  virtual int GetSize() = 0;
  virtual EGXRReturn AddFeature(IGXRContainer* features, unsigned int featureId, int personId) = 0;
  virtual EGXRReturn Train() = 0;
  virtual bool IsTrained() = 0;
  virtual EGXRReturn RemoveFeature(unsigned int featureId) = 0;
  virtual EGXRReturn Search(IGXRContainer* query, unsigned int maxResults, int mode, IGXRT_IdsVec*& out) = 0;
  virtual EGXRReturn SetSearchParam(E_GXR_SearchParams which, float percent) = 0;
  virtual bool GetSearchParam(E_GXR_SearchParams which, float& percent) = 0;
  virtual EGXRReturn Save(IGXR_CBStream& stream) = 0;
  virtual EGXRReturn Load(IGXR_CBStream& stream) = 0;
  // The face images of a diagnostic dump; only the eigenface type writes one.
  virtual void DumpDatabase(std::ostream& out, std::vector<IppImage>& images, std::vector<int32_t>& personIds,
                            int flag) = 0;
};
