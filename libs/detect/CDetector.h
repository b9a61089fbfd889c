#pragma once
// The face detector: one cascade, loaded by Init, applied to as many
// bitmaps as the host hands in. One detector serves one thread at a time;
// only the reference count is guarded.

#include <memory>

#include "libs/detect/CCountedObject.h"
#include "libs/detect/CHaarCascade.h"
#include "libs/detect/IGXRDetector.h"

class CDetector : public CCountedObject<IGXRDetector> {
 public:
  CDetector() = default;
  ~CDetector() override;

  EGXRReturn Init(const char* cascadePath, int reserved, int mode) override;
  EGXRReturn Detect(IGXRBitmap* bitmap, IGXRRectArray*& out, int minFaceSize, float maxFaceFraction) override;

  // The parameters of a mode; false for a mode other than 0 to 3.
  static bool ModeParams(int mode, SDetectParams& params);
  const CHaarCascade* cascade() const { return m_cascade.get(); }

 private:
  std::unique_ptr<CHaarCascade> m_cascade;
};
