#pragma once
// Line layout of a text document: every run measured with its font, lines
// broken at blanks (or inside a word wider than the line) by generated
// break runs, tabs widened to the next stop, and every run given its x
// and top on an aligned line. Laying out again first removes what the
// previous layout added.

#include "platform/base/WinTypes.h"
#include "programs/player/TextModel.h"

class FontRegistry;

// Opens every run's font (by its face) and measures its characters in its
// format; false when no font can be had.
bool MeasureRuns(TextDocument* document, FontRegistry* fonts);
// Hands every run's font back to the registry.
void ReleaseRunFonts(TextDocument* document, FontRegistry* fonts);
void StripGeneratedRuns(TextDocument* document);
// The width of a tab that starts at `x` (1/256 pixel): stops every 48
// pixels × scale, never past the box.
LONG TabWidth(LONG x, LONG boxWidth, float scale);
// The x (1/256 pixel) a line of `lineWidth` starts at.
LONG AlignLine(const ParaFormat& paragraph, bool notFirstLine, LONG boxWidth, LONG lineWidth, float scale);
// `boxWidth` in pixels; runs must have been measured.
HRESULT LayoutTextRuns(TextDocument* document, LONG boxWidth, float scale);
// 12 when the document has no runs.
HRESULT LinePlacement(TextDocument* document, LONG boxWidth, float scale);
