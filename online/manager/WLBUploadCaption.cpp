/*
 * Reads the caption's text, box, font and colours from a photo's side file and converts them into
 * the values of an upload caption. ReadUploadCaption leads: it gives up early when a part is
 * missing, works out the size of the edited picture, and derives the font size, the position and
 * the look from it. The two position functions are plain arithmetic on fractions of the picture.
 * Measuring a scrolling text comes last, because it needs the text, face and weight already stored
 * in the caption.
 */
#include "online/manager/WLBUploadCaption.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/record/CRelativeRect.h"
#include "imaging/sidefile/CJpxFile.h"
#include "online/client/OnlineAlbumClient.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"

namespace {

// The caption's font size the side file stores when it names none.
constexpr int kReferenceFontSize = 180;
// A text width below this reads as none to the service.
constexpr int kLeastTextWidth = 5000;

// The measured width of a scrolling caption in thousandths of a tenth of
// the picture's width; the least width when no font or screen can be had.
int ScrollingTextWidth(const wlb::UploadCaption& caption, int fontUnits, int width) {
  // Keeps the division by width / 10 below from dividing by zero.
  if (width < 10) return kLeastTextWidth;
  // A memory context of the screen's kind: uploads run off the GUI thread.
  HDC screen = ::CreateCompatibleDC(nullptr);
  if (!screen) return kLeastTextWidth;
  int result = kLeastTextWidth;
  // The negative height asks GDI for a character height instead of a cell height. It grows with
  // the picture: 180 units at a width of 1,920 give 90 pixels.
  HFONT font = ::CreateFont(-(fontUnits * width / 3840), 0, 0, 0, caption.bold ? 700 : 400, 0, 0, 0, DEFAULT_CHARSET, 0,
                            0, CLEARTYPE_QUALITY, 0, caption.face.c_str());
  if (font) {
    // The old font is selected back before the new one is deleted, since GDI does not free a font
    // that is still selected into a context.
    HGDIOBJ previous = ::SelectObject(screen, font);
    SIZE size{0, 0};
    // Whole tenths only: 700 pixels of text on a width of 800 give 700 / 80 = 8, so 8000; 300
    // pixels give 3000, which is raised to the least width.
    if (::GetTextExtentPoint32(screen, caption.text.c_str(), static_cast<int>(caption.text.size()), &size))
      result = std::max(kLeastTextWidth, (static_cast<int>(size.cx) / (width / 10)) * 1000);
    ::SelectObject(screen, previous);
    ::DeleteObject(font);
  }
  ::DeleteDC(screen);
  return result;
}

}  // namespace

double UploadCaptionCentreX(double posX, double halfWidth, bool centred) {
  if (centred) return 0.5;
  // The stored position runs the other way across the picture, so 0.8 becomes 0.2.
  const double x = 1 - posX;
  if (x <= 0 || x >= 1) return 0.5;
  if (x < 0.75 && x + halfWidth <= 1) {
    // A centre in the middle zone stays if the box fits. Nearer an edge it moves inwards by half
    // the box, but never past the middle: x 0.2 with half width 0.15 gives 0.35, with 0.35 it
    // gives 0.5.
    if (x > 0.25 && x - halfWidth >= 0) return x;
    return x < 0.5 && x + halfWidth < 0.5 ? x + halfWidth : 0.5;
  }
  return x > 0.5 && x - halfWidth > 0.5 ? x - halfWidth : 0.5;
}

double UploadCaptionTopY(double posY, double halfHeight) {
  if (posY <= 0) return 2 * halfHeight;
  if (posY >= 1) return 1 - 2 * halfHeight;
  // Not mirrored, unlike the horizontal position. With half height 0.05, 0.2 moves down to 0.25,
  // 0.5 stays, and 0.9 moves up to 0.85.
  if (posY < 0.75 && posY + halfHeight < 1) return posY <= 0.25 || posY - halfHeight <= 0 ? posY + halfHeight : posY;
  return posY - halfHeight;
}

bool ReadUploadCaption(const std::string& linuxPath, int width, int height, wlb::UploadCaption& caption) {
  caption = wlb::UploadCaption{};
  if (width <= 0 || height <= 0) return false;
  CJpxFile side(platform::ToDrivePath(linuxPath).c_str());
  if (!side.IsValid()) return false;
  char text[256] = {};
  if (side.GetComment(text, sizeof text) <= 0) return false;
  caption.text = text;
  CRelativeRect box;
  // The text is already stored when this fails, so a caller must go by the return value and not by
  // a filled caption.
  if (!side.GetTextBox(box) || box.IsZero()) return false;
  const double halfWidth = std::fabs(box.right - box.left) / 2;
  const double halfHeight = std::fabs(box.bottom - box.top) / 2;
  const SIZE result = side.GetResultSize(width, height);
  const int w = result.cx > 0 && result.cy > 0 ? result.cx : width;
  const int h = result.cx > 0 && result.cy > 0 ? result.cy : height;
  caption.scrolls = side.GetScrollText() != 0;
  const int fontUnits = side.GetCommentFontSize(w, h);
  const int reference = side.GetFontSize(kReferenceFontSize);
  // Whole percent, cut: against a reference of 180, 190 units deviate by 5 and keep their
  // position, 192 by 6 and are centred. A reference of 0 counts as 100 percent.
  const int deviation = reference != 0 ? std::abs((reference - fontUnits) * 100 / reference) : 100;
  caption.x = UploadCaptionCentreX(side.GetTextPosX(0.5), halfWidth, caption.scrolls || deviation > 5);
  caption.y = UploadCaptionTopY(side.GetTextPosY(0.5), halfHeight);
  char face[128] = {};
  side.GetFont(face, sizeof face, "Arial");
  if (face[0]) caption.face = face;
  caption.color = side.GetTextColor(0);
  caption.bold = (side.GetEffects(0) & 1) != 0;
  caption.shadow = side.GetUseShadow(0) != 0;
  caption.shadowColor = side.GetShadowColor(0x808080);
  int shadowX = 0, shadowY = 0;
  side.GetShadowOffset(shadowX, shadowY);
  caption.shadowX = shadowX;
  caption.shadowY = shadowY;
  // 180 units give 360 / 27 = 13, plus 1 is 14.
  caption.fontSize = fontUnits * 2 / 27 + 1;
  // Pictures narrower than 7 : 10 get half the size: 600 x 1000 is halved, 700 x 1000 is not. The
  // wide type keeps the products from overflowing.
  if (static_cast<long long>(w) * 10 < static_cast<long long>(h) * 7) caption.fontSize /= 2;
  if (caption.scrolls) caption.textWidth = ScrollingTextWidth(caption, fontUnits, w);
  return true;
}
