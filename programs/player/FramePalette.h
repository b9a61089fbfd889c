#pragma once
// The frame's palette on displays of 256 colours or fewer: the page is
// rendered once at 24 bits and its colours reduced by median cut. The
// displays here never have fewer than 24 bits per pixel, so the page
// palette is only ever built for such a frame; the reduction itself is
// kept whole for the day one has.

#include "platform/base/DibTypes.h"
#include "platform/base/WinTypes.h"
#include "programs/player/FrameSurface.h"

struct Player;

// The colours of the surface (24 or 32 bits) reduced to at most 256 boxes
// of its 5-6-5 histogram, one entry per box, the rest black. The number
// of boxes.
int MedianCutPalette(const FrameSurface* surface, RGBQUAD palette[256]);
// Nothing unless the frame has 8 bits per pixel or fewer.
void BuildPagePalette(Player* player);
void UseSystemPalette(Player* player);
