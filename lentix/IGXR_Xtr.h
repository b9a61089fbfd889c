#pragma once
// The class engine of the eigenface extractor: the face cut out, levelled
// and turned grey by the face geometry chain, stored as the raw face that
// the eigenface database learns from. Every method throws GXR_Exception.
#include <memory>

#include "lentix/CPreprocess.h"
#include "lentix/FaceRecords.h"
#include "lentix/IGXR_Container.h"
#include "lentix/LentixExport.h"

class CExifInfoBase;

class LENTIX_EXPORT IGXR_Xtr {
 public:
  IGXR_Xtr(int type, IGXR_Container* sysData);
  ~IGXR_Xtr();
  IGXR_Xtr(const IGXR_Xtr&) = delete;
  IGXR_Xtr& operator=(const IGXR_Xtr&) = delete;

  IGXR_Container& extractFeaturePos(unsigned char* bits, int width, int height, int stride, CExifInfoBase* exif,
                                    const S_Position& position);
  IGXR_Container& extractFeaturePnt(unsigned char* bits, int width, int height, int stride, CExifInfoBase* exif,
                                    const S_FacePoints& points);

 private:
  IGXR_Container& extract(unsigned char* bits, int width, int height, int stride, const FacePointMap& points);

  int m_type;
  IGXR_Container m_out;
  std::unique_ptr<CPreprocessHolder> m_chain;
};
