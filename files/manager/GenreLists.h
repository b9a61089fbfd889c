#pragma once
// The genre names of audio (the standard ID3v1 list, 0 to 125), video and
// pictures (empty at start, at most 126 names each, added at run time).
// Process-wide and not locked: names are added on the main thread only.

#include "platform/base/WinTypes.h"

constexpr int GenreListSize = 126;

// The name of the index in the list of the type's media class; null when
// there is none.
const char* GetGenreName(UINT index, DWORD type);
// Low 16 bits: the index of the first name equal to the text (exact), 0xFFFF
// when none; 0 for types of class 0.
DWORD FindGenre(const char* text, DWORD type);
// Appends to the video or picture list; the new index, 125 when the list is
// full, -1 for other types.
int AddGenre(const char* text, DWORD type);
