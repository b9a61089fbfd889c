/*
 * Fetches the button's description live from the window, and fails when its permanent CWnd is no
 * such source.
 */
#include "app/shortcuts/CUndoRedoShortcutCtrl.h"

#include "platform/mfc/CWnd.h"

bool CUndoRedoShortcutCtrl::GetDescription(CString& text, HWND window) const {
  auto* source = dynamic_cast<IUndoRedoTextSource*>(CWnd::FromHandlePermanent(window));
  if (!source) return false;
  text = source->GetUndoRedoText(GetControlId());
  return true;
}
