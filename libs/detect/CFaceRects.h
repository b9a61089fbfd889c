#pragma once
// The faces of one Detect call, independent of the detector that made
// them.

#include <vector>

#include "libs/detect/CCountedObject.h"
#include "libs/detect/IGXRDetector.h"
#include "libs/detect/S_FaceRect.h"

class CFaceRects : public CCountedObject<IGXRRectArray> {
 public:
  CFaceRects(std::vector<S_FaceRect> faces, int imageWidth, int imageHeight)
      : m_faces(std::move(faces)), m_width(imageWidth), m_height(imageHeight) {}
  ~CFaceRects() override = default;

  int Count() override { return static_cast<int>(m_faces.size()); }
  EGXRReturn GetRect(unsigned index, float* x, float* y, float* width, float* height) override;

 private:
  std::vector<S_FaceRect> m_faces;
  int m_width;
  int m_height;
};
