#pragma once
// Turns a sound-device or COM result code into one of the program's
// message texts and shows it with an OK button, after closing the splash
// window.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The string id and its English text for a result code; unknown codes get
// the general sound-device message (12077).
UINT ErrorTextIdForResult(HRESULT result);
CString ErrorTextForResult(HRESULT result);
void ShowErrorForResult(HRESULT result);
