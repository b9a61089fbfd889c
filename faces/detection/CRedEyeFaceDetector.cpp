/*
 * Finds faces for the red-eye search with a detector that is created on first use and then shared.
 * FindFaces holds m_lock throughout, which protects both the one-time setup in Ready and the
 * detection itself.
 */
#include "faces/detection/CRedEyeFaceDetector.h"

#include "libs/detect/IGXRDetector.h"
#include "faces/detection/CGXRBitmap.h"
#include "imaging/redeye/CRedEyeDetection.h"
#include "platform/kernel/Errors.h"

CRedEyeFaceDetector::CRedEyeFaceDetector() = default;
CRedEyeFaceDetector::~CRedEyeFaceDetector() = default;

bool CRedEyeFaceDetector::Ready() {
  // Setup is attempted once; after a failure later calls return false without loading anything
  // again.
  if (m_tried) return m_detector != nullptr;
  m_tried = true;
  IGXRDetector* made = nullptr;
  GetFaceDetectorAndManager(&made, nullptr);
  MirvoRef<IGXRDetector> detector(made);
  if (!detector) return false;
  const std::string cascade = GetMirvoDataFile("haardata.afp");
  if (detector->Init(cascade.c_str(), 0, GetMirvoPruningMode(true)) != GXR_Ok) {
    OutputDebugString(("red eyes: the face detector did not take its cascade " + cascade + "\n").c_str());
    return false;
  }
  m_detector = std::move(detector);
  return true;
}

bool CRedEyeFaceDetector::FindFaces(const BYTE* bits, int width, int height, int stride, std::vector<RECT>& faces) {
  faces.clear();
  std::lock_guard<std::mutex> hold(m_lock);
  if (!bits || width <= 0 || height <= 0 || !Ready()) return false;
  // The detector only reads the picture.
  auto* bitmap = new CGXRBitmap(const_cast<BYTE*>(bits), width, height, stride);
  // The count starts at 0, so this reference keeps the bitmap alive if the detector pairs its own
  // AddRef and Release during the call.
  bitmap->AddRef();
  IGXRRectArray* found = nullptr;
  const EGXRReturn answer =
      m_detector->Detect(bitmap, found, CRedEyeDetection::MinimumFaceSize(width, height), 1.0f);
  bitmap->Release();
  MirvoRef<IGXRRectArray> rects(found);
  // True means that the search was attempted, even when it failed or found nothing; false means
  // unusable input or no detector.
  if (answer != GXR_Ok || !rects) return true;
  for (int i = 0; i < rects->Count(); ++i) {
    float x = 0, y = 0, w = 0, h = 0;
    if (rects->GetRect(static_cast<unsigned>(i), &x, &y, &w, &h) != GXR_Ok) continue;
    const RECT face{static_cast<LONG>(width * x), static_cast<LONG>(height * y),
                    static_cast<LONG>(width * x + width * w), static_cast<LONG>(height * y + height * h)};
    // Rectangles that are empty or reach past the picture are dropped, not clipped.
    if (face.left < face.right && face.top < face.bottom && face.left >= 0 && face.top >= 0 &&
        face.right <= width && face.bottom <= height)
      faces.push_back(face);
  }
  return true;
}

void RegisterRedEyeFaceDetector() {
  // The object is static because its address is registered and must stay valid after this function
  // returns.
  static CRedEyeFaceDetector detector;
  RegisterRedEyeFaceFinder(&detector);
}
