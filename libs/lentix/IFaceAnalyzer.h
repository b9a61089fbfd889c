#pragma once
// Cuts a normalised face (66 x 86, upright) out of a picture, from a face
// box or from the eyes and the mouth. Both operations hand out a new face
// bitmap and point array, each carrying one reference for the caller.

#include "libs/lentix/EGXRReturn.h"
#include "libs/lentix/FaceRecords.h"
#include "libs/lentix/IGXRBitmap.h"
#include "libs/lentix/IPointArray.h"
#include "libs/lentix/IQHIDBase.h"

class IFaceAnalyzer : public IQHIDBase {
 public:
  virtual EGXRReturn ProcessPoints(IGXRBitmap& image, const S_FacePoints& points, IGXRBitmap*& face,
                                   IPointArray*& facePoints) = 0;
  virtual EGXRReturn ProcessPosition(IGXRBitmap& image, const S_Position& position, IGXRBitmap*& face,
                                     IPointArray*& facePoints) = 0;
};
