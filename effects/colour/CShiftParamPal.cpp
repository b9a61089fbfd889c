/*
 * OnTriggerOn only raises a flag; Process, which has the analysis at hand, does the step.
 */
#include "effects/colour/CShiftParamPal.h"

#include "effects/core/CVidParam.h"

CShiftParamPal::CShiftParamPal(int step, const CVidEffDescriptor& descriptor) : CVidEff(descriptor), m_step(step) {}

void CShiftParamPal::OnTriggerOn(void*) { m_pending = true; }

void CShiftParamPal::Process(BYTE*, int, int, int, int, CVidParam* analysis) {
  // Reads and clears the flag in one atomic step, so no trigger falls between; several triggers
  // before one frame count as one.
  if (!m_pending.exchange(false)) return;
  if (analysis) analysis->ShiftPaletteNumber(m_step);
}
