/*
 * Measures text in the font that the caller has already selected into the device context, and
 * remakes fonts in place.
 */
#include "skin/render/TextMeasure.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CFont.h"

namespace skin_render {

SIZE Extent(HDC dc, const std::string& text) {
  SIZE size{0, 0};
  ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

SIZE LongestPieceExtent(HDC dc, const std::string& text, const char* separators) {
  size_t bestStart = 0;
  size_t bestLength = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    // Characters are compared, not pixels: "ab|cdef" split at "|" measures "cdef", even if another
    // piece were wider.
    if (end - start > bestLength) {
      bestStart = start;
      bestLength = end - start;
    }
    start = end + 1;
  }
  SIZE size{0, 0};
  ::GetTextExtentPoint32(dc, text.c_str() + bestStart, static_cast<int>(bestLength), &size);
  return size;
}

void RemakeFont(CFont& target, const LOGFONTA& font) {
  // The old handle goes first, because a CFont holds one at a time.
  target.DeleteObject();
  target.CreateFontIndirect(&font);
}

}  // namespace skin_render
