/*
 * Recognises a window by its permanent CWnd and dialog id, falling back on its control id, then
 * looks for a child control.
 */
#include "app/shortcuts/DialogIdentity.h"

#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace shortcuts {

CRVTessoDialog* TessoDialogOf(HWND window) {
  if (!window || !IsWindow(window)) return nullptr;
  // FromHandlePermanent makes no temporary CWnd, so a window without a permanent one gives null.
  return dynamic_cast<CRVTessoDialog*>(CWnd::FromHandlePermanent(window));
}

bool IsControlOfDialog(HWND window, int dialogId, int controlId) {
  if (!window || !IsWindow(window)) return false;
  if (const CRVTessoDialog* dialog = TessoDialogOf(window)) {
    if (static_cast<int>(dialog->GetDialogId()) != dialogId) return false;
  } else if (GetDlgCtrlID(window) != dialogId) {
    return false;
  }
  return GetDlgItem(window, controlId) != nullptr;
}

}  // namespace shortcuts
