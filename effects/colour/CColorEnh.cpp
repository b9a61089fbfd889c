/*
 * Adds the constant in int, so 250 + 10 = 260 is capped at 255 and does not wrap to 4.
 */
#include "effects/colour/CColorEnh.h"

CColorEnh::CColorEnh(int value, const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_value(static_cast<BYTE>(value)) {}

void CColorEnh::Process(BYTE* frame, int size, int, int, int, CVidParam*) {
  if (!frame) return;
  const int value = m_value;
  for (int i = 0; i < size; ++i) {
    const int v = frame[i] + value;
    frame[i] = static_cast<BYTE>(v < 255 ? v : 255);
  }
}
