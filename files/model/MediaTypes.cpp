// Media types, classes, capability masks and the extension-table services.

#include "files/model/MediaTypes.h"

#include <cstring>
#include <string>

#include "files/model/FileTypeTable.h"
#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/base/NoCase.h"
#include "platform/files/Files.h"

namespace {

// The type code is the index, so the position of an entry carries its meaning: code 4 (MP3) reads
// 1, audio, and code 27 reads 3, picture. A new code needs its entry at its own place and a larger
// FileTypeLast.
constexpr BYTE kClassOfType[FileTypeLast + 1] = {
    0, 0, 1, 1, 1, 2, 2, 1, 4, 4,  // 0-9
    0, 2, 2, 3, 0, 0, 2, 2, 2, 1,  // 10-19
    2, 2, 1, 2, 1, 0, 1, 3, 0, 2,  // 20-29
    2, 1, 1, 0, 1, 1, 0, 2, 1,     // 30-38
};

}  // namespace

UINT GetMediaClassOfType(DWORD type) { return type <= FileTypeLast ? kClassOfType[type] : MediaClassOther; }

BOOL IsListedType(DWORD type) {
  if (type == FileTypeNone || type == FileTypeFolder) return FALSE;
  for (const TFileTypeEntry& entry : FileTypeTable)
    if (entry.type == type && (entry.flags & FileTypeListed)) return TRUE;
  return FALSE;
}

// Masks go by code, not by class: 4 and 22 are both audio but get different masks, and a code
// without a case, such as 25, gets no bits.
DWORD GetCapabilityMaskOfType(DWORD type) {
  switch (type) {
    case 2: return 0x2004D;
    case 3: case 31: case 34: return 0x181C0;
    case 4: return 0x1381EF;
    case 5: case 17: case 29: case 30: return 0x40040;
    case 6: return 0x1B1C1;
    case 8: return 0x1807D;
    case 16: case 23: case 37: return 0x1B040;
    case 18: case 19: case 20: case 21: return 0x40;
    case 22: return 0x95;
    case 24: case 38: return 0x381EF;
    case 26: return 0x581C0;
    case 27: return 0x1B075;
    default: return 0;
  }
}

DWORD GetFileTypeOfExtension(const char* path) {
  if (!path) return FileTypeFolder;
  char titleBuffer[_MAX_FNAME];
  char extBuffer[_MAX_EXT];
  _splitpath(path, nullptr, nullptr, titleBuffer, extBuffer);
  std::string title = titleBuffer;
  const std::string ext = extBuffer;
  // Without an extension the name alone decides, so "D:\Music" and "D:\README" both come back as a
  // folder.
  if (ext.empty()) return FileTypeFolder;
  // An extension listed whole wins over the four-character rule, so that
  // ".webp" pictures are not taken for ".webm" videos.
  for (const TFileTypeEntry& entry : FileTypeTable)
    if (_stricmp(entry.extension, ext.c_str()) == 0 && _stricmp(ext.c_str(), ".dat") != 0) return entry.type;
  for (const TFileTypeEntry& entry : FileTypeTable) {
    // Only four characters take part: ".mpeg" and ".tiff" find their
    // entries, ".mpga" finds ".mpg" and ".data" finds ".dat".
    if (!ascii::EqualNoCase(std::string_view(entry.extension).substr(0, 4), std::string_view(ext).substr(0, 4))) continue;
    // The first pass skips an exact ".dat" so that it lands here, where the title must contain
    // "avseq" in any case: "AVSEQ01.DAT" gets the entry's type, "notes.dat" is unknown.
    if (ascii::EqualNoCase(ext, ".dat")) {
      // Adding on the left keeps the unsigned size from wrapping: a title of three characters
      // gives 5 <= 3 and the loop never runs.
      for (size_t at = 0; at + 5 <= title.size(); ++at)
        if (_strnicmp(title.c_str() + at, "avseq", 5) == 0) return entry.type;
      return FileTypeUnknown;
    }
    return entry.type;
  }
  return FileTypeUnknown;
}

DWORD GetFileTypeOfPath(const char* path) {
  if (!path || path[0] == '\0') return FileTypeNone;
  // A root such as "C:\" has three characters and is answered without asking the disk.
  if (std::strlen(path) <= 3) return FileTypeFolder;
  const DWORD attributes = GetFileAttributesA(path);
  // A path that cannot be queried is no error here; it falls through to its extension.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return FileTypeFolder;
  return GetFileTypeOfExtension(path);
}

BOOL BuildFileFilterString(CString& out, int kind) {
  if (kind == 0) {
    out = GetFileTypeText(12063);
    out += "|*.*";
    return TRUE;
  }
  if (kind != 1 && kind != 3) return FALSE;
  CString filter = GetFileTypeText(kind == 1 ? 12076 : 64223);
  filter += "|";
  bool any = false;
  for (const TFileTypeEntry& entry : FileTypeTable) {
    if (!(entry.flags & FileTypeListed) || GetMediaClassOfType(entry.type) != static_cast<UINT>(kind)) continue;
    if (any) filter += ";";
    filter += "*";
    filter += entry.extension;
    any = true;
  }
  // With no matching entry `out` still receives the heading and "|", and only the result tells
  // that no pattern follows.
  out = filter;
  return any ? TRUE : FALSE;
}
