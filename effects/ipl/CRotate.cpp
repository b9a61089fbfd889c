/*
 * Rotates a clone of the current image back into the frame, by an angle that starts from the type
 * and can be changed through the Angle parameter.
 */
#include "effects/ipl/CRotate.h"

#include <cstring>
#include <numbers>

#include "effects/ipl/CVidGroupIpl.h"
#include "effects/ipl/IplClone.h"
#include "foundation/ipl/IplWrappers.h"

CRotate::CRotate(int type, const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  static constexpr float kAngles[] = {5.0f, 15.0f, 35.0f, 60.0f, 100.0f};
  m_groupMask = CEffectMask(0x1);
  if (type >= 0 && type < 5) m_defaultAngle = kAngles[type];
  m_angle = m_defaultAngle;
  AddParam(kParamFloat, &m_angle, "Angle", "Rotation angle in degrees \r\n (-360\xC2\xB0 ... +360\xC2\xB0)");
}

void CRotate::Process(BYTE*, int, int, int, int, CVidParam*) {
  IplImage* image = CVidGroupIpl::CurrentImage();
  if (!image) return;
  IplClone source(image);
  if (!source) return;
  // This must follow the clone, which now holds the only picture; the rotation does not fill the
  // uncovered corners.
  std::memset(image->imageData, 0, static_cast<size_t>(image->widthStep) * static_cast<size_t>(image->height));
  // The image functions take radians.
  const double angle = static_cast<double>(m_angle) * std::numbers::pi / 180.0;
  double xShift = 0, yShift = 0;
  // The library turns about the origin, so this finds the shift that keeps the picture's centre in
  // place.
  WrapIplGetRotateShift(image->width * 0.5, image->height * 0.5, angle, &xShift, &yShift);
  WrapIplRotate(source.get(), image, angle, xShift, yShift, IPL_INTER_LINEAR);
}
