#pragma once
// The program's vocabulary of Exif tags: thirteen rows, numbered by public
// tag id, each naming the tag, its directory, type, display name, formatter
// and the tag class its factory makes.

#include <string>

#include "platform/base/WinTypes.h"

namespace RvExif {

class CExifContext;
class CExifTag;
struct ExifTagInfo;

using ExifFormatter = DWORD (*)(CExifTag& tag, std::string& out);
using ExifTagFactory = CExifTag* (*)(CExifContext* context, const ExifTagInfo* row, DWORD count, BYTE* value);

struct ExifTagInfo {
  WORD tag;
  int directory;
  DWORD type;
  const char* name;
  ExifFormatter format;
  ExifTagFactory make;
};

constexpr int kKnownTagCount = 13;
// Public ids 8 to 12 are handled by the context alone.
constexpr int kFirstInternalTagId = 8;

// The row of a public id, or null outside 0 to 12.
const ExifTagInfo* GetTagInfo(int publicId);
// The row of a tag in a directory, or null.
const ExifTagInfo* FindTagInfo(WORD tag, int directory);

// Bytes of one value of a TIFF type (1 for types it does not know).
DWORD ExifTypeSize(DWORD type);

}  // namespace RvExif
