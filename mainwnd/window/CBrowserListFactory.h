#pragma once
// Makes the browser's lists for the main window's list area: list 2950 is
// the explorer, opened on the explorer start folder with the list state the
// user left. The lists are counted by reference; the list area gives its
// reference back when it lets one go.

#include "mainwnd/window/IMainListFactory.h"

class CBrowserListFactory : public IMainListFactory {
 public:
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateList(int listId, int mode, CWnd* parent) override;

 private:
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateExplorer(CWnd* parent);
};

// Registers one factory for the program's run (idempotent).
void RegisterBrowserLists();
void UnregisterBrowserLists();
