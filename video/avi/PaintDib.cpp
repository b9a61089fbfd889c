/*
 * Paints part of a DIB unscaled by giving StretchDIBits the same size for source and target.
 */
#include "video/avi/PaintDib.h"

#include "platform/gdi/Gdi.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "video/avi/VideoMeters.h"

BOOL PaintDib(HDC dc, int width, int height, const BITMAPINFOHEADER* dib, int x, int y, const void* bits) {
  if (!dc || !dib || width <= 0 || height <= 0) return FALSE;
  // Skips just the header, so no colour table may stand between it and the rows.
  if (!bits) bits = reinterpret_cast<const BYTE*>(dib) + dib->biSize;
  CSharedPerformanceMeterScope timing(video_meters::PaintVideo());
  return StretchDIBits(dc, x, y, width, height, 0, 0, width, height, bits, reinterpret_cast<const BITMAPINFO*>(dib),
                       DIB_RGB_COLORS, SRCCOPY) != 0
             ? TRUE
             : FALSE;
}
