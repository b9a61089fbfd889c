/*
 * Keeps one process-wide pointer to the registered browser and forwards calls through it, with
 * empty results while it is null.
 */
#include "ui/folders/IExplorerFolders.h"

#include <atomic>

namespace {
std::atomic<IExplorerFolders*> g_folders{nullptr};
}  // namespace

IExplorerFolders* GetExplorerFolders() { return g_folders.load(); }

void SetExplorerFolders(IExplorerFolders* folders) { g_folders.store(folders); }

CString GetExplorerPath() {
  // Read once into a local, so the null test and the call use the same pointer.
  IExplorerFolders* folders = GetExplorerFolders();
  return folders ? folders->GetExplorerPath() : CString();
}

void SetExplorerPath(const CString& folder) {
  if (IExplorerFolders* folders = GetExplorerFolders()) folders->SetExplorerPath(folder);
}

std::vector<CString> GetFavoriteFolders() {
  IExplorerFolders* folders = GetExplorerFolders();
  return folders ? folders->GetFavoriteFolders() : std::vector<CString>();
}
