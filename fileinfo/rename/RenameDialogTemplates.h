#pragma once
// The in-memory layouts of the rename dialogs, registered once for the
// skins that bring none of their own.

#include "platform/user/DialogTemplate.h"

namespace rename_dialogs {

// A modal frame of `cx` × `cy` dialog units.
lumira::user::DialogDescription Frame(const char* title, short cx, short cy);
// Registers `description` as dialog `id` unless the resources hold one.
void Register(unsigned id, const lumira::user::DialogDescription& description);

}  // namespace rename_dialogs
