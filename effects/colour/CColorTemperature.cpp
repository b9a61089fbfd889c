/*
 * Builds the channel tables from the strength alone, with both remaining arguments 0, and applies
 * them to the effect region. A strength of 0 skips both steps.
 */
#include "effects/colour/CColorTemperature.h"

#include "effects/colour/ChannelToneRegion.h"

CColorTemperature::CColorTemperature(const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  AddParam(kParamInt, &m_strength, "Color temperature", "Color temperature");
}

void CColorTemperature::Process(BYTE* frame, int size, int width, int height, int, CVidParam* analysis) {
  if (m_strength == 0) return;
  m_table.Build(ToneTemperature, m_strength, 0, 0);
  ApplyChannelTables(m_table, frame, size, width, height, analysis);
}
