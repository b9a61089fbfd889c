#include "platform/mfc/CCmdTarget.h"

// A plain command target has no handlers of its own.
BOOL CCmdTarget::OnCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*) { return FALSE; }
