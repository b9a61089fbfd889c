#pragma once
// How the main window reaches its explorer tab, the tool strip above the
// explorer list (history, parent, drives, views, thumbnail size, the
// folder's title and status line, the activity indicator). The navigator's
// subsystem registers the factory at start; without one the window shows
// its lists without the strip.

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CActivityCtrl;
class CBrowseFileInfo;
class CExplorerListBox;
class CWnd;
class IBrowseHistoryListener;

class IExplorerTab {
 public:
  virtual ~IExplorerTab();
  virtual CWnd* GetWindow() = 0;
  // The height the tab's layout asks for above the lists.
  virtual int GetStripHeight() = 0;
  // The tab takes the navigator and the list side into its own splitter
  // below its tools (null gives them back); false when it holds none, and
  // the main window lays them out beside each other under the tab.
  virtual bool HostPanes(CWnd* /*navigator*/, CWnd* /*lists*/) { return false; }
  // The explorer list the tab follows (null when it went away).
  virtual void AttachExplorerList(CExplorerListBox* list) = 0;
  virtual void UpdateHistoryButtons() = 0;
  // False (and the user told) when the place cannot be opened.
  virtual bool ChangeFolder(const char* path) = 0;
  virtual bool GoToHistoryEntry(CBrowseFileInfo* entry) = 0;
  // 0 folders, 1 the database; stored as "ExplorerTab"/"Mode".
  virtual void SetMode(int mode) = 0;
  virtual int GetMode() = 0;
  // The thumbnail size changed elsewhere: the slider follows.
  virtual void OnThumbSizeChanged() = 0;
  virtual CActivityCtrl* GetActivityCtrl() = 0;
  // The path line above the list.
  virtual void SetPathText(const char* text) = 0;
  virtual CString GetPathText() = 0;
  // The explorer list's view changed (the strip or another).
  virtual void OnViewChanged() {}
  // The active list's command states changed (a delete, the clipboard, a
  // selection made by command): the tab's buttons and lines follow.
  virtual void Refresh() {}
  // The picture above the strip zoomed: the size slider shows where
  // (0 to 1000), without reporting a move.
  virtual void ShowPictureZoom(int /*position*/) {}
  // The album panel beside the browser opened or closed: the tab's toggle
  // follows.
  virtual void ShowDestinationState(bool /*shown*/) {}
  // The main window is about to open the explorer's current item (a double
  // click on a row, or Enter); a tab that has nothing to do keeps this.
  virtual void OnOpenCurrentItem() {}
  // The optimise view of the photo shown above the strip.
  virtual bool IsOptimizeMode() { return false; }
  virtual void ToggleOptimizeMode() {}
  // Enters the optimise view and, for a topic other than 0, opens that
  // panel of the photo navigator.
  virtual void ShowOptimizeView(int /*topic*/) {}
  // The navigator side's width in the optimise view; 0 keeps the
  // navigator's own width.
  virtual int GetOptimizeColumnWidth() { return 0; }
};

// What the main window hears of the photo explorer tab.
class IPhotoExplorerTabListener {
 public:
  virtual void OnOptimizeModeChanging(bool /*newState*/, bool* /*allow*/) {}
  virtual void OnLayoutChanged() {}
  virtual void OnBeforeOpenItem() {}

 protected:
  ~IPhotoExplorerTabListener() = default;
};

class IExplorerTabFactory {
 public:
  virtual ~IExplorerTabFactory();
  // A tab made as a child of `parent`, going back and forward through
  // `history`; null when it cannot be made.
  virtual std::unique_ptr<IExplorerTab> Create(CWnd* parent, IBrowseHistoryListener& history) = 0;
};

// Null until registered; not owned.
IExplorerTabFactory* GetExplorerTabFactory();
void SetExplorerTabFactory(IExplorerTabFactory* factory);
