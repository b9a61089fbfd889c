#pragma once
// The pieces of the templates still made at run time, whose layout only the
// running program knows (a dialog a plug-in describes, the folder chooser
// whose rows follow its caller's options); every other layout is described
// in scripts/resources/dialogs. A control is a child window of `className`
// with `style` added to WS_CHILD, at dialog units.

#include "platform/user/DialogTemplate.h"

// A modal frame of `cx` × `cy` dialog units in the dialogs' own font.
lumira::user::DialogDescription ModalDialogFrame(const char* title, short cx, short cy);

lumira::user::DialogItemDescription TemplateItem(const char* className, DWORD style, short x, short y, short cx,
                                                 short cy, int id, const char* title);
