#include "ui/dialogs/CDestructiveChangeDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CDestructiveChangeDlg::CDestructiveChangeDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  SetHelpName("DestructiveChange");
}

void CDestructiveChangeDlg::RegisterControls() {
  RegisterControl("IDYES", IDYES, nullptr, this);
  RegisterControl("IDNO", IDNO, nullptr, this);
  RegisterControl("IDC_SAVE_AS", kSaveAsId, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
  RegisterControl("IDC_STATUS_TEXT", kStatusTextId, nullptr, this);
}

void CDestructiveChangeDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  DDX_Text(dx, kStatusTextId, m_text);
}

void CDestructiveChangeDlg::EndWithAnswer(int answer) {
  m_answer = answer;
  CRVTessoDialog::OnOK();
}

void CDestructiveChangeDlg::OnCancel() { EndWithAnswer(kCancel); }

BOOL CDestructiveChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
    switch (LOWORD(static_cast<DWORD>(wParam))) {
      case IDYES: EndWithAnswer(kYes); return TRUE;
      case IDNO: EndWithAnswer(kNo); return TRUE;
      case kSaveAsId: EndWithAnswer(kCreateCopy); return TRUE;
      default: break;
    }
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}
