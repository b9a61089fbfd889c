#pragma once
// PNG files of surfaces, over the platform's PNG codec: for looking at what
// was drawn, for comparing drawings with reference pictures in tests, and for
// the bitmaps of the resource folder. Paths are Linux paths.

#include <memory>
#include <string>

#include "platform/gdi/Surface.h"

namespace lumira::gdi {

// Writes the surface as 8-bit RGB (or RGBA when `withAlpha`, the alpha bytes
// as they stand) through a temporary file that replaces `path` only when
// complete. False on any failure, with the old file left as it was.
bool WritePng(const Surface& surface, const std::string& path, bool withAlpha);
// Reads a PNG into a 32-bit surface (alpha kept, not premultiplied). Null on failure.
std::unique_ptr<Surface> ReadPng(const std::string& path);

}  // namespace lumira::gdi
