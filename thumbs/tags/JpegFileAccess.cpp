/*
 * Judges by the name alone whether a path is a JPEG photo, comparing its extension, dot included,
 * with four spellings.
 */
#include "thumbs/tags/JpegFileAccess.h"

#include "foundation/paths/RvPath.h"
#include "platform/base/CRT.h"

namespace RvExif {

bool HasJpegExtension(const char* path) {
  if (!path) return false;
  const RvOSAL::RvPath name(path);
  const char* extension = name.GetExtensionString().GetString();
  for (const char* jpeg : {".jpg", ".jpeg", ".jpe", ".jfif"})
    if (_stricmp(extension, jpeg) == 0) return true;
  return false;
}

}  // namespace RvExif
