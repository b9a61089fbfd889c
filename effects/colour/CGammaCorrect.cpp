/*
 * The constructor turns the type into a tone kind with its fixed range; Process builds the table
 * for that kind and applies its master curve to the effect region's block or the whole frame. Only
 * the dynamic gamma type chooses its kind anew on each frame.
 */
#include "effects/colour/CGammaCorrect.h"

#include "effects/colour/EffectRegion.h"
#include "effects/colour/FrameRows.h"

namespace {

const char kStrength[] = "Strength";
const char kStrengthText[] = "Strength of correction \n -32768 ... 32767";

}  // namespace

CGammaCorrect::CGammaCorrect(int type, const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  switch (type) {
    case 1: m_kind = ToneContrast; break;
    case 2: m_kind = ToneSelective, m_position = 32, m_width = 48, m_partial = 1; break;
    case 3: m_kind = ToneSelective, m_position = 223, m_width = 48, m_partial = 1; break;
    case 4: m_kind = ToneLinear; break;
    case 5: m_kind = ToneSelective, m_position = 128, m_width = 32, m_partial = 1; break;
    default: m_kind = ToneGamma, m_dynamic = true; break;
  }
  AddParam(kParamInt, &m_strength, kStrength, kStrengthText);
  if (m_dynamic) {
    AddParam(kParamInt, &m_position, "Position", "Position of modification\r\n 0 ... 255");
    AddParam(kParamInt, &m_width, "Width", "Length of change\r\n 10 ... 200");
    AddParam(kParamInt, &m_partial, "part", "apply Gamma only partially\n\t0 - Aus 1 - An");
  }
}

void CGammaCorrect::Process(BYTE* frame, int size, int width, int height, int, CVidParam* analysis) {
  if (m_strength == 0 || !frame || width <= 0) return;
  // One missing row skips the whole frame, because neither apply call below is told the buffer
  // size.
  if (FrameRowsInside(size, FrameStride(width), height) < height) return;
  // The partial switch is a parameter and may differ from the last frame: 0 gives the plain gamma
  // curve, any other value the selective one.
  if (m_dynamic) m_kind = m_partial ? ToneSelective : ToneGamma;
  if (m_kind == ToneSelective)
    m_table.Build(m_kind, m_strength, m_position, m_width);
  else
    m_table.Build(m_kind, m_strength, 0, 0);
  const EffectRegion block = FindEffectRegion(frame, width, height, analysis);
  if (block.whole)
    m_table.Apply(1, frame, width, height);
  else
    ApplyTable(m_table.Master(), 1, block.start, block.width, block.height, block.stride);
}
