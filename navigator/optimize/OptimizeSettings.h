#pragma once
// What the optimisation strips read each time they lay their buttons out
// (whether edits are written into the photos, the application mode with
// its lists of "AppMode.ini") and how they show their controls.

#include <vector>

#include "platform/base/WinTypes.h"

class CWnd;

namespace optimize {

// "Setup"/"DestructiveVuvoFX", read anew (1 when unset).
bool IsDestructive();
// 0 expert, 1 easy; expert without a mode manager.
int AppMode();
// Whether `key`'s list of the current mode holds `id`; false without one.
bool ModeListHolds(const char* key, int id);
std::vector<int> ModeList(const char* key);
// A control of `dialog` shown or hidden, enabled or disabled; nothing
// when the skin leaves it out.
void ShowControl(CWnd& dialog, UINT id, bool show);
void EnableControl(CWnd& dialog, UINT id, bool enable);

}  // namespace optimize
