#pragma once
// How the browser lists reach the main window's list area: the lists'
// subsystem registers a factory, and the window asks it for a list box when
// a list is activated. Until one is registered no list exists: the list
// area stays empty and the window answers null for every list id.

#include <memory>

#include "platform/base/WinTypes.h"

class CRV_RVTLCBaseListbox;
class CWnd;

class IMainListFactory {
 public:
  virtual ~IMainListFactory();
  // A new list box for `listId` (2950-2967) with its window made as a child
  // of `parent` with `listId` as control id; null when this list is not
  // available. `mode` is the caller's list parameter (for example the
  // database list's view).
  virtual std::unique_ptr<CRV_RVTLCBaseListbox> CreateList(int listId, int mode, CWnd* parent) = 0;
};

// Null until registered; not owned.
IMainListFactory* GetMainListFactory();
void SetMainListFactory(IMainListFactory* factory);
