/*
 * Answers the browser lists from the main controller and the window's shortcut handler. It stores
 * no active list id itself, so the controller remains the one place to read or change it.
 */
#include "mainwnd/window/CMainWindowBrowserListHost.h"

#include "mainwnd/controller/CTessoMain.h"
#include "app/shortcuts/CKeyboardHandlerBase.h"
#include "skin/core/menus/CRV_Menu.h"

CMainWindowBrowserListHost::~CMainWindowBrowserListHost() { Unregister(); }

void CMainWindowBrowserListHost::Register() { SetBrowserListHost(this); }

void CMainWindowBrowserListHost::Unregister() {
  if (GetBrowserListHost() == this) SetBrowserListHost(nullptr);
}

int CMainWindowBrowserListHost::GetActiveListId() {
  CTessoMain* controller = CTessoMain::GetInstance();
  return controller ? controller->GetActiveListId() : kInitialActiveListId;
}

void CMainWindowBrowserListHost::SetActiveListId(int listId) {
  CTessoMain* controller = CTessoMain::GetInstance();
  // Skips an id that is already active, so repeated clicks on one list cause no further switch.
  if (controller && controller->GetActiveListId() != listId) controller->SetActiveListId(listId);
}

void CMainWindowBrowserListHost::AppendShortcutsToMenu(CWnd*, CRV_Menu* menu) {
  if (menu && menu->GetSafeHmenu()) m_keys.AppendShortcutsToMenu(*menu);
}
