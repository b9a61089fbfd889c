#pragma once
// The class engine of the eigenface and photo extractors. Type 0: the face
// cut out, levelled and turned grey by the face geometry chain, stored as
// the raw face that the eigenface database learns from. Type 1: the four
// visual descriptors of the whole picture (colour layout, edge histogram,
// scalable colour, colour structure), the colour layout adapted with the
// system data's mean and deviation. Every method throws GXR_Exception.
#include <memory>

#include "libs/lentix/CPreprocess.h"
#include "libs/lentix/FaceRecords.h"
#include "libs/lentix/IGXR_Container.h"
#include "libs/lentix/LentixExport.h"

class CExifInfoBase;
struct PhotoExtractorSet;

class LENTIX_EXPORT IGXR_Xtr {
 public:
  IGXR_Xtr(int type, IGXR_Container* sysData);
  ~IGXR_Xtr();
  IGXR_Xtr(const IGXR_Xtr&) = delete;
  IGXR_Xtr& operator=(const IGXR_Xtr&) = delete;

  // A type 1 extractor describes the whole picture: position and points
  // play no part.
  IGXR_Container& extractFeaturePos(unsigned char* bits, int width, int height, int stride, CExifInfoBase* exif,
                                    const S_Position& position);
  IGXR_Container& extractFeaturePnt(unsigned char* bits, int width, int height, int stride, CExifInfoBase* exif,
                                    const S_FacePoints& points);

 private:
  IGXR_Container& extract(unsigned char* bits, int width, int height, int stride, const FacePointMap& points);
  void describePhoto(const IppImage& rgb);
  void extractFace(const IppImage& rgb, const FacePointMap& points);

  int m_type;
  IGXR_Container m_out;
  std::unique_ptr<PhotoExtractorSet> m_photo;
  std::unique_ptr<CPreprocessHolder> m_chain;
};
