#pragma once
// Draws a picture's comment into its pixels with the look its record keeps
// (font, colours, shadow, box, position), at the picture's own size: copies
// and exports that ask for the comment get it burnt in. A scrolling comment
// is shown only live and is never drawn here.

#include "platform/base/WinTypes.h"

struct PictureEditParameters;

// `bits`: bottom-up 24-bit rows padded to 4 bytes. True when text was drawn.
bool DrawPictureComment(const PictureEditParameters& edits, BYTE* bits, int width, int height);
