/*
 * Passes directory changes on to the main window; without a window or list nothing happens.
 */
#include "mainwnd/window/CExplorerFolderSync.h"

#include "mainwnd/window/CKestruneDlg.h"

void CExplorerFolderSync::OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo*) {
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && list) window->OnExplorerFolderChanged(list);
}
