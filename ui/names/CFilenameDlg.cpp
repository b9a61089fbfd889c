/*
 * Prompts for one name and reports it with the number of the chosen naming scheme. Caption and
 * prompt texts set before the window exists wait in members until OnInitDialog puts them into the
 * controls. When the scheme list is used, the combo box takes the place of the edit field, which
 * is hidden but still carries m_name through the data exchange. OnOK settles the name and the
 * scheme, so both are read after the dialog has ended.
 */
#include "ui/names/CFilenameDlg.h"

#include <cstring>

#include "foundation/text/CopyBounded.h"
#include "foundation/text/ProgramText.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

using lumira::user::ResourceTable;

// The position in the table is the scheme number that GetScheme returns, so reordering entries
// changes what a number means. kLastScheme must follow the table: with eight entries it is 7.
struct Scheme {
  UINT textId;
  const char* text;
};

// The program's file-name schemes, by number.
constexpr Scheme kSchemes[] = {
    {62337, "Original file name"},
    {62339, "New file name:"},
    {62334, "Track number \xE2\x80\x93 Title"},
    {62335, "Album title"},
    {62338, "Album-TrackNumber-TrackTitle"},
    {62336, "Artis-Album-TrackNumber-TrackTitle"},
    {62598, "TrackNumber-Artist-TrackTitle"},
    {62763, "Artist title"},
};

}  // namespace

CString CFilenameDlg::SchemeText(int scheme) {
  if (scheme < 0 || scheme > kLastScheme) return CString();
  return ProgramText(kSchemes[scheme].textId, kSchemes[scheme].text);
}

CFilenameDlg::CFilenameDlg(const char* name, CWnd* parent, bool wantSchemeList, UINT templateId)
    : CRVTessoDialog(templateId, parent), m_name(name ? name : ""), m_wantSchemeList(wantSchemeList) {
  SetHelpName("FileName");
}

void CFilenameDlg::RegisterControls() {
  RegisterControl("IDC_EDIT_DIRNAME", kNameId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_DESC_TEXT", kPromptId, nullptr, nullptr);
  RegisterControl("IDC_FNAME_MASK", kSchemeListId, nullptr, nullptr);
}

// Null clears the caption. An empty caption at opening time makes OnInitDialog fall back to the
// product name.
void CFilenameDlg::SetCaption(const char* text) {
  m_caption = text ? text : "";
  if (m_hWnd) SetWindowText(m_caption);
}

void CFilenameDlg::GetFileName(char* buffer, int size) const {
  if (!buffer || size <= 0) return;
  std::memset(buffer, 0, static_cast<size_t>(size));
  CopyBounded(buffer, m_name, size);
}

void CFilenameDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  DDX_Text(dx, kNameId, m_name);
}

BOOL CFilenameDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  if (!m_caption.IsEmpty()) {
    SetWindowText(m_caption);
  } else if (IDialogApplication* application = GetDialogApplication()) {
    SetWindowText(application->GetProductName());
  }
  if (CWnd* edit = GetDlgItem(kNameId)) {
    // Selects the whole name, so that typing replaces it.
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
  }
  if (!m_prompt.IsEmpty()) SetDlgItemText(kPromptId, m_prompt);
  // A template without the combo box keeps the plain edit field even when the list was asked for;
  // OnOK notices this by the missing window handle.
  if (m_wantSchemeList && GetDlgItem(kSchemeListId)) {
    m_schemeList.SubclassDlgItem(kSchemeListId, this);
    m_schemeList.ShowWindow(SW_SHOW);
    GetDlgItem(kNameId)->ShowWindow(SW_HIDE);
    m_schemeList.ResetContent();
    // The scheme number travels as item data because a sorting combo box may place a text at
    // another index than the order of insertion. Schemes 0 and 1 are not offered.
    for (int scheme = kFirstListedScheme; scheme <= kLastScheme; ++scheme)
      m_schemeList.SetItemData(m_schemeList.AddString(SchemeText(scheme)), static_cast<DWORD_PTR>(scheme));
    m_schemeList.SetWindowText(m_name);
  }
  return TRUE;
}

void CFilenameDlg::OnOK() {
  UpdateData(TRUE);
  if (m_wantSchemeList && m_schemeList.m_hWnd) {
    const int selected = m_schemeList.GetCurSel();
    if (selected < 0) {
      // No selected entry means the text in the edit part was typed. It is also written back to
      // the hidden edit field, because a later read of the controls would otherwise replace m_name
      // with that field's old text.
      m_scheme = kTypedNameScheme;
      m_schemeList.GetWindowText(m_name);
      UpdateData(FALSE);
    } else {
      // With a scheme selected, m_name stays what the hidden edit field holds, which is the name
      // the dialog was opened with.
      m_scheme = static_cast<int>(m_schemeList.GetItemData(selected));
    }
  }
  CRVTessoDialog::OnOK();
}
