/*
 * Leaves the frame exactly as the caller passed it in.
 */
#include "effects/visualiser/CVisOutText.h"

CVisOutText::CVisOutText() = default;

void CVisOutText::Render(BYTE*, int, int, int, int, CVidParam*) {}
