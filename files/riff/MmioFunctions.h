#pragma once
// Thin helpers over the multimedia file functions for the RIFF readers and
// writers of play lists and songs, which tell the user about each failure.

#include "platform/base/WinTypes.h"
#include "platform/media/Mmio.h"

// Shows the text in an OK box.
void ShowMmioText(const char* text);
// Shows the text of an mmio error code; 0.
int ShowMmioError(MMRESULT code);
// Tries the name with `flags`, then for reading, then the variants of old
// song files (a "°" after names ending in "h0", "s1", ..., a trailing "x"
// dropped); `name` (MAX_PATH characters) may be changed on the way.
HMMIO MmioOpenFile(char* name, DWORD flags);
// -1 when fewer bytes than asked were read.
LONG MmioRead(HMMIO handle, HPSTR buffer, LONG count);
LONG MmioWrite(HMMIO handle, const char* buffer, LONG count);
// Origin 1 from the start, 2 from the position, 3 from the end; any other
// origin returns `offset` without moving.
LONG MmioSeek(HMMIO handle, LONG offset, int origin);
int MmioAscend(HMMIO handle, MMCKINFO* chunk);
void MmioClose(HMMIO handle);
// 0 when the file cannot be opened.
LONG GetMmioFileLength(char* name);
