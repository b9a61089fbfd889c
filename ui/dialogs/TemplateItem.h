#pragma once
// One control of a dialog template registered in memory: a child window of
// `className` with `style` added to WS_CHILD, at dialog units.

#include "platform/user/DialogTemplate.h"

lumira::user::DialogItemDescription TemplateItem(const char* className, DWORD style, short x, short y, short cx,
                                                 short cy, int id, const char* title);
