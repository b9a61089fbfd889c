/*
 * Puts the cascade behind an interface of return codes. GetFaceDetector hands out a detector, Init
 * must succeed once before Detect can work, and Detect passes the bitmap's pixels to the cascade's
 * scan and wraps the faces found in a result object. Exceptions from loading and scanning end here
 * as GXR_Error.
 */
#include "libs/detect/CDetector.h"

#include <exception>
#include <string>

#include "libs/detect/DetectExport.h"
#include "libs/detect/CFaceRects.h"
#include "libs/detect/FaceDetectException.h"
#include "platform/kernel/Errors.h"

CDetector::~CDetector() = default;

bool CDetector::ModeParams(int mode, SDetectParams& params) {
  struct Mode {
    int minClusterSize;
    float firstStep;
  };
  static constexpr Mode kModes[] = {{3, 1.15f}, {2, 1.2f}, {1, 1.2f}, {1, 1.12f}};
  if (mode < 0 || mode > 3) {
    return false;
  }
  // Starting from the defaults means that nothing the caller left in params survives; mode 2, for
  // example, changes only the cluster size to 1 and the step to 1.2.
  params = SDetectParams{};
  params.minClusterSize = kModes[mode].minClusterSize;
  params.firstStep = kModes[mode].firstStep;
  return true;
}

EGXRReturn CDetector::Init(const char* cascadePath, int /*reserved*/, int mode) {
  SDetectParams params;
  if (!ModeParams(mode, params)) {
    return GXR_Error;
  }
  try {
    // Built aside and moved in only on success, so a failed Init leaves an earlier cascade in use.
    // A null path becomes an empty one, for which the cascade takes its default file name.
    auto loaded = std::make_unique<CHaarCascade>(cascadePath != nullptr ? std::string(cascadePath) : std::string(),
                                                 params);
    m_cascade = std::move(loaded);
    return GXR_Ok;
  } catch (...) {
    return GXR_Error;
  }
}

EGXRReturn CDetector::Detect(IGXRBitmap* bitmap, IGXRRectArray*& out, int minFaceSize, float maxFaceFraction) {
  if (!m_cascade || bitmap == nullptr) {
    return GXR_Error;
  }
  try {
    unsigned char* bits = nullptr;
    int height = 0;
    int width = 0;
    int stride = 0;
    bitmap->GetData(bits, height, width, stride);
    // The bitmap's own geometry is outside input too: rows shorter than
    // their pixels would be read past.
    if (bits == nullptr || width <= 0 || height <= 0 || stride < 3 * width) {
      throw FaceDetectException("ERROR: no input image");
    }
    IppImage image;
    // The scan refuses top-left images, so the orientation given here matters.
    image.wrapMemory(height, width, 3, kDepth8u, false, static_cast<unsigned>(stride), bits, kFormatBgr,
                     kOrientBottomLeft);
    std::vector<S_FaceRect> faces;
    m_cascade->Scan(image, faces, minFaceSize, maxFaceFraction, true);
    // Reached only after a complete scan: on an error out keeps the caller's value.
    out = new CFaceRects(std::move(faces), width, height);
    return GXR_Ok;
  } catch (const std::exception& e) {
    OutputDebugString(("exception: " + std::string(e.what()) + "\n").c_str());
  } catch (...) {
    OutputDebugString("exception\n");
  }
  return GXR_Error;
}

EGXRReturn GetFaceDetector(IGXRDetector*& out, int version) {
  if (version != 1) {
    out = nullptr;
    return GXR_Error;
  }
  out = new CDetector();
  return GXR_Ok;
}
