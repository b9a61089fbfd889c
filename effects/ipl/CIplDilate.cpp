/*
 * Dilates the current group's image in place, as many times as the Size parameter says; when there
 * is no current header it does nothing.
 */
#include "effects/ipl/CIplDilate.h"

#include "effects/ipl/CVidGroupIpl.h"
#include "foundation/ipl/IplWrappers.h"

CIplDilate::CIplDilate(const CVidEffDescriptor& entry) {
  AdoptEntry(entry);
  m_groupMask = CEffectMask(0x1);
  AddParam(kParamInt, &m_iterations, "Size", "Number of iterations for Dilate");
}

void CIplDilate::Process(BYTE*, int, int, int, int, CVidParam*) {
  if (IplImage* image = CVidGroupIpl::CurrentImage()) WrapIplDilate(image, image, m_iterations);
}
