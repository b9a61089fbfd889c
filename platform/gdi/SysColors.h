#pragma once
// Changing the system colours, apart from Gdi.h so that the few callers
// alone depend on it.

#include "platform/gdi/GdiTypes.h"

// Changes system colours for the rest of the run; unknown indices are
// skipped. Controls painted afterwards, and the stock brushes of
// GetSysColorBrush, take the new colours.
BOOL SetSysColors(int count, const INT* indices, const COLORREF* colors);
