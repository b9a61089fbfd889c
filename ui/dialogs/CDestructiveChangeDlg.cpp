#include "ui/dialogs/CDestructiveChangeDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureDestructiveChangeTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CDestructiveChangeDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 335, d.cy = 129;
  d.title = "Save image optimizations";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD button = WS_VISIBLE | WS_TABSTOP;
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, 7, 321, 80, CDestructiveChangeDlg::kStatusTextId, ""),
      TemplateItem("Button", button | BS_DEFPUSHBUTTON, 7, 105, 75, 14, IDYES, "Yes"),
      TemplateItem("Button", button, 87, 105, 75, 14, IDNO, "No"),
      TemplateItem("Button", button, 167, 105, 75, 14, CDestructiveChangeDlg::kSaveAsId, "Create copy"),
      TemplateItem("Button", button, 253, 105, 75, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CDestructiveChangeDlg::kTemplateId, d.Build());
}

}  // namespace

CDestructiveChangeDlg::CDestructiveChangeDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  EnsureDestructiveChangeTemplate();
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

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_dialogs_CDestructiveChangeDlg();
void DialogTemplateBuilder_ui_dialogs_CDestructiveChangeDlg() { EnsureDestructiveChangeTemplate(); }
