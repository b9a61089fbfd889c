#pragma once
// The ways into the catalogue clean-up: the menu command, and the check of
// a catalogue copy just loaded. Both keep background work suspended while
// their dialogs are open and show nothing when it cannot be suspended.

#include "platform/base/WinTypes.h"

class CWnd;

// The simple dialog, and the detailed one when the user asks for it. In
// import mode the simple dialog cannot be cancelled and closes by itself
// when nothing needs to change.
void RunDatabaseCleanup(BOOL importMode);
// After a load that restored the catalogue: the clean-up in import mode,
// then the recovery dialog for files changed since the copy was made.
void RunRestoreFollowUp(CWnd* parent);
