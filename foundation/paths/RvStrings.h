#pragma once
// String functions of the OS layer. Comparisons are byte-exact and
// case-sensitive.

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"

namespace RvOSAL {

// The system's text of an error code; false when the system has none.
bool FormatSystemMessage(CString& text, DWORD error);
// Splits at the first character of `separator`; a leading separator gives
// no empty first piece and an empty rest is left out, while empty pieces in
// between are kept ("a,b,,c" gives a, b, "", c).
void SplitString(const CString& text, LPCSTR separator, CStringArray& pieces);
bool StartsWith(const CString& text, LPCSTR prefix);
bool EndsWith(const CString& text, LPCSTR suffix);
bool StringEquals(const CString& text, LPCSTR other);
// The order of sorted containers keyed by strings.
bool StringLess(const CString& a, const CString& b);

}  // namespace RvOSAL
