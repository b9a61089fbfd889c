/*
 * Runs the chosen library filter from a clone into the frame, so no result feeds a neighbouring
 * pixel; without a header or a clone the frame stays unchanged.
 */
#include "effects/ipl/CIplFixedFilter.h"

#include "effects/ipl/CVidGroupIpl.h"
#include "effects/ipl/IplClone.h"
#include "foundation/ipl/IplWrappers.h"

CIplFixedFilter::CIplFixedFilter(int filter, const CVidEffDescriptor& entry) : m_filter(filter) {
  AdoptEntry(entry);
  m_groupMask = CEffectMask(0x1 | 0x4);
}

void CIplFixedFilter::Process(BYTE*, int, int, int, int, CVidParam*) {
  IplImage* image = CVidGroupIpl::CurrentImage();
  if (!image) return;
  IplClone source(image);
  if (source) WrapIplFixedFilter(source.get(), image, static_cast<IplFilter>(m_filter));
}
