#pragma once
// One control of a dialog template registered in memory: a child window of
// `className` with `style` added to WS_CHILD, at dialog units.

#include "platform/user/DialogTemplate.h"

// A modal frame of `cx` × `cy` dialog units in the dialogs' own font.
lumira::user::DialogDescription ModalDialogFrame(const char* title, short cx, short cy);
// A page of `cx` × `cy` dialog units inside its owner dialog, in the same font.
lumira::user::DialogDescription ChildPageFrame(short cx, short cy);

lumira::user::DialogItemDescription TemplateItem(const char* className, DWORD style, short x, short y, short cx,
                                                 short cy, int id, const char* title);
