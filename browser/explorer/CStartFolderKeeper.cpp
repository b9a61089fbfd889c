#include "browser/explorer/CStartFolderKeeper.h"

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "platform/files/FileApi.h"

void CStartFolderKeeper::OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo*) {
  if (!list) return;
  const char* path = list->GetCurrentPathText();
  if (!path || !*path || !IsRealExplorerPath(path) || IsUPnPPath(path)) return;
  const DWORD attributes = GetFileAttributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // Only a change is written: a listing of the same folder again (a refresh)
  // costs no settings write.
  const CString kept = CExplorerStartFolder::Get();
  CString folder = path;
  if (folder.CompareNoCase(kept) == 0 || (folder + "\\").CompareNoCase(kept) == 0) return;
  CExplorerStartFolder::Set(folder);
}
