#pragma once
// The public handle on a photo's Exif data: holds one reference to its
// context. Operations answer the codes of ExifCodes.h; kExifFailed without
// a context.

#include "platform/base/WinTypes.h"

namespace RvExif {

class CExifContext;
class IRvExifTag;

class RvExifContext {
 public:
  RvExifContext();
  virtual ~RvExifContext();
  RvExifContext(const RvExifContext&) = delete;
  RvExifContext& operator=(const RvExifContext&) = delete;

  // Reads the Exif APP1 segment of a JPEG photo (the first 128 bytes, the
  // heads of the APPn segments before it and the segment itself).
  DWORD Open(const char* path);
  // Writes the data as the Exif segment of the JPEG photo at `path`,
  // keeping every other byte of its stream.
  DWORD Write(const char* path);
  static DWORD CheckFile(const char* path);
  // Tags 0 to 7 of the tag table, with a reference for the caller.
  DWORD GetTag(int publicId, IRvExifTag** out);
  const BYTE* GetThumbnailData() const;
  DWORD GetThumbnailLength(DWORD* length) const;
  DWORD SetThumbnail(const BYTE* data, DWORD length, DWORD unused = 0);

 private:
  CExifContext* m_context;
};

}  // namespace RvExif
