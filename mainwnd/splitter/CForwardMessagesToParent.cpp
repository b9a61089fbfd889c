/*
 * Picks a receiving window, sends it a fixed set of messages and reports whether the message was
 * taken, with the receiver's answer in `result`.
 */
#include "mainwnd/splitter/CForwardMessagesToParent.h"

#include "platform/mfc/CWnd.h"

bool CForwardMessagesToParent::HandleUnhandled(HWND, LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
  // A target without a live window counts as none, so the frame's parent takes over.
  CWnd* parent = m_target && m_target->GetSafeHwnd() ? m_target
                 : m_frame && m_frame->GetSafeHwnd() ? m_frame->GetParent()
                                                     : nullptr;
  if (!parent || !parent->GetSafeHwnd()) return false;
  switch (message) {
    // lParam may be null here; the reply is then DLGC_WANTALLKEYS alone, without asking the
    // parent.
    case WM_GETDLGCODE: {
      const auto* record = reinterpret_cast<const MSG*>(lParam);
      result = record ? parent->SendMessage(record->message, record->wParam, record->lParam) | DLGC_WANTALLKEYS
                      : DLGC_WANTALLKEYS;
      return true;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_COMMAND:
    case WM_MOUSEWHEEL:
    case kListDropMessage:
    case kListDropExternalMessage:
    case kAreaRequestFirst:
    case kAreaRequestSecond:
      result = parent->SendMessage(message, wParam, lParam);
      return true;
    default:
      return false;
  }
}
