#pragma once
// What the pages of the picture-export dialog share: the user settings they
// keep choices in.

#include "foundation/ini/CRVIniFile.h"

namespace export_dialogs {

// Not open when there is no configuration.
CRVIniFile UserSettings();

}  // namespace export_dialogs
