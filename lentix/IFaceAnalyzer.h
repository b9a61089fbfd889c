#pragma once
// Cuts a normalised face (66 x 86, upright) out of a picture, from a face
// box or from the eyes and the mouth. Both operations hand out a new face
// bitmap and point array, each carrying one reference for the caller.

#include "lentix/EGXRReturn.h"
#include "lentix/FaceRecords.h"
#include "lentix/IGXRBitmap.h"
#include "lentix/IPointArray.h"
#include "lentix/IQHIDBase.h"

class IFaceAnalyzer : public IQHIDBase {
 public:
  virtual EGXRReturn ProcessPoints(IGXRBitmap& image, const S_FacePoints& points, IGXRBitmap*& face,
                                   IPointArray*& facePoints) = 0;
  virtual EGXRReturn ProcessPosition(IGXRBitmap& image, const S_Position& position, IGXRBitmap*& face,
                                     IPointArray*& facePoints) = 0;
};
