#pragma once
// Keeps the folder the user last browsed in the main explorer list as the
// explorer's start folder, so that the next start opens where this one
// left off. Places that are not folders on a drive (the drive list, the
// network root, media servers, the work history) are not kept.

#include "browser/explorer/IExplorerListboxListener.h"

class CStartFolderKeeper : public IExplorerListboxListener {
 public:
  void OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo* previous) override;
};
