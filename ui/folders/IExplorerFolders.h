#pragma once
// What the folder dialogs need of the media browser: the folder it shows
// (the explorer's start folder) and the user's favourite folders. The
// browser lives higher up and registers itself at start; until it does
// there is no start folder and no favourite, and nothing is remembered.

#include <vector>

#include "platform/base/CString.h"

class IExplorerFolders {
 public:
  virtual ~IExplorerFolders() = default;
  virtual CString GetExplorerPath() = 0;
  virtual void SetExplorerPath(const CString& folder) = 0;
  virtual std::vector<CString> GetFavoriteFolders() = 0;
};

// Null until the browser registers.
IExplorerFolders* GetExplorerFolders();
// Registers (or, with null, withdraws) the browser's folders; not owned.
void SetExplorerFolders(IExplorerFolders* folders);

// Through the registered browser; empty, nothing, none without one.
CString GetExplorerPath();
void SetExplorerPath(const CString& folder);
std::vector<CString> GetFavoriteFolders();
