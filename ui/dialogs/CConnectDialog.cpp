#include "ui/dialogs/CConnectDialog.h"

#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kUnnamedStaticId = 0xFFFF;

}  // namespace

CConnectDialog::CConnectDialog(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("CheckInternetConnection");
}

BOOL CConnectDialog::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Returning TRUE then lets the dialog manager pass the focus on to the
  // first button, so Enter starts the inspection.
  SetFocus();
  return TRUE;
}
