/*
 * A three-way question whose answer is the dialog's return value: the album button is handled here
 * and closes with its own control id, while other commands go to the base class.
 */
#include "burn/dialogs/CBurnMultiChoiceDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CBurnMultiChoiceDlg::CBurnMultiChoiceDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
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
  // FALSE keeps the focus on the album button set above; with TRUE Windows would choose the
  // control itself.
  return FALSE;
}

LRESULT CBurnMultiChoiceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kSelectAlbum) {
    EndDialog(kSelectAlbum);
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}
