#include "imaging/retouro/CRetouroSpamDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;
using Dlg = CRetouroSpamDlg;

// The layout used when the program's resources bring none.
void EnsureTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, Dlg::kTemplateId)) return;
  auto d = ModalDialogFrame("Retouro", 260, 150);
  const DWORD text = WS_VISIBLE | SS_LEFT;
  d.items = {
      TemplateItem("Static", text, 10, 8, 240, 10, Dlg::kTitleId, "Title"),
      TemplateItem("Static", text, 10, 20, 240, 10, Dlg::kTitle2Id, "Title2"),
      TemplateItem("Static", text, 10, 36, 240, 34, Dlg::kBodyId, ""),
      TemplateItem("Static", text, 10, 72, 240, 34, Dlg::kBody2Id, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 110, 240, 10, Dlg::kDontShowId,
                   "Don't show this message again"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 145, 128, 50, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 200, 128, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, Dlg::kTemplateId, d.Build());
}

}  // namespace

CRetouroSpamDlg::CRetouroSpamDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  EnsureTemplate();
  SetHelpName("RetouroSpam");
}

void CRetouroSpamDlg::RegisterControls() {
  RegisterControl("IDC_STC_TITLE", kTitleId, nullptr, nullptr);
  RegisterControl("IDC_STC_TITLE2", kTitle2Id, nullptr, nullptr);
  RegisterControl("IDC_STC_BODY", kBodyId, nullptr, nullptr);
  RegisterControl("IDC_STC_BODY2", kBody2Id, nullptr, nullptr);
  RegisterControl("IDC_CHK_DONTSHOW", kDontShowId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
}

BOOL CRetouroSpamDlg::OnInitDialog() {
  const BOOL result = CRVTessoDialog::OnInitDialog();
  const struct {
    int id;
    const std::string& text;
  } texts[] = {{kTitleId, title}, {kTitle2Id, title2}, {kBodyId, body}, {kBody2Id, body2},
               {IDOK, okText},    {IDCANCEL, cancelText}};
  for (const auto& t : texts) {
    if (CWnd* item = GetDlgItem(t.id)) {
      item->SetWindowText(t.text.c_str());
      item->ShowWindow(SW_SHOW);
    }
  }
  return result;
}

BOOL CRetouroSpamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kDontShowId && HIWORD(wParam) == BN_CLICKED)
    dontShowAgain = IsDlgButtonChecked(kDontShowId) == BST_CHECKED ? 1 : 0;
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_imaging_retouro_CRetouroSpamDlg();
void DialogTemplateBuilder_imaging_retouro_CRetouroSpamDlg() { EnsureTemplate(); }
