#pragma once
// One face of the photo the face dialog shows: the square box drawn for it
// (pixels of the edited photo, y downwards, clipped to it), its position in
// the unedited photo (normalised, y upwards: top-left x, y, bottom-right x,
// y) and either its rectangle (mode 1) or its eyes and mouth (mode 0).

#include "faces/detection/TMirvoRect.h"
#include "libs/lentix/FaceRecords.h"
#include "platform/base/WinTypes.h"

class CMirvoPhotoGeometry;

class CFaceBoxItem {
 public:
  void Reset(const CMirvoPhotoGeometry* owner);
  // A detection of the shown photo.
  void InitFromDetection(const CMirvoPhotoGeometry* owner, double rotation, SIZE photo, const TMirvoRect& r);
  // A face stored for the unedited photo; false when its centre falls
  // outside the edited photo (cropped away).
  bool InitFromStored(const CMirvoPhotoGeometry* owner, SIZE photo, double rotation, const float position[4]);
  void InitFromPoints(const CMirvoPhotoGeometry* owner, double rotation, SIZE photo, POINT leftEye, POINT rightEye,
                      POINT mouth);

  void ComputeBox();
  // Mode 1: the rectangle as the extractor takes it (x0, y0, x1, y1).
  void GetPosition(S_Position& out) const;
  // Mode 0: eyes and mouth, normalised, y upwards.
  void GetFacePoints(S_FacePoints& out) const;
  // Mode 1 the rectangle, mode 0 the box.
  void GetFaceRect(RECT& out) const;

  const RECT& GetBox() const { return m_box; }
  const float* GetStoredPosition() const { return m_position; }
  BYTE GetMode() const { return m_mode; }
  double GetRotation() const { return m_rotation; }
  const TMirvoRect& GetNormalisedRect() const { return m_normalised; }

 private:
  void Clip(RECT& r) const;

  const CMirvoPhotoGeometry* m_owner = nullptr;
  RECT m_box{};
  int m_width = 0, m_height = 0;
  double m_rotation = 0;
  float m_position[4] = {};
  BYTE m_mode = 1;
  // Mode 1.
  RECT m_rect{};
  TMirvoRect m_normalised;
  // Mode 0.
  POINT m_leftEye{}, m_rightEye{}, m_mouth{};
  float m_points[6] = {};
};
