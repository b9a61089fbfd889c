/*
 * Blurs the current group's image and ignores the frame passed to Process; when there is no
 * current header it does nothing.
 */
#include "effects/ipl/CBlurEffect.h"

#include "effects/ipl/CVidGroupIpl.h"
#include "foundation/ipl/IplWrappers.h"

CBlurEffect::CBlurEffect(const CVidEffDescriptor& descriptor) : CVidEff(descriptor) { m_groupMask = CEffectMask(0x1); }

void CBlurEffect::Process(BYTE*, int, int, int, int, CVidParam*) {
  IplImage* image = CVidGroupIpl::CurrentImage();
  if (image) WrapIplBlur(image, image, kKernelSize, kKernelSize, kKernelSize / 2, kKernelSize / 2);
}
