#pragma once
// One visible child control of a dialog template built in memory, for the
// dialogs that register their own template when the resources bring none.

#include "platform/user/DialogTemplate.h"

lumira::user::DialogItemDescription VisibleDialogItem(const char* className, DWORD style, short x, short y, short cx,
                                                      short cy, int id, const char* title);
