#pragma once
// PNG files of surfaces: for looking at what was drawn and for comparing
// drawings with reference pictures in tests.

#include <memory>
#include <string>

#include "platform/gdi/Surface.h"

namespace lumira::gdi {

// Writes the surface as 8-bit RGB (or RGBA when `withAlpha`) to a temporary
// file beside `path` and renames it into place. False on any failure, with
// the old file left as it was.
bool WritePng(const Surface& surface, const std::string& path, bool withAlpha);
// Reads a PNG into a 32-bit surface (alpha kept, not premultiplied). Null on failure.
std::unique_ptr<Surface> ReadPng(const std::string& path);

}  // namespace lumira::gdi
