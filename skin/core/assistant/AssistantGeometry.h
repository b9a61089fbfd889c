#pragma once
// Rectangle helpers of the assistant panel's layout.

#include "platform/mfc/CWnd.h"

// Margins are (left, top, right, bottom) insets; deflating moves each edge
// inwards by its margin, inflating outwards. Both then resolve negative
// margins into fixed sizes (see ResolveNegativeMargins).
RECT* DeflateByMargins(RECT* rect, const RECT& margins);
RECT* InflateByMargins(RECT* rect, const RECT& margins);
// A negative margin -n means "n pixels measured from the opposite edge": a
// negative left margin gives left = right - n, a negative bottom margin
// bottom = top + n, and so on. Null gives null.
RECT* ResolveNegativeMargins(RECT* rect, const RECT& margins);
// The window rectangle (screen); false and an empty rectangle without window.
bool GetWindowRectOrEmpty(const CWnd* window, RECT* rect);
// A screen rectangle in the client coordinates of the part's parent; false
// without part, rectangle or parent.
bool ScreenToParentClient(const CWnd* part, RECT* rect);
