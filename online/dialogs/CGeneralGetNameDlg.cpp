/*
 * Shows a small form with one edit and hands the name back in m_name. The texts are settled before
 * the dialog opens, by id in the constructor or by value through SetTexts, and are put on the
 * controls once in OnInitDialog. DoDataExchange carries m_name into the edit and back out of it.
 */
#include "online/dialogs/CGeneralGetNameDlg.h"

#include "foundation/text/ProgramText.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

// Id 0 means no text and is not looked up; the empty string it gives makes OnInitDialog hide that
// line.
CString TextOf(UINT id) { return id ? ProgramText(id, "") : CString(); }

}  // namespace

CGeneralGetNameDlg::CGeneralGetNameDlg(UINT captionId, UINT text1Id, UINT text2Id, const CString& name,
                                       CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent),
      m_name(name),
      m_caption(TextOf(captionId)),
      m_text1(TextOf(text1Id)),
      m_text2(TextOf(text2Id)) {
}

// Replaces all three texts at once, so call it before the dialog opens: OnInitDialog is the one
// place that reads them.
void CGeneralGetNameDlg::SetTexts(const CString& caption, const CString& text1, const CString& text2) {
  m_caption = caption;
  m_text1 = text1;
  m_text2 = text2;
}

void CGeneralGetNameDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT1", kText1Id, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT2", kText2Id, nullptr, nullptr);
  RegisterControl("IDC_EDT_PRESET", kNameId, nullptr, nullptr);
}

BOOL CGeneralGetNameDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  const std::pair<int, const CString*> lines[] = {{kText1Id, &m_text1}, {kText2Id, &m_text2}};
  for (const auto& [id, text] : lines)
    if (CWnd* line = GetDlgItem(id)) {
      if (text->IsEmpty())
        line->ShowWindow(SW_HIDE);
      else
        line->SetWindowText(*text);
    }
  SetWindowText(m_caption);
  return TRUE;
}

void CGeneralGetNameDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  DDX_Text(dx, kNameId, m_name);
}
