#include "mediadb/catalogue/DatabaseCleanup.h"

#include "foundation/threads/BackgroundPause.h"
#include "mediadb/catalogue/CDBCleanUpDlg.h"
#include "mediadb/catalogue/CDBCleanupSimpleDlg.h"
#include "mediadb/catalogue/CDBRecoveryDlg.h"

namespace {

void RunCleanupDialogs(BOOL importMode, CWnd* parent) {
  CDBCleanupSimpleDlg simple(importMode, parent);
  if (simple.DoModal() != CDBCleanupSimpleDlg::kAdvancedId) return;
  CDBCleanUpDlg detailed(&simple.GetScanner(), parent);
  detailed.DoModal();
}

}  // namespace

void RunDatabaseCleanup(BOOL importMode) {
  const BackgroundPause background(true);
  if (!background.Stopped()) return;
  RunCleanupDialogs(importMode, nullptr);
}

void RunRestoreFollowUp(CWnd* parent) {
  const BackgroundPause background(true);
  if (!background.Stopped()) return;
  RunCleanupDialogs(TRUE, parent);
  CDBRecoveryDlg recovery(parent);
  recovery.DoModal();
}
