#pragma once
// The menus of the main window's menu bar, each loaded from its menu
// resource and fitted to the program's state: items taken out, greyed,
// checked or filled in, sub-menus put where their placeholder item stands,
// double separators cleaned away and the shortcut texts appended. An item
// whose command no built handler serves is greyed after the builder's own
// removals. A menu resource that cannot be loaded leaves the menu empty.
#include <functional>
#include <memory>
#include <vector>

#include "mainwnd/window/IOnlineCommands.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CKeyboardHandlerBase;
class CMainCommandMap;
class CMenu;
class CRV_Menu;

class CMainMenus {
 public:
  static constexpr UINT kFileMenu = 343, kBurnerMenu = 965, kScanMenu = 974, kBackupMenu = 1040,
                        kDatabaseMenu = 855, kWindowMenu = 940, kHelpMenu = 972, kServiceMenu = 1011,
                        kAlbumMenu = 1131, kCrossfadeMenu = 717, kCrossfaderMenu = 786, kExportMenu = 1384,
                        kPrintServiceMenu = 982;
  // The Help menu's tutorial videos, one command per video of the
  // installation.
  static constexpr UINT kFirstTutorialCommand = 35098;
  // The album service's offers, one command each.
  static constexpr UINT kFirstOfferCommand = 3970, kOfferCount = 20;

  // `commands` decides which items are greyed, `keys` gives the items their
  // shortcut texts; either may be null.
  CMainMenus(const CMainCommandMap* commands, CKeyboardHandlerBase* keys);
  ~CMainMenus();
  CMainMenus(const CMainMenus&) = delete;
  CMainMenus& operator=(const CMainMenus&) = delete;

  void BuildFileMenu(CRV_Menu& menu);
  void BuildDatabaseMenu(CRV_Menu& menu);
  void BuildSecurityMenu(CRV_Menu& menu);
  void BuildWindowMenu(CRV_Menu& menu);
  // The view items of a menu: the explorer's views (958) in place of
  // "View", the audio comments' modes (976) in place of "Audio comments",
  // the additional information (1519) in place of its item, each marked as
  // the program stands; no "Search for similar motifs".
  void BuildViewMenu(CRV_Menu& menu);
  void BuildHelpMenu(CRV_Menu& menu);
  // The service menu: the album service's own sub-menu while the online
  // services run (its signed-in items only while the user is signed in,
  // the service's offers to choose from), the community pages, the
  // installation's link sub-menus and what the main window serves of them.
  void BuildServiceMenu(CRV_Menu& menu);
  // The album service's sub-menu in place of "Initialize online
  // components..." while the online services run.
  void BuildOnlineItems(CRV_Menu& menu);
  // The album service's own menu (the album's send among its items); false,
  // and `menu` empty, while no service runs.
  bool BuildAlbumServiceMenu(CRV_Menu& menu);
  // The album commands in the album word's terms.
  void BuildAlbumMenu(CRV_Menu& menu);
  // The export button's menu for the list `activeList` (0: none): the
  // export of its selection and of all of it, each only where the list has
  // that to export, and the album's export chooser under the album's name.
  void BuildExportMenu(CRV_Menu& menu, int activeList);
  // The crossfade times, `checkedItem` (0: none) checked.
  void BuildCrossfadeMenu(CRV_Menu& menu, UINT checkedItem);
  // The crossfader's options: only "Auto DJ mode".
  void BuildCrossfaderMenu(CRV_Menu& menu);

  // The menu of a menu-bar button or a menu-button command into `menu`;
  // false for any other id.
  bool BuildMenuOf(UINT id, CRV_Menu& menu);

  // The item's text used as a format with the product name.
  static void FormatItemWithProductName(UINT id, CRV_Menu& menu);
  // The item's text used as a format with the album word, its first letter
  // upper-cased.
  static void FormatItemWithAlbumWord(UINT id, CRV_Menu& menu);
  // The item's text used as a format with the album's name; for an empty
  // album the text says it is empty. Without an album the item is greyed.
  static void FormatItemWithPlaylistName(UINT id, CRV_Menu& menu);

 private:
  // A skinned sub-menu that lives until the next menu is built.
  CRV_Menu& NewSubmenu();
  // The resource's items into `menu`, skinned; false when it is missing.
  bool Load(CRV_Menu& menu, UINT resourceId);
  // The resource's items, then `fill`'s, with the resource's `placeholder`
  // taken out after; what `fill` answers.
  bool LoadFilled(CRV_Menu& menu, UINT resourceId, UINT placeholder, const std::function<bool(CRV_Menu&)>& fill);
  // Greys what no built handler serves and checks the options that are
  // on, here and in the sub-menus.
  void ApplyCommandStates(CMenu& menu) const;
  void ApplyCommandStates(HMENU menu) const;
  void Finish(CRV_Menu& menu);
  // Puts `popup` in place of the item `placeholder`, titled `text` (the
  // placeholder's own text when null); false when the item is missing.
  static bool ReplaceWithPopup(CRV_Menu& menu, UINT placeholder, CMenu& popup, const char* text);
  void InsertBurnerMenu(CRV_Menu& menu);
  void InsertScanMenu(CRV_Menu& menu);
  void InsertSkinMenu(CRV_Menu& menu);
  void InsertBackupMenu(CRV_Menu& menu);
  void InsertRestoreMenu(CRV_Menu& menu);
  void InsertTutorialVideos(CRV_Menu& menu);
  // The items of the window's own sub-menus: go to and sort.
  void InsertWindowSubmenus(CRV_Menu& menu);
  // The resource as a sub-menu in place of `placeholder`, or the
  // placeholder taken out when the resource is missing.
  void InsertResourceSubmenu(CRV_Menu& menu, UINT placeholder, UINT resourceId);
  static void RemoveEmptyScreenTransfer(CRV_Menu& menu);
  // The photo-book software's download, where the installation names its
  // page.
  static void InsertBookSoftwareItem(CRV_Menu& menu);
  // The album service's sub-menu in place of `placeholder`, titled by the
  // offer in use; false while no service runs.
  bool InsertAlbumService(CRV_Menu& menu, UINT placeholder);
  bool FillAlbumService(CRV_Menu& popup, bool withAlbumSend);
  // The print service's sub-menu in place of its command, titled by the
  // provider chosen, while the service names print providers; the choice
  // is handed to the service for its orders.
  void InsertPrintService(CRV_Menu& menu);
  void CheckChosenOffer(CRV_Menu& menu) const;

  const CMainCommandMap* m_commands;
  CKeyboardHandlerBase* m_keys;
  std::vector<std::unique_ptr<CRV_Menu>> m_submenus;
  // The album service as the last menu showed it.
  IOnlineCommands::AlbumService m_albumService;
};
