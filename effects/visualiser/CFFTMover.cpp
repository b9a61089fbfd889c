/*
 * Loads a palette at construction and leaves every frame untouched.
 */
#include "effects/visualiser/CFFTMover.h"

CFFTMover::CFFTMover() { m_palette.Load("Palette\\Peakmeter.bmp"); }

void CFFTMover::Render(BYTE*, int, int, int, int, CVidParam*) {}
