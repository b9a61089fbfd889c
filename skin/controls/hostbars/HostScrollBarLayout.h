#pragma once
// Where a host control's own bars are placed beside its client area.

#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

class CWnd;

// From the host's WM_NCCALCSIZE: `client` (in the host's parent coordinates)
// gives up the vertical bar's width on the right and the horizontal bar's
// height at the bottom; the bars are moved into those strips, the corner
// square staying free. False without the rectangle or without any bar (a
// bar without a window counts as none).
bool LayoutScrollBars(CWnd* horizontal, CWnd* vertical, RECT* client);

// The window region becomes the client rectangle grown by the non-client
// margins, without the bottom margin when `which` is 0 or 3 and without the
// right margin when it is 1 or 3, so the host's own bar strips are cut away.
bool ClipWindowToClient(CWnd* window, int which, const RECT& margins);
