#pragma once
// The navigator's windows are skinned dialogs whose controls come from the
// skin's layout files: each needs only an empty child template of its id in
// the resource table.

#include "platform/base/WinTypes.h"

// Registers an empty child-dialog template for `templateId` once.
void EnsureNavigatorTemplate(UINT templateId);
