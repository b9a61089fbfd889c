/*
 * Shows the simple dialog modally and builds the full one from its list only when it ends with
 * kAdvanced.
 */
#include "burn/backup/BackupCommand.h"

#include "burn/backup/CBackupDlg.h"
#include "burn/backup/CBackupSimpleDlg.h"

void RunBackupCommand(CWnd* parent, const BackupBurner& burner) {
  CBackupSimpleDlg simple(burner, parent);
  if (simple.DoModal() != CBackupSimpleDlg::kAdvanced) return;
  CBackupDlg full(simple.GetList(), burner, parent);
  full.DoModal();
}
