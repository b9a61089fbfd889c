#include "online/dialogs/CWLBSelectectAlbumDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureWLBSelectectAlbumTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CWLBSelectectAlbumDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("Select album", 230, 160);
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, 7, 216, 16, CWLBSelectectAlbumDlg::kPromptId, "Please select an album:"),
      TemplateItem("ListBox", WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 7, 26, 216, 106,
                   CWLBSelectectAlbumDlg::kListId, ""),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 119, 139, 50, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 173, 139, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CWLBSelectectAlbumDlg::kTemplateId, d.Build());
}

}  // namespace

CWLBSelectectAlbumDlg::CWLBSelectectAlbumDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureWLBSelectectAlbumTemplate();
  SetHelpName("WLB_SelectedAlbum");
}

void CWLBSelectectAlbumDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT1", kPromptId, nullptr, nullptr);
  RegisterControl("IDC_LST_ALBUMS", kListId, nullptr, nullptr);
}

BOOL CWLBSelectectAlbumDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (!m_prompt.empty()) SetDlgItemText(kPromptId, m_prompt.c_str());
  if (!m_okText.empty()) SetDlgItemText(IDOK, m_okText.c_str());
  m_list.SubclassDlgItem(kListId, this);
  for (size_t i = 0; i < m_albums.size(); ++i) {
    const int row = m_list.AddString((m_albums[i].first + " -> " + m_albums[i].second).c_str());
    if (row >= 0) m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
  }
  return TRUE;
}

void CWLBSelectectAlbumDlg::OnOK() {
  const int row = m_list.GetCurSel();
  m_chosen = nullptr;
  if (row >= 0) {
    const auto index = static_cast<size_t>(m_list.GetItemData(row));
    if (index < m_albums.size()) m_chosen = &m_albums[index];
  }
  EndDialog(IDOK);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_online_dialogs_CWLBSelectectAlbumDlg();
void DialogTemplateBuilder_online_dialogs_CWLBSelectectAlbumDlg() { EnsureWLBSelectectAlbumTemplate(); }
