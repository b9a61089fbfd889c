#pragma once
// The main window's ear on the explorer list's moves: each folder the list
// goes to is handed to the main window, which keeps its work history and
// the desktop tree's "Progress" node in step.

#include "browser/explorer/IExplorerListboxListener.h"

class CExplorerFolderSync : public IExplorerListboxListener {
 public:
  void OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo* previous) override;
};
