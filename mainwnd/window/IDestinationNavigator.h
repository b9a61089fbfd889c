#pragma once
// How the main window reaches the destination navigator, the panel beside
// the browser that shows the album being assembled (list 2951): the
// navigator's subsystem registers a factory, and the photo-manager window
// asks it for the panel the first time the album list is wanted. Without
// one the album has no list and album mode shows nothing beside the browser.

#include <memory>

#include "platform/base/WinTypes.h"

class CRV_RVTLCBaseListbox;
class CWnd;

class IDestinationNavigator {
 public:
  virtual ~IDestinationNavigator();
  // The panel's window, a child of the window it was made for.
  virtual CWnd* GetWindow() = 0;
  virtual CRV_RVTLCBaseListbox* GetListbox(int listId) = 0;
  // `flag` non-zero: the list box is made anew.
  virtual CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) = 0;
  // The album's title and information line follow the album.
  virtual void UpdateAlbumInfo() = 0;
};

class IDestinationNavigatorFactory {
 public:
  virtual ~IDestinationNavigatorFactory();
  // Null when the panel cannot be made.
  virtual std::unique_ptr<IDestinationNavigator> Create(CWnd* parent) = 0;
};

// Null until registered; not owned.
IDestinationNavigatorFactory* GetDestinationNavigatorFactory();
void SetDestinationNavigatorFactory(IDestinationNavigatorFactory* factory);
