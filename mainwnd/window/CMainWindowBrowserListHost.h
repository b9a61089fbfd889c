#pragma once
// What the browser's lists ask of the main window: the active list is the
// one the main controller keeps, a list that takes the focus or a click
// becomes it, and the lists' menus get the window's shortcut texts.
// While the window lives it stands in the lists' registration.
#include "browser/lists/IBrowserListHost.h"

class CKeyboardHandlerBase;

class CMainWindowBrowserListHost : public IBrowserListHost {
 public:
  explicit CMainWindowBrowserListHost(CKeyboardHandlerBase& keys) : m_keys(keys) {}
  ~CMainWindowBrowserListHost() override;
  CMainWindowBrowserListHost(const CMainWindowBrowserListHost&) = delete;
  CMainWindowBrowserListHost& operator=(const CMainWindowBrowserListHost&) = delete;

  // Takes or gives back the registration; giving back leaves another
  // window's alone.
  void Register();
  void Unregister();

  int GetActiveListId() override;
  void SetActiveListId(int listId) override;
  // The lists of the main window and of the panels it holds send their
  // commands to the main window, whose keys they therefore show.
  void AppendShortcutsToMenu(CWnd* notifyWindow, CRV_Menu* menu) override;

 private:
  CKeyboardHandlerBase& m_keys;
};
