#pragma once
// Whether the command being handled came from a control (a button) rather
// than from a menu item or an accelerator, for the statistics of how an
// import or a print was started.

// False only while a WM_COMMAND without a control handle is being handled;
// true for one from a control and whenever no WM_COMMAND is.
bool IsCommandFromControl();
