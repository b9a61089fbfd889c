/*
 * Keeps the explorer's start folder in a static string behind a mutex: the first Get fills it from
 * the settings, Set replaces it and writes it back, Reset empties it. A static adapter offers this
 * folder and the favourites to the folder dialogs through IExplorerFolders.
 */
#include "browser/explorer/ExplorerStartFolder.h"

#include <mutex>

#include "browser/explorer/ExplorerPaths.h"
#include "browser/stores/CFavoritenList.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvPathText.h"
#include "foundation/settings/CRegCString.h"
#include "platform/files/FileApi.h"
#include "ui/folders/IExplorerFolders.h"

namespace {

// The start folder named by the explorer: empty until first asked for.
std::mutex g_lock;
CString g_startFolder;

bool FolderExists(const CString& folder) { return GetFileAttributes(folder) != INVALID_FILE_ATTRIBUTES; }

class ExplorerFolders : public IExplorerFolders {
 public:
  CString GetExplorerPath() override { return CExplorerStartFolder::Get(); }
  void SetExplorerPath(const CString& folder) override { CExplorerStartFolder::Set(folder); }
  std::vector<CString> GetFavoriteFolders() override {
    std::vector<CString> folders;
    CFavoritenList& favourites = GetFavoritenList();
    char path[CFavoritenList::kMaxPath];
    // Favourites whose path cannot be fetched or is empty are left out, so the result can be
    // shorter than the list.
    for (int i = 0; i < favourites.GetCount(); ++i)
      if (favourites.GetPath(i, path, sizeof path) && *path) folders.emplace_back(path);
    return folders;
  }
};

ExplorerFolders g_folders;

}  // namespace

CString CExplorerStartFolder::PhotoFolder() {
  CRegCString photos("Path", "My Photos", "", 0);
  photos.Load();
  CString folder = static_cast<const CString&>(photos);
  if (folder.IsEmpty()) folder = CTessoPath::CTessoPathSpecialFolder(RvOSAL::RvPath::kMyPictures).GetFullPath();
  return folder;
}

CString CExplorerStartFolder::Get() {
  // Held during the loading too, so that two first callers do not both read the settings.
  // PhotoFolder is called under this lock and must not take it: std::mutex is not recursive.
  std::lock_guard guard(g_lock);
  if (g_startFolder.IsEmpty()) {
    CRegCString stored("Path", "Explorer", "", 0);
    stored.Load();
    CString folder = static_cast<const CString&>(stored);
    // A stored "DRIVELIST\" has no file attributes and would look deleted; the test for special
    // locations keeps it.
    if (folder.IsEmpty() || (!FolderExists(folder) && !IsSpecialLocation(folder))) folder = PhotoFolder();
    RvOSAL::AddTrailingBackslash(folder);
    g_startFolder = folder;
  }
  return g_startFolder;
}

void CExplorerStartFolder::Set(const CString& folder) {
  CString value = folder;
  RvOSAL::AddTrailingBackslash(value);
  {
    // Guards the kept copy only; the settings are written after the lock is released.
    std::lock_guard guard(g_lock);
    g_startFolder = value;
  }
  CRegCString stored("Path", "Explorer", "", 0);
  stored = value;
  stored.Save();
}

void CExplorerStartFolder::Reset() {
  std::lock_guard guard(g_lock);
  g_startFolder.Empty();
}

void RegisterExplorerFolders() {
  SetExplorerFolders(&g_folders);
  RegisterExplorerPathTests();
}

void UnregisterExplorerFolders() {
  if (GetExplorerFolders() == &g_folders) SetExplorerFolders(nullptr);
  UnregisterExplorerPathTests();
}
