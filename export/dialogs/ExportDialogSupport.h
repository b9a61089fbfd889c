#pragma once
// What the pages of the picture-export dialog share: their child-window
// frame, their visible controls and the user settings they keep choices in.

#include "foundation/ini/CRVIniFile.h"
#include "platform/user/DialogTemplate.h"

namespace export_dialogs {

// A page of `cx` × `cy` dialog units inside its owner, in the dialogs' font.
lumira::user::DialogDescription PageFrame(short cx, short cy);
lumira::user::DialogItemDescription Item(const char* className, DWORD style, short x, short y, short cx, short cy,
                                         int id, const char* title);
// Not open when there is no configuration.
CRVIniFile UserSettings();

}  // namespace export_dialogs
