#pragma once
// Texts of the options dialogs by their string id: the program's string
// table when it has the id, else the English text given.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

CString OptionsString(UINT id, const char* fallback);
