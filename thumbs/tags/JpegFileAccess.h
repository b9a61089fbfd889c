#pragma once
// The JPEG-file side of the Exif and tag writers: the name test, whole-file
// reads of bounded size and reads at an offset; the walk over the APPn
// segments that lead a JPEG stream is the platform's.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/imaging/JpegSegments.h"

namespace RvExif {

// ".jpg", ".jpeg", ".jpe" or ".jfif", without regard to case.
bool HasJpegExtension(const char* path);

// The segment walk, shared with the platform's Exif field reader.
using lumira::imaging::FindLeadingSegments;
using lumira::imaging::FindStartOfImage;
using lumira::imaging::LeadingSegments;
using lumira::imaging::ReadAt;

}  // namespace RvExif
