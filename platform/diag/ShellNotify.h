#pragma once
// Telling the desktop that something it keeps in its caches has changed.
// A change of file associations rebuilds the user's MIME database and the
// cache of the user's desktop entries (under $XDG_DATA_HOME) with the
// desktop's own tools, where they are installed; without them the desktop
// reads the files itself when it next looks.

#include "platform/base/WinTypes.h"

constexpr LONG SHCNE_ASSOCCHANGED = 0x08000000;
constexpr UINT SHCNF_IDLIST = 0x0000;

// Only SHCNE_ASSOCCHANGED has an effect here; the items are not used.
void SHChangeNotify(LONG eventId, UINT flags, LPCVOID item1, LPCVOID item2);
