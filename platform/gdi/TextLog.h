#pragma once
// A record of every text the program draws, for checks of the screen that
// need no reading of pixels. When LUMIRA_TEXT_LOG names a file, each drawn
// text appends one line to it, tab-separated:
//   window  text  rect(left,top,right,bottom)  font(family height)
//   extent(width x height)  full(width of the text before it was shortened)
//   colour(#rrggbb)
// The extent is measured by the code that draws the text, with the same
// font. Tabs, line ends and backslashes in a text are written as \t, \n, \\.

#include <string_view>

#include "platform/gdi/GdiTypes.h"

namespace lumira::gdi {

class DeviceContext;
class FontFace;

struct DrawnText {
  std::string_view text;
  RECT rect{};
  int width = 0, height = 0;
  int fullWidth = 0;
};

bool TextLogOn();
void LogDrawnText(const DeviceContext& dc, FontFace& face, const DrawnText& drawn);

}  // namespace lumira::gdi
