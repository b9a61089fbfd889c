#pragma once
// Small functions on path strings that the path value and its callers
// share. Strings are the program's 8-bit UTF-8 strings; a scan never splits
// a multi-byte character, because no continuation byte equals a separator.

#include "platform/base/CString.h"

namespace RvOSAL {

// A non-empty string gets a "\" unless it already ends in "\" or "/".
void AddTrailingBackslash(CString& text);
// A non-empty string ending in "\" loses all trailing backslashes; trailing
// white space is cut in any case.
void RemoveTrailingBackslash(CString& text);
// A non-empty string that begins with neither "\" nor "/" gets a "\".
void EnsureLeadingBackslash(CString& text);
// A non-empty string that does not begin with "." gets one.
void EnsureLeadingDot(CString& text);
// A drive that is neither UNC nor URL loses trailing "\" and "/" and ends in
// exactly one colon: "c" and "c:\" become "c:".
void NormalizeDrive(CString& drive);
// 0-25 for a drive of one or two characters without a backslash that begins
// with a letter; -1 otherwise.
int DriveLetterToNumber(const CString& drive);
// "A:" to "Z:" for 0-25, empty otherwise.
CString DriveNumberToText(int index);

// Drive indexes: 0 = A ... 25 = Z, 26 past the last drive, -1 none.
constexpr int kDriveNone = -1;
constexpr int kDriveEnd = 26;
int NextDriveIndex(int& index);
int PrevDriveIndex(int& index);

}  // namespace RvOSAL
