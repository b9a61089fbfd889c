#include "ui/progress/CThreadedProgressCommandParam.h"

#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "ui/progress/CThreadedProgressDlg.h"
#include "ui/progress/IMainWindowPresence.h"
#include "ui/progress/ProgressIds.h"

CThreadedProgressCommandParam::CThreadedProgressCommandParam(CThreadedProgressDlg* dialog) : m_dialog(dialog) {
  if (m_dialog) m_dialog->AddRef();
}

CThreadedProgressCommandParam::~CThreadedProgressCommandParam() {
  if (m_dialog) m_dialog->Release();
}

LONG CThreadedProgressCommandParam::AddRef() { return ++m_refs; }

LONG CThreadedProgressCommandParam::Release() {
  const LONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

BOOL CThreadedProgressCommandParam::Create(UINT dialogId, CWnd* parent) {
  m_kind = kCreate;
  m_dialogId = dialogId;
  m_parent = parent;
  Dispatch();
  return TRUE;
}

void CThreadedProgressCommandParam::SetTextById(UINT stringId) {
  m_kind = kSetTextById;
  m_stringId = stringId;
  Dispatch();
}

void CThreadedProgressCommandParam::SetText(LPCTSTR text) {
  m_kind = kSetText;
  m_text = text ? text : "";
  Dispatch();
}

void CThreadedProgressCommandParam::SetSubTextById(UINT stringId) {
  m_kind = kSetSubTextById;
  m_stringId = stringId;
  Dispatch();
}

void CThreadedProgressCommandParam::SetSubText(LPCTSTR text) {
  m_kind = kSetSubText;
  m_text = text ? text : "";
  Dispatch();
}

void CThreadedProgressCommandParam::SetPos(int percent) {
  m_kind = kSetPos;
  m_position = percent;
  Dispatch();
}

void CThreadedProgressCommandParam::SetSubPos(int percent) {
  m_kind = kSetSubPos;
  m_position = percent;
  Dispatch();
}

void CThreadedProgressCommandParam::EnableCancel(BOOL enable) {
  m_kind = kEnableCancel;
  m_enable = enable;
  Dispatch();
}

void CThreadedProgressCommandParam::ShowCancel(int showCommand) {
  m_kind = kShowCancel;
  m_show = showCommand;
  Dispatch();
}

BOOL CThreadedProgressCommandParam::Close() {
  m_kind = kClose;
  Dispatch();
  return TRUE;
}

void CThreadedProgressCommandParam::Redraw() {
  m_kind = kRedraw;
  Dispatch();
}

void CThreadedProgressCommandParam::Dispatch() { Deliver(false); }

void CLockedThreadedProgressCommandParam::Dispatch() { Deliver(true); }

void CThreadedProgressCommandParam::Deliver(bool wait) {
  CWnd* main = GetProgressMainWindow();
  HWND window = main ? main->GetSafeHwnd() : nullptr;
  if (!window) return;
  AddRef();
  const WPARAM address = reinterpret_cast<WPARAM>(this);
  // The handler answers 1 once it has let the command go; anything else
  // means it never got there.
  const bool delivered = wait ? ::SendMessage(window, progress_ids::kProgressCommandMessage, address, 0) == 1
                              : ::PostMessage(window, progress_ids::kProgressCommandMessage, address, 0) != FALSE;
  if (!delivered) Release();
}

void CThreadedProgressCommandParam::Execute() {
  if (!m_dialog) return;
  CThreadedProgressDlg& d = *m_dialog;
  switch (m_kind) {
    case kCreate:
      d.CreateWindowNow(m_dialogId, m_parent);
      break;
    case kSetTextById:
      d.SetTextByIdNow(m_stringId);
      break;
    case kSetText:
      d.SetTextNow(m_text);
      break;
    case kSetSubTextById:
      d.SetSubTextByIdNow(m_stringId);
      break;
    case kSetSubText:
      d.SetSubTextNow(m_text);
      break;
    case kSetPos:
      d.SetPosNow(m_position);
      break;
    case kSetSubPos:
      d.SetSubPosNow(m_position);
      break;
    case kEnableCancel:
      d.EnableCancelNow(m_enable);
      break;
    case kShowCancel:
      d.ShowCancelNow(m_show);
      break;
    case kClose:
      if (d.GetSafeHwnd()) d.DestroyWindow();
      break;
    case kRedraw:
      if (d.GetSafeHwnd()) d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      break;
    case kNone:
      break;
  }
}
