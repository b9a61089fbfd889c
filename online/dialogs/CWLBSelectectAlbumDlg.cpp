/*
 * Fills a list box from m_albums and, on OK, points m_chosen at the entry behind the selected row.
 * The caller fills the entries and texts before the dialog opens.
 */
#include "online/dialogs/CWLBSelectectAlbumDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CWLBSelectectAlbumDlg::CWLBSelectectAlbumDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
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
    // Each row carries its index in m_albums, so OnOK finds the right entry even where the row
    // order differs from the vector's, as in a sorting list box.
    if (row >= 0) m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
  }
  return TRUE;
}

// IDOK alone does not prove a choice: with no row selected m_chosen is null. Otherwise it points
// into m_albums, so it holds only while that vector is left unchanged.
void CWLBSelectectAlbumDlg::OnOK() {
  const int row = m_list.GetCurSel();
  m_chosen = nullptr;
  if (row >= 0) {
    const auto index = static_cast<size_t>(m_list.GetItemData(row));
    if (index < m_albums.size()) m_chosen = &m_albums[index];
  }
  EndDialog(IDOK);
}
