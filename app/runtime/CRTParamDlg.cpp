/*
 * Edits the store's records through a list of names and one value field. Refresh() fills the list,
 * OnSelectionChange() looks up the chosen name and keeps a pointer to its record in m_selected,
 * and OnOK() writes the edited text into that record. The records are shared with the rest of the
 * process, so these three hold the store's mutex while they touch them.
 */
#include "app/runtime/CRTParamDlg.h"

#include "app/runtime/RuntimeParameterStore.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kRTParamUnnamed = 0xFFFF;

// The program's one window; null while none is open.
CRTParamDlg* g_instance = nullptr;

// Holds the store's mutex, waiting without limit.
class StoreLock {
 public:
  explicit StoreLock(RuntimeParameterStore& store) : m_store(store) { m_store.GetMutex().Lock(INFINITE); }
  ~StoreLock() { m_store.GetMutex().Unlock(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  RuntimeParameterStore& m_store;
};

}  // namespace

CRTParamDlg::CRTParamDlg(RuntimeParameterStore& store) : CTessoDlg(kTemplateId, nullptr), m_store(store) {
  SetHelpName("RuntimeParameter");
}

void CRTParamDlg::ShowInstance(CWnd* parent) {
  if (!g_instance) {
    g_instance = new CRTParamDlg(RuntimeParameterStore::Instance());
    // On failure the pointer goes back to null, so the next call tries again from the start.
    if (!g_instance->CreateModeless(parent)) {
      delete g_instance;
      g_instance = nullptr;
      return;
    }
  }
  g_instance->ShowWindow(SW_SHOW);
  ::SetForegroundWindow(g_instance->m_hWnd);
}

void CRTParamDlg::PostNcDestroy() {
  CTessoDlg::PostNcDestroy();
  // A dialog made directly through the constructor belongs to its creator; the one from
  // ShowInstance() is deleted here. No member may be used after that delete.
  if (this != g_instance) return;
  g_instance = nullptr;
  delete this;
}

BOOL CRTParamDlg::CreateModeless(CWnd* parent) {
  if (!Create(kTemplateId, parent)) return FALSE;
  Refresh();
  return TRUE;
}

void CRTParamDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  DDX_Control(dx, kNameListId, m_names);
}

void CRTParamDlg::Refresh() {
  CComboBox* names = &m_names;
  // Without its window the list cannot be filled, which is why CreateModeless() calls this after
  // Create().
  if (!names->GetSafeHwnd()) return;
  StoreLock lock(m_store);
  const auto& parameters = m_store.GetParameters();
  if (parameters.empty()) return;
  // Read before ResetContent() discards it. With nothing selected it is -1, and setting -1 again
  // leaves nothing selected.
  const int selection = names->GetCurSel();
  names->ResetContent();
  for (const CRuntimeParameter& parameter : parameters) names->AddString(parameter.name);
  if (selection <= static_cast<int>(parameters.size())) names->SetCurSel(selection);
}

void CRTParamDlg::OnSelectionChange() {
  CComboBox* names = &m_names;
  if (!names->GetSafeHwnd()) return;
  const int selection = names->GetCurSel();
  if (selection < 0) return;
  CString name;
  names->GetLBText(selection, name);
  StoreLock lock(m_store);
  // The pointer is used after the lock is released. It stays valid while other records are added
  // to the std::list, but not if this record is removed.
  m_selected = m_store.Find(name);
  if (m_selected) SetDlgItemText(kValueEditId, RuntimeParameterStore::FormatValue(*m_selected));
}

void CRTParamDlg::OnOK() {
  // Nothing to write until a name has been chosen.
  if (!m_selected) return;
  CString text;
  GetDlgItemText(kValueEditId, text);
  StoreLock lock(m_store);
  RuntimeParameterStore::SetValueFromText(*m_selected, text);
}

void CRTParamDlg::OnCancel() { ShowWindow(SW_HIDE); }

BOOL CRTParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (id == kRefreshButtonId && code == BN_CLICKED) {
    Refresh();
    return TRUE;
  }
  if (id == kNameListId && code == CBN_SELCHANGE) {
    OnSelectionChange();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}
