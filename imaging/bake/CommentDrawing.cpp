/*
 * Transfers a picture's stored text look to a CScrollingTextGenerator and lets it render the
 * comment straight into the pixel rows.
 */
#include "imaging/bake/CommentDrawing.h"

#include <algorithm>

#include "effects/text/CScrollingTextGenerator.h"
#include "imaging/record/CBitmapInfo.h"

void SetUpCommentText(CScrollingTextGenerator& text, const BitmapTextRenderOptions& look, const char* comment,
                      int width, bool scroll) {
  text.SetScrollingAllowed(scroll);
  text.SetRelativeSize(look.nFontHeight_twips);
  // The height scales with the picture: a look of 240 at width 1920 gives 1920 * 240 / 3840 = 120.
  // Very small pictures would round down to 0, hence the minimum of 1.
  text.SetFontHeight(std::max(1, width * look.nFontHeight_twips / 3840));
  text.SetTextColour(look.crColor);
  text.SetFaceName(look.szFont);
  text.SetShadow(look.bUseShadow != 0, look.sShadowOffset.cx, look.sShadowOffset.cy, look.crShadowColor);
  text.SetStyle(static_cast<DWORD>(look.dwRichEditEffects));
  text.SetPosition(look.dwCenterX, look.dwCenterY);
  text.SetBox(look.bDrawRect != 0, look.crRectColor, look.RectAlpha);
  double left = 0, top = 0, right = 0, bottom = 0;
  look.TextBox.Get(left, top, right, bottom);
  text.SetPlacement(left, top, right, bottom);
  text.SetText(comment);
}

bool DrawPictureComment(const PictureEditParameters& edits, BYTE* bits, int width, int height) {
  const BitmapTextRenderOptions& look = edits.text;
  // Missing pixels, an empty size, an empty comment or a scrolling look leave the picture
  // unchanged and return false.
  if (!bits || width <= 0 || height <= 0 || edits.comment[0] == 0 || look.bScrollText != 0) return false;
  CScrollingTextGenerator text;
  SetUpCommentText(text, look, edits.comment, width);
  text.Render(bits, width, height, 0, 0);
  return true;
}
