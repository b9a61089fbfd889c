#pragma once
// Decoded pictures drawn into the frame: clipped, scaled (nearest neighbour
// or bilinear), converted between pixel formats and, when asked, blended
// by the picture's own opacity.

#include "platform/base/WinTypes.h"
#include "programs/player/FrameSurface.h"

struct PictureDescriptor {
  LONG width = 0;
  LONG height = 0;
  LONG stride = 0;
  const BYTE* bits = nullptr;  // the first byte of the first stored row
  int bitsPerPixel = 0;        // 1, 2, 4, 8, 16, 24 or 32
  int filter = 0;              // 1: bilinear when the sizes differ
  // 256 entries 0xTTRRGGBB for indexed pictures (TT a transparency).
  const DWORD* palette = nullptr;
};

enum PictureDrawFlag : DWORD {
  kPictureAlpha = 0x1,    // blend by the picture's opacity
  kPictureTopDown = 0x4,  // rows are stored top row first
};

// E_INVALIDARG when blending a picture whose depth carries no opacity (1,
// 2, 4 or 24 bits); nothing drawn then. `xFraction` is the 16.16 fraction
// the first source column starts at.
HRESULT DrawPicture(FrameSurface* surface, const PixelRect& destination, const PixelRect& source,
                    const PictureDescriptor& picture, DWORD flags, LONG xFraction);

// One bilinearly filtered pixel at (x, y) in 16.16 picture pixels, as
// 0xAARRGGBB with A the opacity; rows as `flags` says.
DWORD SampleColour(const PictureDescriptor& picture, LONG x, LONG y, DWORD flags);
// The sample written (or blended) into a 16-, 24- or 32-bit destination
// pixel; the bytes written, 0 for another depth (8-bit frames are mapped
// through their palette by DrawPicture).
int SamplePicture(const PictureDescriptor& picture, LONG x, LONG y, BYTE* destination, int depth, bool blend,
                  DWORD flags = 0);
