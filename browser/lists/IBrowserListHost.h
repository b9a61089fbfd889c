#pragma once
// What the browser's list boxes ask of the main window and its controller:
// which list is the active one, the menus' shortcut texts and the content
// of a list's context menu. The main window stands above the browser and
// registers itself once it exists; until then nothing is appended, no menu
// is shown and the active list is the one the controller starts with.

#include "platform/base/WinTypes.h"

class CRV_Menu;
class CWnd;

class IBrowserListHost {
 public:
  // The list the main controller considers active before any list asks.
  static constexpr int kInitialActiveListId = 2951;

  virtual ~IBrowserListHost() = default;
  virtual int GetActiveListId() = 0;
  virtual void SetActiveListId(int listId) = 0;
  // Appends the shortcut texts of the keyboard handler that serves
  // `notifyWindow` to the menu's items.
  virtual void AppendShortcutsToMenu(CWnd* notifyWindow, CRV_Menu* menu) = 0;
};

// The registered host (not owned), or null.
IBrowserListHost* GetBrowserListHost();
void SetBrowserListHost(IBrowserListHost* host);
