#pragma once
// Makes the browser's lists for the main window's list area: list 2950 is
// the explorer, opened on the explorer start folder with the list state the
// user left; 2956 the categories, 2957 the desktop tree, 2958 the calendar
// and 2959 the folder thumbnail list, which fill themselves once shown. The
// lists are counted by reference; the list area gives its reference back
// when it lets one go. The explorer keeps its last folder for the next
// start, and the folder it shows is watched for changes by other programs
// while the lists are registered.

#include <memory>

#include "browser/explorer/CStartFolderKeeper.h"
#include "mainwnd/window/CExplorerActivation.h"
#include "mainwnd/window/CExplorerFolderSync.h"
#include "mainwnd/window/IMainListFactory.h"

class CShownFolderWatch;
class CTessoBaseListbox;

class CBrowserListFactory : public IMainListFactory {
 public:
  CBrowserListFactory();
  ~CBrowserListFactory() override;
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateList(int listId, int mode, CWnd* parent) override;
  // Ends the folder watch's thread; the next explorer starts it again.
  void StopWatching();

 private:
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateExplorer(CWnd* parent);
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateDesktopTree(CWnd* parent);
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateCalendar(CWnd* parent);
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateFolderList(CWnd* parent);
  // Creates `list`'s window; null (and the list released) when that fails.
  static std::unique_ptr<CRV_RVTLCBaseListbox> Created(CTessoBaseListbox* list, int listId, CWnd* parent);

  CStartFolderKeeper m_keeper;
  CExplorerActivation m_activation;
  CExplorerFolderSync m_folderSync;
  std::unique_ptr<CShownFolderWatch> m_watch;
};

// Registers one factory for the program's run (idempotent).
void RegisterBrowserLists();
void UnregisterBrowserLists();
// The main window has closed, and no list shows a folder: the watch's
// thread, which records arrivals through the file manager and the
// catalogue, ends before the program lets them go. The next explorer
// starts it again.
void EndShownFolderWatch();
