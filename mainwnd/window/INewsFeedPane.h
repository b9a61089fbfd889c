#pragma once
// The news pane of the main window (the news button with its drop-down),
// made by the online services when they are part of the program. The main
// window makes it once as its child and places it; after each of its online
// commands it asks for the pane's once-per-run counted update.

#include <memory>

class CWnd;

class INewsFeedPane {
 public:
  virtual ~INewsFeedPane() = default;
  // The pane's window, a child of `mainWindow`; null when it cannot be made.
  virtual CWnd* Create(CWnd* mainWindow) = 0;
  virtual void RefreshCounted() = 0;
};

class INewsFeedPaneFactory {
 public:
  virtual ~INewsFeedPaneFactory() = default;
  virtual std::unique_ptr<INewsFeedPane> MakePane() = 0;
};

// Null until registered; not owned.
INewsFeedPaneFactory* GetNewsFeedPaneFactory();
void SetNewsFeedPaneFactory(INewsFeedPaneFactory* factory);
