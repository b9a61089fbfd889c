/*
 * Makes the skin's two custom controls for the designer and serves the main menu's events. The
 * menu pane comes in two steps, first the object and then its window, while the scan indicator is
 * made in one. Both are also known elsewhere by raw pointer, so each Drop method takes back those
 * registrations before it destroys window and object. Menus come from the shared builder, from the
 * active list for "Edit", or keep the items they have.
 */
#include "mainwnd/window/CMainWindowDesignerHooks.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/menus/CTessoMainMenu.h"
#include "browser/items/CYVFileItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "foundation/config/IApplicationObject.h"
#include "platform/mfc/CMenu.h"
#include "app/shortcuts/CKeyboardHandlerBase.h"
#include "mainwnd/keys/CMainWindowKeyboardHandler.h"
#include "foundation/text/ProgramText.h"
#include "app/skin/MenuSkin.h"
#include "app/skin/SurfaceIni.h"
#include "mainwnd/window/CMainCommandMap.h"
#include "mainwnd/window/IBurnCommands.h"
#include "mainwnd/window/IScanCommands.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/scan/CDBScanActivityCtrl.h"
#include "platform/mfc/CWnd.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

constexpr UINT kEditButton = 6427;
// A list that opens its own menu removes what it cannot do.
constexpr int kListMenuState = 512;
// The list is handed only a pointer to these sub-menus, not their number, so its menu must not
// need more than 16.
constexpr int kListSubmenuCount = 16;

// MoveWindow wants a width and height: left 10 and right 110 become a width of 100.
void MoveTo(CWnd& window, const RECT& rect) {
  window.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

}  // namespace

CMainWindowDesignerHooks::CMainWindowDesignerHooks(CWnd& window, const CMainCommandMap* commands,
                                                   CKeyboardHandlerBase* keys)
    : m_window(window), m_commands(commands), m_keys(keys), m_menus(commands, keys) {}

CMainWindowDesignerHooks::~CMainWindowDesignerHooks() {
  DropMainMenu();
  DropScanIndicator();
}

void CMainWindowDesignerHooks::OnCreateUnknownObject(const CRV_Sender&, std::string name, const RECT&, bool,
                                                     CWnd** control) {
  if (!control || name != kMainMenuName) return;
  // A repeated request replaces the pane, so the old one must be unregistered first.
  DropMainMenu();
  // Only the object is made here. The caller gets a borrowed pointer, and the window follows in
  // OnCreateUnknownWindow.
  m_mainMenu = std::make_unique<CTessoMainMenu>();
  *control = m_mainMenu.get();
}

void CMainWindowDesignerHooks::OnCreateUnknownWindow(const CRV_Sender&, const std::string& name, const std::string&,
                                                     const RECT& position, bool, CWnd** window, int* id,
                                                     CRVControlTemplateCacheEntry*) {
  if (name == kMainMenuName) {
    // Without the object or its window, `window` and `id` keep their values, and neither listener
    // nor key target is set.
    if (!m_mainMenu || !m_mainMenu->CreateBar(&m_window)) return;
    MoveTo(*m_mainMenu, position);
    m_mainMenu->CListenerAccu<IRV_MainMenu>::AddListener(this);
    // Alt and a menu's letter, which no shortcut takes, open the bar's menu.
    if (auto* handler = dynamic_cast<CMainWindowKeyboardHandler*>(m_keys))
      handler->SetUnhandledKeyTarget(m_mainMenu.get());
    if (window) *window = m_mainMenu.get();
    if (id) *id = static_cast<int>(CTessoMainMenu::kTemplateId);
    return;
  }
  if (name == CDBScanActivityCtrl::kSkinName) {
    DropScanIndicator();
    // A positive id from the caller is used as it is. With -1, 0 or no `id`, the designer is asked
    // for a free one, and if none is found no indicator is made.
    int controlId = id ? *id : -1;
    if (controlId <= 0)
      if (auto* designer = dynamic_cast<CRV_BeautyDialogDesigner*>(&m_window))
        controlId = designer->GetFreeControlId(&m_window, name.c_str());
    if (controlId <= 0) return;
    m_scanIndicator = CreateScanActivityControl(&m_window, static_cast<UINT>(controlId), GetMainSkinPath(), position);
    if (!m_scanIndicator) return;
    SetScanActivityControl(m_scanIndicator.get());
    if (window) *window = m_scanIndicator.get();
    if (id) *id = controlId;
  }
}

void CMainWindowDesignerHooks::OnDestroyUnknownObject(const CRV_Sender&, const std::string& name, const RECT&, bool) {
  if (name == kMainMenuName) DropMainMenu();
  if (name == CDBScanActivityCtrl::kSkinName) DropScanIndicator();
}

void CMainWindowDesignerHooks::OnFillMenu(CRV_MainMenu*, UINT buttonId, CRV_Menu* menu, CRV_Menu* submenus) {
  if (!menu) return;
  // The builder answers false for ids it does not know, and only those go on to the cases below.
  if (m_menus.BuildMenuOf(buttonId, *menu)) return;
  if (buttonId == kEditButton) {
    CTessoBaseListbox* list = ActiveList();
    if (!list) return;
    if (!submenus) {
      // The array is a member because the popups must outlive this call while the menu is open.
      m_listSubmenus = std::make_unique<CRV_Menu[]>(kListSubmenuCount);
      submenus = m_listSubmenus.get();
    }
    list->BuildContextMenu(menu, submenus, 0, 0, kListMenuState);
    return;
  }
  ApplySkinToMenu("MAINMENU", *menu);
  // "%s\t<keys>": the keys the shortcut file binds to each item's command.
  if (m_keys) m_keys->AppendShortcutsToMenu(*menu);
}

void CMainWindowDesignerHooks::OnMenuCommand(CRV_MainMenu*, UINT buttonId, UINT command) {
  if (buttonId == kEditButton)
    if (CTessoBaseListbox* list = ActiveList()) {
      list->ExecuteMenuCommand(command);
      return;
    }
  // The high word 0 marks the command as coming from a menu. SendMessage returns only after the
  // window has handled it.
  if (m_window.GetSafeHwnd()) m_window.SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

CTessoBaseListbox* CMainWindowDesignerHooks::ActiveList() const {
  // An unset source is tested first, because calling an empty std::function throws. A list without
  // a window counts as no list.
  CTessoBaseListbox* list = m_activeList ? m_activeList() : nullptr;
  return list && list->GetSafeHwnd() ? list : nullptr;
}

void CMainWindowDesignerHooks::DropMainMenu() {
  if (!m_mainMenu) return;
  // The key handler and the listener list hold raw pointers, so both are cleared while the pane
  // still exists. A null `m_keys` simply fails the cast.
  if (auto* handler = dynamic_cast<CMainWindowKeyboardHandler*>(m_keys)) handler->SetUnhandledKeyTarget(nullptr);
  m_mainMenu->CListenerAccu<IRV_MainMenu>::RemoveListener(this);
  if (m_mainMenu->GetSafeHwnd()) m_mainMenu->DestroyWindow();
  m_mainMenu.reset();
}

void CMainWindowDesignerHooks::DropScanIndicator() {
  if (!m_scanIndicator) return;
  // Another indicator may have been registered since, and that one is left in place.
  if (GetScanActivityControl() == m_scanIndicator.get()) SetScanActivityControl(nullptr);
  if (m_scanIndicator->GetSafeHwnd()) m_scanIndicator->DestroyWindow();
  m_scanIndicator.reset();
}
