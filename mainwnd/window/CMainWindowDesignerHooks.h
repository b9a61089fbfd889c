#pragma once
// The main window's answers to its skin's custom controls: "IDD_MAINMENU"
// becomes the main-menu pane (template 1495), whose commands go to the
// window; "IDC_DBSCAN_ACTIVITY" becomes the media-scan indicator made from
// the skin's "DBScanActCtrl.ini". Other names create nothing. The hooks own
// what they made and let it go when the designer destroys the control.
#include <functional>
#include <memory>
#include <string>

#include "mainwnd/window/CMainMenus.h"
#include "platform/base/CString.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"
#include "ui/menus/IRV_MainMenu.h"

class CDBScanActivityCtrl;
class CKeyboardHandlerBase;
class CMenu;
class CMainCommandMap;
class CTessoBaseListbox;
class CTessoMainMenu;
class CWnd;

class CMainWindowDesignerHooks : public CRV_BeautyDialogDesignerListener, public IRV_MainMenu {
 public:
  static constexpr const char* kMainMenuName = "IDD_MAINMENU";
  // The Help menu's tutorial videos, one command per video of the
  // installation.
  static constexpr UINT kFirstTutorialCommand = CMainMenus::kFirstTutorialCommand;

  // `commands` decides which menu items are greyed, `keys` gives the items
  // their shortcut texts; either may be null.
  CMainWindowDesignerHooks(CWnd& window, const CMainCommandMap* commands, CKeyboardHandlerBase* keys = nullptr);
  ~CMainWindowDesignerHooks() override;
  CMainWindowDesignerHooks(const CMainWindowDesignerHooks&) = delete;
  CMainWindowDesignerHooks& operator=(const CMainWindowDesignerHooks&) = delete;

  void OnCreateUnknownObject(const CRV_Sender& sender, std::string name, const RECT& position, bool create,
                             CWnd** control) override;
  void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name, const std::string& templateName,
                             const RECT& position, bool create, CWnd** window, int* id,
                             CRVControlTemplateCacheEntry* templateFile) override;
  void OnDestroyUnknownObject(const CRV_Sender& sender, const std::string& name, const RECT& position,
                              bool create) override;

  // The bar's "Edit" is the active list's own menu, as a right click on the
  // list shows it; the source is asked each time the menu opens.
  void SetActiveListSource(std::function<CTessoBaseListbox*()> source) { m_activeList = std::move(source); }

  // The menus hold the window's commands that exist today; an item whose
  // handler is not built yet is greyed. Commands reach the window as
  // WM_COMMAND, those of "Edit" go to its list first, which carries out
  // its own and hands the others on.
  void OnFillMenu(CRV_MainMenu* bar, UINT buttonId, CRV_Menu* menu, CRV_Menu* submenus) override;
  void OnMenuCommand(CRV_MainMenu* bar, UINT buttonId, UINT command) override;

  CTessoMainMenu* GetMainMenu() const { return m_mainMenu.get(); }
  CMainMenus& GetMenus() { return m_menus; }
  CDBScanActivityCtrl* GetScanIndicator() const { return m_scanIndicator.get(); }

 private:
  void DropMainMenu();
  void DropScanIndicator();
  CTessoBaseListbox* ActiveList() const;

  CWnd& m_window;
  const CMainCommandMap* m_commands;
  CKeyboardHandlerBase* m_keys;
  std::unique_ptr<CTessoMainMenu> m_mainMenu;
  std::unique_ptr<CDBScanActivityCtrl> m_scanIndicator;
  // The bar's menus, but for the active list's.
  CMainMenus m_menus;
  std::function<CTessoBaseListbox*()> m_activeList;
  // The list's sub-menus when the bar lends none; they live until the
  // next "Edit" opens.
  std::unique_ptr<CRV_Menu[]> m_listSubmenus;
};
