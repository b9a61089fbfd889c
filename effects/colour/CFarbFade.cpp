/*
 * Compares before subtracting, so a byte of 5 less 10 becomes 0 and does not wrap to 251.
 */
#include "effects/colour/CFarbFade.h"

CFarbFade::CFarbFade(const CVidEffDescriptor& descriptor, int value)
    : CVidEff(descriptor), m_value(static_cast<BYTE>(value)) {}

void CFarbFade::Process(BYTE* frame, int size, int, int, int, CVidParam*) {
  if (!frame) return;
  const int value = m_value;
  for (int i = 0; i < size; ++i) frame[i] = static_cast<BYTE>(frame[i] > value ? frame[i] - value : 0);
}
