#include "skin/controls/labeldlg/CRV_LabelDlg.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/core/listeners/CRV_Sender.h"

BEGIN_MESSAGE_MAP(CRV_LabelDlg, CDialog)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_EN_KILLFOCUS(CRV_LabelDlg::kEditId, OnEditKillFocus)
ON_MESSAGE(CRV_LabelDlg::kEndAfterFocusLoss, OnEndAfterFocusLoss)
END_MESSAGE_MAP()

CRV_LabelDlg::CRV_LabelDlg() = default;
CRV_LabelDlg::~CRV_LabelDlg() = default;

bool CRV_LabelDlg::Create(DWORD userData, const char* text, const RECT& rect, CWnd* parent, DWORD style,
                          DWORD exStyle) {
  m_userData = userData;
  m_text = text ? text : "";
  const char* cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                        static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)),
                                        ::LoadIcon(nullptr, IDI_APPLICATION));
  return cls && CreateEx(exStyle, cls, "", style, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : nullptr,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(-1))) != FALSE;
}

int CRV_LabelDlg::OnCreate(LPCREATESTRUCT create) {
  if (CDialog::OnCreate(create) == -1) return -1;
  const RECT rect{0, 0, create->cx, create->cy};
  if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN, rect, this,
                     kEditId))
    return -1;
  m_edit.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  m_edit.SetWindowText(m_text.c_str());
  m_edit.SendMessage(EM_SETSEL, 0, -1);
  m_edit.SendMessage(EM_SCROLLCARET);
  m_edit.SetFocus();
  return 0;
}

void CRV_LabelDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_edit.GetSafeHwnd()) m_edit.MoveWindow(0, 0, cx, cy);
}

BOOL CRV_LabelDlg::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
    EndEdit(message->wParam == VK_ESCAPE);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(message);
}

LRESULT CRV_LabelDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

void CRV_LabelDlg::OnOK() { EndEdit(false); }
void CRV_LabelDlg::OnCancel() { EndEdit(true); }
// The focus also goes when the parent is torn down; that destruction comes
// first and cancels, so a focus loss ends the edit only from the queue.
void CRV_LabelDlg::OnEditKillFocus() {
  if (!(m_state & RVLDLG_DESTROYED) && !m_ending) PostMessage(kEndAfterFocusLoss);
}

LRESULT CRV_LabelDlg::OnEndAfterFocusLoss(WPARAM, LPARAM) {
  EndEdit(false);
  return 0;
}

void CRV_LabelDlg::TakeText() {
  if (!m_edit.GetSafeHwnd() || !::IsWindow(m_edit.GetSafeHwnd())) return;
  CString text;
  m_edit.GetWindowText(text);
  m_text = static_cast<const char*>(text);
}

void CRV_LabelDlg::EndEdit(bool cancel) {
  if (m_state & RVLDLG_DESTROYED) return;
  if (m_ending) return;  // the focus loss of our own destruction
  m_ending = true;
  if (cancel) m_state |= RVLDLG_CANCELLED;
  TakeText();
  DestroyWindow();
}

void CRV_LabelDlg::OnDestroy() {
  // Torn down with its parent, not ended by the user: that is no rename.
  if (!m_ending) {
    m_ending = true;
    m_state |= RVLDLG_CANCELLED;
    TakeText();
  }
  m_state |= RVLDLG_DESTROYED;
  CDialog::OnDestroy();
}

void CRV_LabelDlg::PostNcDestroy() {
  FireLabelDlgClosed(CRV_Sender(this));
  delete this;
}
