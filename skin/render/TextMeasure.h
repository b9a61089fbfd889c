#pragma once
// Measuring captions for the renderers' automatic sizing: the widest of the
// pieces between separators, and a GDI font made anew from a LOGFONT.

#include <string>

#include "platform/gdi/GdiTypes.h"

class CFont;

namespace skin_render {

// The extent of the whole text in the selected font.
SIZE Extent(HDC dc, const std::string& text);
// The extent of the longest piece (counted in characters, the first of
// equally long ones) between any of `separators`.
SIZE LongestPieceExtent(HDC dc, const std::string& text, const char* separators);
// Replaces the font's GDI object by one made from `font`.
void RemakeFont(CFont& target, const LOGFONTA& font);

}  // namespace skin_render
