#pragma once
// The display texts of the tag table's rows. Each answers kExifNoValue for a
// tag without a value.

#include <string>

#include "platform/base/WinTypes.h"

namespace RvExif {

class CExifTag;

DWORD FormatText(CExifTag& tag, std::string& out);
// "Tuesday,7.May 2024,13:45:10" in the user's LC_TIME language.
DWORD FormatDateTime(CExifTag& tag, std::string& out);
DWORD FormatShortValue(CExifTag& tag, std::string& out);
DWORD FormatLongValue(CExifTag& tag, std::string& out);
// By the 8-byte character code: "ASCII" and "UNICODE" texts come back as
// UTF-8 (at most 1,024 bytes, cut on a whole character), "JIS" gives
// kExifNotJpeg, anything else "Kommentar nicht lesbar".
DWORD FormatUserComment(CExifTag& tag, std::string& out);

}  // namespace RvExif
