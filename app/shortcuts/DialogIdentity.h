#pragma once
// How the shortcut actions recognise the program's dialogs by window.
#include "platform/base/WinTypes.h"

class CRVTessoDialog;

namespace shortcuts {

// The program dialog behind the window, or null for any other window.
CRVTessoDialog* TessoDialogOf(HWND window);
// The window is the program dialog `dialogId`, or another window whose
// control id is `dialogId`; either way it has a direct child `controlId`.
bool IsControlOfDialog(HWND window, int dialogId, int controlId);

}  // namespace shortcuts
