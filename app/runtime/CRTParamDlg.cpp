#include "app/runtime/CRTParamDlg.h"

#include "app/runtime/RuntimeParameterStore.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kRTParamUnnamed = 0xFFFF;

void EnsureRTParamTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CRTParamDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  d.cx = 220, d.cy = 64;
  d.title = "Runtime Parameter Editing";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, 9, 40, 10, kRTParamUnnamed, "Parameter:"),
      TemplateItem("ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 50, 7, 108, 120,
                   CRTParamDlg::kNameListId, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 163, 7, 50, 14, CRTParamDlg::kRefreshButtonId, "Refresh"),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, 29, 40, 10, kRTParamUnnamed, "Value:"),
      TemplateItem("Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 27, 108, 13,
                   CRTParamDlg::kValueEditId, ""),
      TemplateItem("Button", WS_TABSTOP | BS_DEFPUSHBUTTON, 163, 27, 50, 14, IDOK, "OK"),
  };
  table.Register(ResourceTable::Kind::Dialog, CRTParamDlg::kTemplateId, d.Build());
}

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
  EnsureRTParamTemplate();
  SetHelpName("RuntimeParameter");
}

void CRTParamDlg::ShowInstance(CWnd* parent) {
  if (!g_instance) {
    g_instance = new CRTParamDlg(RuntimeParameterStore::Instance());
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
  if (!names->GetSafeHwnd()) return;
  StoreLock lock(m_store);
  const auto& parameters = m_store.GetParameters();
  if (parameters.empty()) return;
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
  m_selected = m_store.Find(name);
  if (m_selected) SetDlgItemText(kValueEditId, RuntimeParameterStore::FormatValue(*m_selected));
}

void CRTParamDlg::OnOK() {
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

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_app_runtime_CRTParamDlg();
void DialogTemplateBuilder_app_runtime_CRTParamDlg() { EnsureRTParamTemplate(); }
