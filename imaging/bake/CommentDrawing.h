#pragma once
// Draws a picture's comment into its pixels with the look its record keeps
// (font, colours, shadow, box, position), at the picture's own size: copies
// and exports that ask for the comment get it burnt in. A scrolling comment
// is shown only live and is never drawn here.

#include "platform/base/WinTypes.h"

class CScrollingTextGenerator;
struct BitmapTextRenderOptions;
struct PictureEditParameters;

// The generator takes the comment and its look, scrolling only when asked
// (a picture drawn into a copy is drawn whole). Its font height is the one
// the look gives `width`.
void SetUpCommentText(CScrollingTextGenerator& text, const BitmapTextRenderOptions& look, const char* comment,
                      int width, bool scroll = false);

// `bits`: bottom-up 24-bit rows padded to 4 bytes. True when text was drawn.
bool DrawPictureComment(const PictureEditParameters& edits, BYTE* bits, int width, int height);
