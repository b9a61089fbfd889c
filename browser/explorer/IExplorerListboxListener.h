#pragma once
// What the explorer list tells the windows around it. Every operation has
// an empty default, so a listener overrides only what it needs. Listeners
// are called in the order they registered, under the list's lock; a veto
// ends the calls.

#include "platform/base/WinTypes.h"

class CBrowseFileInfo;
class CExplorerListBox;

class IExplorerListboxListener {
 public:
  virtual ~IExplorerListboxListener() = default;
  // The list moved; `previous` is what it showed before (may be null).
  virtual void OnDirectoryChanged(CExplorerListBox* /*list*/, CBrowseFileInfo* /*previous*/) {}
  // Writing 0 into `allow` suppresses the context menu.
  virtual void OnContextMenu(CExplorerListBox* /*list*/, BYTE* /*allow*/) {}
  virtual void OnSortChanged(CExplorerListBox* /*list*/) {}
  virtual void OnItemDeleted(CExplorerListBox* /*list*/, BOOL /*wasSelected*/) {}
  // Writing 0 into `allow` cancels the move to `path`.
  virtual void OnBeforeChangeDirectory(CExplorerListBox* /*list*/, const char* /*path*/, BYTE* /*allow*/) {}
};
