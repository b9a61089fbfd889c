#pragma once
// The Online menu of the main window, behind its Online button: the online
// services register it at start; while none is registered the button stays
// disabled. The menu's commands come back to it through the window.

#include "platform/base/WinTypes.h"

class CMenu;
class CWnd;

class IOnlineMenu {
 public:
  // The commands the menu may hold: its own and the community entries.
  static constexpr UINT kFirstCommand = 36100;
  static constexpr UINT kLastCommand = 36199;
  static constexpr UINT kFirstCommunityCommand = 50000;
  static constexpr UINT kLastCommunityCommand = 50099;

  virtual ~IOnlineMenu() = default;
  // Fills the empty pop-up `menu`; its sub-menus stay the service's until
  // the next call.
  virtual void FillMenu(CMenu& menu) = 0;
  virtual void RunCommand(UINT id, CWnd* parent) = 0;
};

// Null until registered; not owned.
IOnlineMenu* GetOnlineMenu();
void SetOnlineMenu(IOnlineMenu* menu);
