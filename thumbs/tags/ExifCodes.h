#pragma once
// Result codes of the Exif reader and writer: 0 is success, failures lie
// from 0x80000000 to 0x8000000E.

#include "platform/base/WinTypes.h"

namespace RvExif {

constexpr DWORD kExifOk = 0;
constexpr DWORD kExifFailed = 0x80000000;
constexpr DWORD kExifCannotOpen = 0x80000001;
constexpr DWORD kExifNotJpeg = 0x80000002;
constexpr DWORD kExifNoSegment = 0x80000004;
constexpr DWORD kExifNothingToWrite = 0x80000005;
constexpr DWORD kExifTagMissing = 0x80000006;
constexpr DWORD kExifTypeMismatch = 0x80000009;
constexpr DWORD kExifNoMemory = 0x8000000B;
constexpr DWORD kExifNoRoom = 0x8000000C;
constexpr DWORD kExifReservedTag = 0x8000000D;
constexpr DWORD kExifNoValue = 0x8000000E;

// The largest APP1 segment: its 16-bit length field.
constexpr DWORD kExifSegmentLimit = 65535;

// Directory indexes of a context.
enum ExifDirectory { kIfd0 = 0, kGpsIfd = 1, kExifIfd = 2, kInteropIfd = 3, kIfd1 = 4, kExifDirectories = 5 };

// Exif value types the program names.
enum ExifType { kExifAscii = 2, kExifShort = 3, kExifLong = 4, kExifUndefined = 7 };

}  // namespace RvExif
