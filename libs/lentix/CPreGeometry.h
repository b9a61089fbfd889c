#pragma once
// Normalises a face found in a photo to a fixed-size image: rotated so the
// eyes lie level, scaled to a fixed eye (and eye-mouth) distance, the eye
// midpoint at a fixed spot; or, with only a face box, the box cropped and
// scaled. Points are fractions of the picture measured from its top-left
// corner, whatever the orientation of the source rows.

#include "libs/lentix/CPreprocess.h"

class CPreGeometry : public CPreprocessBase {
 public:
  // type: 0 crop by face box, 1 warp by eyes, 2 warp by eyes and mouth, 3
  // automatic (eyes when present, else the box).
  CPreGeometry(int32_t type, int32_t outWidth, int32_t outHeight, double eyeDistanceFraction,
               double anchorYFraction, double mouthDistanceFraction);
  const std::string& GetName() const override;
  void Process(const IppImage& src, IppImage& dst, const FacePointMap& points) override;

  // Rotates by theta about (cx, cy) with scales sx, sy so that (cx, cy) lands
  // at (outWidth / 2, anchorYFraction × outHeight); picture coordinates.
  void WarpFace(const IppImage& src, IppImage& dst, double cx, double cy, double theta, double sx,
                double sy) const;

 private:
  void CropByFaceBox(const IppImage& src, IppImage& dst, const FacePoint& p3, const FacePoint& p4) const;

  double m_eyeDistanceFraction;
  double m_anchorYFraction;
  double m_mouthDistanceFraction;
  int32_t m_type;
  int32_t m_outWidth;
  int32_t m_outHeight;
};
