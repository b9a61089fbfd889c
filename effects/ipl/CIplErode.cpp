/*
 * Erodes the current group's image in place, the darkest neighbour winning, once per iteration set
 * by Size; without a header it does nothing.
 */
#include "effects/ipl/CIplErode.h"

#include "effects/ipl/CVidGroupIpl.h"
#include "foundation/ipl/IplWrappers.h"

CIplErode::CIplErode(const CVidEffDescriptor& entry) {
  AdoptEntry(entry);
  m_groupMask = CEffectMask(0x1);
  AddParam(kParamInt, &m_iterations, "Size", "Number of iterations for Erode");
}

void CIplErode::Process(BYTE*, int, int, int, int, CVidParam*) {
  if (IplImage* image = CVidGroupIpl::CurrentImage()) WrapIplErode(image, image, m_iterations);
}
