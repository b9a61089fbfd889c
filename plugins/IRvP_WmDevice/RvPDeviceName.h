#pragma once
// The drive letter a plug-in device names in its display name, as
// "WMD2: Player (E:)": for the "WMD2:" form the first colon from the sixth
// character on, else the first colon, with the character before it.

#include <cstdint>

// 1 with the letter; 0 when the character before the colon is no letter;
// 2 when there is no such colon (or nothing before it).
int32_t RvPDriveLetterOfName(const char* displayName, char* letter);
