/*
 * Passes the current strength and target to the tone table on each frame, then lets
 * ApplyChannelTables choose the block to tint. A strength of 0 returns before the table is
 * touched.
 */
#include "effects/colour/CColorCorrect.h"

#include "effects/colour/ChannelToneRegion.h"

CColorCorrect::CColorCorrect(const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  AddParam(kParamInt, &m_strength, "Strength", "Strength of correction \n -32768 ... 32767");
  AddParam(kParamInt, &m_target, "Farbe", "Zielfarbe, kodiert als DWORD RGB");
}

void CColorCorrect::Process(BYTE* frame, int size, int width, int height, int, CVidParam* analysis) {
  if (m_strength == 0) return;
  m_table.Build(ToneTint, m_strength, m_target, 0);
  ApplyChannelTables(m_table, frame, size, width, height, analysis);
}
