/*
 * Writes the font's face name and height, or fixed defaults without a font, into a textblock's
 * opening tag.
 */
#include "gfx/markup/ComposeMarkup.h"

#include <cstring>

std::string ComposeMarkup(const std::string& content, unsigned flags, std::shared_ptr<LOGFONT> font) {
  std::string family = "Tavik Corpid";
  std::string size = "14";
  if (font) {
    // A face name may fill the whole array without a terminator, so the length is bounded.
    family.assign(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
    // A quote or a less-than sign would end the attribute or the tag.
    std::erase_if(family, [](char c) { return c == '"' || c == '<'; });
    size = std::to_string(font->lfHeight);
  }
  std::string attributes = " fontfamily=\"" + family + "\" fontsize=\"" + size + "\" ";
  // Centre wins when both flags are set.
  if (flags & kComposeCenter) attributes += "textalignment=\"center\"";
  else if (flags & kComposeRight) attributes += "textalignment=\"right\"";
  return "<textblock" + attributes + " >" + content + "</textblock>";
}
