#include "ui/dialogs/CNameConflictDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kNameConflictUnnamedStaticId = 0xFFFF;

}  // namespace

CNameConflictDlg::CNameConflictDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("NameConflict");
}

BOOL CNameConflictDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (CWnd* icon = GetDlgItem(kInfoIconId))
    icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_INFORMATION)), 0);
  return TRUE;
}

BOOL CNameConflictDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == kOverwrite || id == kSkip || id == kRename)) {
    EndDialog(id);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}
