#include "burn/dialogs/CBurnMultiChoiceDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureBurnMultiChoiceTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CBurnMultiChoiceDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("Burn", 236, 70);
  d.items = {
      TemplateItem("Static", WS_VISIBLE, 7, 7, 222, 28, CBurnMultiChoiceDlg::kText,
                   "The list to be burned is not the photo album you are working in. Burn this list, or select "
                   "the other album first?"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 49, 70, 14, IDOK, "Burn this list"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 83, 49, 70, 14, CBurnMultiChoiceDlg::kSelectAlbum,
                   "Select album"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 179, 49, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CBurnMultiChoiceDlg::kTemplateId, d.Build());
}

}  // namespace

CBurnMultiChoiceDlg::CBurnMultiChoiceDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  EnsureBurnMultiChoiceTemplate();
  SetHelpName("Burning_MultiChoice");
}

void CBurnMultiChoiceDlg::RegisterControls() {
  RegisterControl("IDC_STC_TXT1", kText, nullptr, this);
  RegisterControl("IDOK", IDOK, nullptr, this);
  RegisterControl("IDC_SELECT_ALBUM", kSelectAlbum, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
}

BOOL CBurnMultiChoiceDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  if (CWnd* select = GetDlgItem(kSelectAlbum)) select->SetFocus();
  return FALSE;
}

LRESULT CBurnMultiChoiceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kSelectAlbum) {
    EndDialog(kSelectAlbum);
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_burn_dialogs_CBurnMultiChoiceDlg();
void DialogTemplateBuilder_burn_dialogs_CBurnMultiChoiceDlg() { EnsureBurnMultiChoiceTemplate(); }
