#pragma once
// Writes the picture of a copy, export or finalise request into its target
// file: the request's exporter writes a temporary file in the target's
// folder, the source's Exif block (with the new size, the time of writing,
// the orientation of upright pixels and a new thumbnail) goes into it, the
// request's replace step (if any) agrees, and only then is it renamed over
// the target. Any failure deletes the
// temporary file and leaves the target as it was.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

struct CPictureSaveParams;

class CPictureFileWriter {
 public:
  static constexpr int kThumbnailWidth = 160;
  static constexpr int kThumbnailHeight = 120;
  static constexpr int kThumbnailQuality = 75;

  // The Exif thumbnail of a picture: 160 wide, or 120 high when that would
  // be higher.
  static SIZE ExifThumbnailSize(int width, int height);

  // `dib`: a packed 24-bit DIB. `turned`: the pixels stand upright as the
  // photo is seen (its Exif turn or its rotation edit went into them), so
  // the copy's orientation becomes 1. 1 on success.
  static int Write(const CPictureSaveParams& request, const BITMAPINFOHEADER* dib, bool turned);
};
