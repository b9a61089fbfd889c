/*
 * Routes double clicks and Enter in the explorer list to one shared open routine, and answers a
 * changed selection with a posted refresh.
 */
#include "mainwnd/window/CExplorerActivation.h"

#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IExplorerTab.h"
#include "platform/user/User.h"
#include "skin/treelist/TreeListRecords.h"

void OpenExplorerItem() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (!window) return;
  // The tab is optional; the window opens the item with or without it.
  if (IExplorerTab* tab = window->GetMainTab()) tab->OnOpenCurrentItem();
  window->OpenCurrentExplorerItem();
}

bool CExplorerActivation::OnListDoubleClick(const CRV_Sender&, CRV_RVTLCViewItem* item, const POINT*) {
  // A double click outside the rows brings no item and opens nothing.
  if (item) OpenExplorerItem();
  return false;
}

bool CExplorerActivation::OnListKey(const CRV_Sender&, const tagsTLCNKey* key) {
  // Bit 0 of the kind: the key went down.
  if (key && key->virtualKey == VK_RETURN && (key->kind & 0x1)) OpenExplorerItem();
  return false;
}

// The refresh is posted rather than sent, so it runs after this callback has returned to the list.
bool CExplorerActivation::OnListSelectionChanged(const CRV_Sender&, int) {
  // The displays follow the new current item once the list has settled.
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd())
    window->PostMessage(CKestruneDlg::kRefreshSetupMessage, 1, static_cast<LPARAM>(-1));
  return false;
}
