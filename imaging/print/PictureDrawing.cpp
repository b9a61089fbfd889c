/*
 * Loads a photo, works out which part of it goes where and has GDI stretch it into place.
 * DrawPicture builds the load request and hands the DIB to DrawPictureDib, which turns the picture
 * first if asked, then crops the source or shrinks the target, and last cuts out a poster tile.
 * The order matters, as each step works with the sizes the one before it left.
 */
#include "imaging/print/PictureDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/gdi/Gdi.h"

namespace {

// A quarter turn clockwise into a new packed DIB.
std::vector<BYTE> Turned(const BITMAPINFOHEADER& dib) {
  const int width = dib.biWidth, height = std::abs(dib.biHeight);
  // Rows of the turned picture are as long as the old height: 6 x 4 becomes 4 x 6 with 12-byte
  // rows, 72 bytes in all.
  const auto stride = static_cast<size_t>(DibStride(height, 24));
  std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + stride * width);
  BITMAPINFOHEADER turned = dib;
  turned.biWidth = height;
  turned.biHeight = width;
  turned.biSizeImage = static_cast<DWORD>(stride * width);
  std::memcpy(block.data(), &turned, sizeof turned);
  const BYTE* source = reinterpret_cast<const BYTE*>(&dib) + dib.biSize;
  RotateDib90Clockwise(source, width, height, block.data() + sizeof(BITMAPINFOHEADER));
  return block;
}

}  // namespace

// The same as (picture - 1) * (rect - 1) < 0. For 1.5 and 0.75 it is 2.25 > 2.125, so the picture
// is turned; a square on either side never is.
bool TurnsToFit(double picture, double rect) { return rect + picture > rect * picture + 1; }

RECT PosterTile(const RECT& area, int count, int index) {
  if (count < 2) return area;
  // A count that is no square is rounded down, 5 giving 2 per side; an index past the last tile
  // wraps round to the first ones.
  const int k = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
  const int column = index % k, row = (index / k) % k;
  const long long w = area.right - area.left, h = area.bottom - area.top;
  // Width 10 in three columns has its edges at 0, 3, 6 and 10.
  return RECT{area.left + static_cast<LONG>(column * w / k), area.top + static_cast<LONG>(row * h / k),
              area.left + static_cast<LONG>((column + 1) * w / k), area.top + static_cast<LONG>((row + 1) * h / k)};
}

int DrawPictureDib(HDC dc, const RECT& target, const BITMAPINFOHEADER* dib, const PictureDrawOptions* options) {
  if (!dc || !dib || dib->biBitCount != 24 || dib->biWidth <= 0 || dib->biHeight <= 0) return 0;
  const int rw = target.right - target.left, rh = target.bottom - target.top;
  if (rw <= 0 || rh <= 0) return 0;
  const double rect = static_cast<double>(rw) / rh;
  // Declared outside the branch because `dib` may point into it until the drawing is done.
  std::vector<BYTE> turned;
  if (options && options->turnToFit && TurnsToFit(static_cast<double>(dib->biWidth) / dib->biHeight, rect)) {
    turned = Turned(*dib);
    dib = reinterpret_cast<const BITMAPINFOHEADER*>(turned.data());
  }
  const int width = dib->biWidth, height = dib->biHeight;
  const double picture = static_cast<double>(width) / height;
  RECT source{0, 0, width, height};
  RECT into = target;
  if (options && options->fill) {
    if (picture > rect) {
      // 400 x 200 for a square rectangle loses 200 columns, 100 on each side; an odd cut takes its
      // extra column from the right.
      const int cut = static_cast<int>(std::floor(width - height * rect + 0.5));
      source.left = cut / 2;
      source.right = width - (cut - cut / 2);
    } else if (picture < rect) {
      const int cut = static_cast<int>(std::floor(height - width / rect + 0.5));
      source.top = cut / 2;
      source.bottom = height - (cut - cut / 2);
    }
  } else if (picture < rect) {
    // 100 x 200 in a rectangle of 300 x 200 is drawn 100 wide, starting 100 from the left.
    const int narrowed = static_cast<int>(rh * picture);
    into.left += (rw - narrowed) / 2;
    into.right = into.left + narrowed;
  } else if (picture > rect) {
    const int lowered = static_cast<int>(rw / picture);
    into.top += (rh - lowered) / 2;
    into.bottom = into.top + lowered;
  }
  // The tile is cut from the source while `into` keeps the size fitted for the whole picture; with
  // as many columns as rows, a tile has about the same aspect.
  if (options) source = PosterTile(source, options->tileCount, options->tileIndex);
  const int sw = source.right - source.left, sh = source.bottom - source.top;
  if (sw <= 0 || sh <= 0) return 0;
  const auto* bits = reinterpret_cast<const BYTE*>(dib) + dib->biSize;
  // The source rectangle of a bottom-up DIB is counted from its last row.
  const int done = StretchDIBits(dc, into.left, into.top, into.right - into.left, into.bottom - into.top, source.left,
                                 height - source.bottom, sw, sh, bits, reinterpret_cast<const BITMAPINFO*>(dib),
                                 DIB_RGB_COLORS, SRCCOPY);
  return done > 0 ? 1 : 0;
}

int DrawPicture(HDC dc, const RECT& target, const char* path, BOOL thumbnailMode, const PictureDrawOptions* options) {
  if (!dc || !path || !*path) return 0;
  CPictureSaveParams request;
  request.SetSourcePath(path);
  request.reencode = 1;
  request.copySideFile = 0;
  // Null options give the defaults here, but DrawPictureDib then neither turns, fills nor tiles.
  request.applyEdits = options ? options->applyEdits : TRUE;
  request.applyDisplayGamma = options ? options->applyDisplayGamma : FALSE;
  request.drawComment = options ? options->drawComment : FALSE;
  if (thumbnailMode) {
    // A picture of about the rectangle's size decodes reduced inside the
    // decoder, which is what makes the first preview pass quick.
    const int side = std::max<int>(target.right - target.left, target.bottom - target.top);
    request.resize = 1;
    request.enlarge = 0;
    request.noEnlarging = 1;
    // The longer side limits both directions, so that a picture that will be turned is not loaded
    // too small.
    request.targetWidth = std::max(1, side);
    request.targetHeight = std::max(1, side);
  }
  CZTBitmap bitmap;
  BITMAPINFOHEADER* dib = nullptr;
  if (!bitmap.LoadWithRequest(request, &dib) || !dib) return 0;
  return DrawPictureDib(dc, target, dib, options);
}
