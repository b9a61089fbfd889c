#include "platform/mfc/CDialog.h"

#include "platform/mfc/CWinThread.h"
#include "platform/mfc/WindowLoop.h"
#include "platform/user/CreationHook.h"
#include "platform/user/ResourceTable.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_pParentWnd(parent) {}

CDialog::~CDialog() {
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

const void* CDialog::TemplateBytes() const {
  if (m_lpDialogTemplate) return m_lpDialogTemplate;
  if (!m_lpszTemplateName || !IS_INTRESOURCE(m_lpszTemplateName)) return nullptr;
  const auto* item = lumira::user::ResourceTable::Instance().Find(
      lumira::user::ResourceTable::Kind::Dialog, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName)));
  return item ? item->data.data() : nullptr;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window));
  return dialog ? dialog->OnInitDialog() : TRUE;
}

HWND CDialog::CreateWindowFromTemplate(HWND parent) {
  const void* bytes = TemplateBytes();
  if (!bytes) return nullptr;
  lumira::user::SetCreationHook(
      [](HWND window, void* object) {
        auto* self = static_cast<CDialog*>(object);
        self->Attach(window);
        self->m_pfnSuper = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
      },
      this);
  HWND window = ::CreateDialogIndirectParam(nullptr, bytes, parent, &CDialog::DialogProc, 0);
  lumira::user::SetCreationHook(nullptr, nullptr);
  if (!window && m_hWnd) Detach();
  return window;
}

INT_PTR CDialog::DoModal() {
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!parent)
    if (CWnd* main = AfxGetMainWnd()) parent = main->m_hWnd;
  HWND owner = parent ? ::GetAncestor(parent, GA_ROOT) : nullptr;
  const bool disableOwner = owner && ::IsWindowEnabled(owner);
  if (disableOwner) ::EnableWindow(owner, FALSE);
  m_ended = false;
  m_nModalResult = -1;
  HWND window = CreateWindowFromTemplate(parent);
  if (window && !m_ended) {
    // A dialog that showed itself (maximised, say) stays as it is.
    if (!::IsWindowVisible(window)) ::ShowWindow(window, SW_SHOWNORMAL);
    m_modalRunning = true;
    const WindowLoopEnd end = RunWindowLoop(window, m_ended);
    m_modalRunning = false;
    // Nobody will answer a dialog whose owner closed from outside.
    if (end == WindowLoopEnd::EndedFromOutside) EndDialog(IDCANCEL);
  }
  if (disableOwner) ::EnableWindow(owner, TRUE);
  if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
  if (m_hWnd) DestroyWindow();
  return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_lpszTemplateName = MAKEINTRESOURCE(templateId);
  if (!m_nIDHelp) m_nIDHelp = templateId;
  m_pParentWnd = parent;
  return CreateWindowFromTemplate(parent ? parent->m_hWnd : nullptr) != nullptr;
}

BOOL CDialog::CreateIndirect(const void* dialogTemplate, CWnd* parent) {
  m_lpDialogTemplate = dialogTemplate;
  m_pParentWnd = parent;
  return CreateWindowFromTemplate(parent ? parent->m_hWnd : nullptr) != nullptr;
}

BOOL CDialog::InitModalIndirect(const void* dialogTemplate, CWnd* parent) {
  m_lpDialogTemplate = dialogTemplate;
  m_pParentWnd = parent;
  return dialogTemplate != nullptr;
}

void CDialog::EndDialog(int result) {
  m_ended = true;
  m_nModalResult = result;
  if (m_hWnd) {
    if (m_modalRunning) ::ShowWindow(m_hWnd, SW_HIDE);
    ::EndDialog(m_hWnd, result);
  }
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A value that fails its check keeps the dialog open on that control.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* message) {
  CWnd::PreTranslateMessage(message);  // tips see the mouse first
  if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST && m_hWnd)
    return ::IsDialogMessage(m_hWnd, message);
  return FALSE;
}
