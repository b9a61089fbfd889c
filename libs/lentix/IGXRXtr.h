#pragma once
// A feature extractor as the program holds it: one picture and a face box
// or three face points in, one container out.
#include "libs/lentix/FaceRecords.h"
#include "libs/lentix/IGXRBitmap.h"
#include "libs/lentix/IGXRContainer.h"

// The picture's camera data; accepted and not read.
class CExifInfoBase;

class IGXRXtr : public IQHIDBase {
 public:
  virtual EGXRReturn ExtractByPosition(IGXRContainer*& out, IGXRBitmap& image, CExifInfoBase* exif,
                                       const S_Position& position) = 0;
  virtual EGXRReturn ExtractByPoints(IGXRContainer*& out, IGXRBitmap& image, CExifInfoBase* exif,
                                     const S_FacePoints& points) = 0;
};
