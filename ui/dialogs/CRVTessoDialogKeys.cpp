// The dialog base's keyboard: shortcuts through the handler that serves the
// dialog, Escape, and the control tooltips that show those shortcuts.

#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CWinApp.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "skin/controls/edit/CRV_Edit.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "ui/dialogs/ITooltipHandlerSource.h"
#include "ui/tooltip/CTessoToolTip.h"

namespace {

bool IsComboBox(const CWnd* window) {
  return dynamic_cast<const CComboBox*>(window) || dynamic_cast<const CRV_ComboBox*>(window);
}

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// The handler a window lends to tips: its own, else its parents', else the
// main window's.
IDialogKeyHandler* LentTooltipHandler(CWnd* window) {
  for (CWnd* at = window; at && at->m_hWnd; at = at->GetParent())
    if (auto* source = dynamic_cast<ITooltipHandlerSource*>(at)) return source->GetTooltipHandler();
  CWinApp* application = AfxGetApp();
  auto* source = application ? dynamic_cast<ITooltipHandlerSource*>(application->m_pMainWnd) : nullptr;
  return source ? source->GetTooltipHandler() : nullptr;
}

UINT RepeatCount(LPARAM lParam) { return LOWORD(static_cast<DWORD>(lParam)); }
UINT KeyFlags(LPARAM lParam) { return HIWORD(static_cast<DWORD>(lParam)); }

}  // namespace

BOOL CRVTessoDialog::PreTranslateMessage(MSG* message) {
  if (message && IsKeyMessage(message->message) && HandleKeyMessage(*message)) return TRUE;
  return CRV_BeautyDialog::PreTranslateMessage(message);
}

LRESULT CRVTessoDialog::HandleKeyMessage(const MSG& message) {
  const bool escape = message.wParam == VK_ESCAPE;
  // Typing in a text field never fires a shortcut.
  if (IsTextInputFocused()) return escape && !CloseOnEscape() ? 1 : 0;
  if (IDialogKeyHandler* handler = GetKeyboardHandler()) {
    const UINT key = static_cast<UINT>(message.wParam);
    if (message.message == WM_KEYDOWN && handler->OnKeyDown(key, RepeatCount(message.lParam), KeyFlags(message.lParam)))
      return 1;
    if (message.message == WM_KEYUP && handler->OnKeyUp(key, RepeatCount(message.lParam), KeyFlags(message.lParam)))
      return 1;
  }
  return escape && !CloseOnEscape() ? 1 : 0;
}

bool CRVTessoDialog::OnKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsTextInputFocused()) return false;
  IDialogKeyHandler* handler = GetKeyboardHandler();
  if (!handler) return false;
  const UINT key = static_cast<UINT>(wParam);
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
    return handler->OnKeyDown(key, RepeatCount(lParam), KeyFlags(lParam));
  return handler->OnKeyUp(key, RepeatCount(lParam), KeyFlags(lParam));
}

IDialogKeyHandler* CRVTessoDialog::GetKeyboardHandler() {
  if (m_keyHandler) return m_keyHandler;
  // Shortcuts do not reach a modal dialog without a handler of its own.
  if (IsInModalLoop(false)) return nullptr;

  if (CWnd* parent = m_hWnd ? GetParent() : nullptr) {
    if (auto* dialog = dynamic_cast<CRVTessoDialog*>(parent)) return dialog->GetKeyboardHandler();
    if (auto* handler = dynamic_cast<IDialogKeyHandler*>(parent)) return handler;
  }
  CWinApp* application = AfxGetApp();
  CWnd* main = application ? application->m_pMainWnd : nullptr;
  if (!main || main == this) return nullptr;
  if (auto* dialog = dynamic_cast<CRVTessoDialog*>(main)) return dialog->m_keyHandler;
  return dynamic_cast<IDialogKeyHandler*>(main);
}

bool CRVTessoDialog::IsTextInputFocused() const {
  if (IsDesignerModeOn()) return true;
  const CWnd* focus = CWnd::GetFocus();
  if (!focus) return false;
  if (dynamic_cast<const CEdit*>(focus) || dynamic_cast<const CRV_Edit*>(focus) || IsComboBox(focus)) return true;
  return IsComboBox(focus->GetParent());
}

BOOL CRVTessoDialog::ShowControlTooltip(UINT, NMHDR* notification, LRESULT*) {
  auto* request = reinterpret_cast<NMTTDISPINFO*>(notification);
  if (!request || !m_hWnd) return FALSE;
  if (!m_toolTip) {
    m_toolTip = new CTessoToolTip;
    m_toolTip->Create(this);
  }
  if (request->uFlags & TTF_IDISHWND) {
    const UINT controlId = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(notification->idFrom)));
    // With a handler of its own the tooltip finds the control in its parent,
    // this dialog.
    const CString action = GetControlActionText(controlId);
    if (m_keyHandler) {
      m_toolTip->ShowControlTooltip(controlId, nullptr, m_keyHandler, action);
    } else {
      IDialogKeyHandler* handler = GetKeyboardHandler();
      // A modal dialog's controls are not the lender's: their ids may name
      // other commands there.
      if (!handler && (dynamic_cast<ITooltipHandlerSource*>(this) || !IsInModalLoop(false)))
        handler = LentTooltipHandler(this);
      m_toolTip->ShowControlTooltip(controlId, this, handler, action);
    }
  }
  return FALSE;
}
