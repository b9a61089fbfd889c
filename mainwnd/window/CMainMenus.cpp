/*
 * Fills the main window's pop-up menus from menu resources, just before they are shown. A builder
 * for a whole menu drops the sub-menus of the previous build, loads its resource, takes items out,
 * greys and checks the rest by the command table, swaps placeholder items for sub-menus, and ends
 * in Finish. The order matters: ApplyCommandStates reaches only what is in the menu when it runs,
 * so a sub-menu inserted later needs its own call or stays unfiltered. m_submenus keeps the
 * sub-menu objects alive between builds, and m_albumService carries the service's last answer from
 * the fill to the step that marks the chosen offer.
 */
#include "mainwnd/window/CMainMenus.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/mode/CAppModeMgr.h"
#include "app/weblinks/WebLinks.h"
#include "browser/items/CYVFileItem.h"
#include "foundation/config/IApplicationObject.h"
#include "files/manager/IDatabaseHandler.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "app/shortcuts/CKeyboardHandlerBase.h"
#include "mainwnd/links/CMenuLinks.h"
#include "mainwnd/links/IPrintServiceProviders.h"
#include "app/skin/MenuSkin.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainCommandMap.h"
#include "app/mode/IMainWindowHost.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "mainwnd/window/IScanCommands.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CMenu.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

// Placeholders of the File menu and the texts of its scan sub-menu.
constexpr UINT kScanPlaceholder = 35012, kBurnerPlaceholder = 35021, kBackupPlaceholder = 32609,
               kChangeSkinItem = 35299, kSkinFolderItem = 32885, kAdvancedModeItem = 35298,
               kCompanionPrintItem = 32858;
constexpr UINT kScanText = 62244, kScanWithText = 62245, kNoDeviceText = 62246, kBackupText = 62461;
constexpr UINT kTutorialItem = 35047, kAboutItem = 57664;
// BuildFileMenu greys these while there is no setup playlist for the album list, on top of what
// the command table says.
constexpr UINT kAlbumSaveItems[] = {34214, 34234, 32685};
constexpr int kFixedSkinMode = 3;
// kRestoreItem is both the placeholder in the Database menu and the one inside the restore
// resource. AppendBackupMenu gets kFirstRestoreCommand as the first command id for its entries.
constexpr UINT kRestoreItem = 35135, kFirstRestoreCommand = 5066;
// The exclusions: the current item's folder, the folder the explorer shows.
constexpr UINT kExcludeFolderItem = 32635, kExcludeShownFolderItem = 32650;
// The sub-menus the skins and the backups fill, each holding a placeholder
// of the item they replace.
constexpr UINT kSkinMenu = 741, kRestoreMenu = 1029;
constexpr UINT kScreenHostItem = 32699, kScreenGuestItem = 32700;
constexpr UINT kFolderDetailsItem = 35097;
// One command for each possible drive: the index into the application's drive list is the command
// minus 3921, so 3921 is entry 0 and 3949 is entry 28. At most 29 drives can appear.
constexpr UINT kFirstDriveItem = 3921, kLastDriveItem = 3949;
constexpr UINT kAlbumWordText = 12180, kEmptyAlbumText = 64545;
// The texts of these items are formats with a place for the album word, filled in by
// FormatItemWithAlbumWord.
constexpr UINT kAlbumWordItems[] = {4106, 34213, 34214, 34234};
constexpr UINT kAlbumRemovals[] = {34122, 35171};

// An entry of a sub-menu written out in code. Command 0 stands for a separator, and its text is
// then not used.
struct FixedItem {
  UINT command;
  const char* text;
};
// The Window menu's sub-menus made in place of their items.
constexpr UINT kGoToItem = 3920;
// The placeholder's own id, 3920, comes back here as a normal item. The list ends in a separator
// because InsertWindowSubmenus appends the drives behind it.
constexpr FixedItem kGoToItems[] = {
    {2724, "My &music"}, {2809, "My &photos"}, {2710, "My &videos"}, {3920, "My &documents"}, {0, ""},
    {2723, "&CD/DVD drives"}, {0, ""},
};
constexpr UINT kInfoIconsItem = 32725, kInfoIconsMenu = 1519;
constexpr UINT kSortItem = 34277;
// As with the list above, the first entry has the id of the placeholder that the sub-menu
// replaces, 34277.
constexpr FixedItem kSortItems[] = {
    {34277, "&Name"}, {34278, "&Type"},      {34279, "&Modification date"}, {35249, "&Creation date"},
    {34280, "&Size"}, {35056, "&Path"},      {32647, "My &rating"},         {35237, "Man&ually"},
    {0, ""},          {35240, "&Group"},
};
constexpr UINT kViewItem = 34253, kViewMenu = 958;
constexpr UINT kCommentaryItem = 35017, kCommentaryMenu = 976;
constexpr UINT kSimilarMotifsItem = 35214;

// The items the builders take out of their menus.
constexpr UINT kFileRemovals[] = {34070, 32600, 57664, 32845, 57601, 32879, 35169, 35189, 35274, 32671, 35043};
// RemoveTopLevel ignores an id the menu does not hold, so an entry in these lists may be absent
// from the resource.
constexpr UINT kDatabaseRemovals[] = {34088, 34089, 34122, 32684};
// "Link Windows" (34226) stays: the main window links the monitor and the
// equaliser to it, and the bar is the only place that offers the switch.
constexpr UINT kWindowRemovals[] = {34221, 34220, 35002, 34224, 35042, 35000, 35049, 35003, 35153, 34225, 35122};
constexpr UINT kHelpRemovals[] = {32721, 32722, 32723, 35046, 35273};
constexpr UINT kDownloadPageItem = 32679, kCommunityHomeItem = 32697;
constexpr UINT kCrossfadeVideoItem = 32910;
constexpr UINT kExportSelectedItem = 35023, kExportAllItem = 35024, kExportAlbumItem = 34093;
// The values of activeList that BuildExportMenu tells apart. 0 is a separate case there, and
// another value greys both list exports.
constexpr int kExportMenuExplorer = 2950, kExportMenuAlbum = 2951, kExportMenuDatabase = 2954,
              kExportMenuCamera = 2955, kExportMenuDatabaseTree = 2966;
// The print service's entry and the album order are not offered in this
// menu: print and photo-book orders (35066, 32703) are the Online menu's
// and its pages', and the album's send (35059) is the Album menu's.
constexpr UINT kServiceRemovals[] = {35062, 32692, 32691, 32703, 35066, 35059};
// Asked of the album service: "Ask questions online...", "Find knowledge & workshops...".
constexpr UINT kCommunityRequestItems[] = {32696, 32698};
// kOrderAlbumItem is also in kServiceRemovals: its text and place are used first by
// InsertBookSoftwareItem, and then the item goes.
constexpr UINT kOrderAlbumItem = 32692, kBookSoftwareItem = 32756;
// Two placeholders lead to the same album service sub-menu: kAlbumServiceItem in the Service menu
// and kInitOnlineItem in the Album menu.
constexpr UINT kAlbumServiceItem = 35063, kOverviewItem = 35095, kInitOnlineItem = 32719;
constexpr UINT kAlbumServiceMenu = 981, kAlbumServiceText = 12223;
// What only a signed-in user can open, and where the service's offers go.
constexpr UINT kSignedInItems[] = {32615, 32623, 32747};
// Marks where the offers are inserted. FillAlbumService removes it in every case once the sub-menu
// is loaded, with or without offers.
constexpr UINT kOffersPlaceholder = 35175;
constexpr UINT kSendAlbumItem = 35059;

// The online service's print providers as the print menu reads them.
class MainMenusPrintProviders : public IPrintServiceProviders {
 public:
  // Takes the list by value and keeps it, so the names stay valid for as long as this object is
  // read.
  explicit MainMenusPrintProviders(std::vector<IOnlineCommands::PrintProvider> providers)
      : m_providers(std::move(providers)) {}
  // Rewinds before reading, so the list can be walked more than once. An empty list answers false
  // at once.
  bool GetFirstProvider(int& id, CString& name) override {
    m_next = 0;
    return GetNextProvider(id, name);
  }
  // At the end of the list it answers false and leaves id and name as the caller had them.
  bool GetNextProvider(int& id, CString& name) override {
    if (m_next >= m_providers.size()) return false;
    id = m_providers[m_next].id;
    name = m_providers[m_next].name.c_str();
    ++m_next;
    return true;
  }

 private:
  std::vector<IOnlineCommands::PrintProvider> m_providers;
  size_t m_next = 0;
};

// Null when there is no application object or it is of another class, so callers test the result
// before they use it.
CKestruneApp* MainMenusApp() { return dynamic_cast<CKestruneApp*>(GetApplicationObject()); }

// The backup copy acts on the explorer's or the album's files.
void ActivateBrowserList() {
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg()) window->EnsureBrowserListActive();
}

// The top-level position of an item, or -1.
int PositionOf(HMENU menu, UINT id) {
  // For an invalid handle the count is -1, the loop does not run and the answer is -1. Items that
  // open a sub-menu are skipped, so a placeholder is no longer found once ReplaceWithPopup has
  // swapped it.
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i)
    if (!::GetSubMenu(menu, i) && ::GetMenuItemID(menu, i) == id) return i;
  return -1;
}

// Looks the item up first and removes it by position, because removal by command would also search
// the sub-menus and could take an item with the same id there. A missing id changes nothing.
void RemoveTopLevel(CRV_Menu& menu, UINT id) {
  const int position = PositionOf(menu.m_hMenu, id);
  if (position >= 0) menu.RemoveMenu(static_cast<UINT>(position), MF_BYPOSITION);
}

// The id is passed twice because ModifyMenu sets the item's id anew. The state is replaced as
// well: with extraFlags 0 the item ends up enabled and unchecked, whatever it was before.
void SetPlainText(CMenu& menu, UINT id, UINT extraFlags, const char* text) {
  ::ModifyMenu(menu.m_hMenu, id, MF_BYCOMMAND | MF_STRING | extraFlags, id, text);
}

// An installation setting that is set and not "0".
bool IsSettingOn(CKestruneApp& app, const char* section, const char* key) {
  // A missing setting reads as the empty default and counts as off. "0" is off too, and any other
  // text, such as "1" or a path, is on.
  const CString value = app.GetInstallSetting(section, key, "");
  return !value.IsEmpty() && value != "0";
}

}  // namespace

// Both pointers may be null and are kept for later builds, so their objects must outlive the
// builds. Without a command table ApplyCommandStates greys every command item; without a keyboard
// handler no shortcuts are appended.
CMainMenus::CMainMenus(const CMainCommandMap* commands, CKeyboardHandlerBase* keys)
    : m_commands(commands), m_keys(keys) {}

CMainMenus::~CMainMenus() = default;

// Each sub-menu is a heap object of its own, so the returned reference stays good when more are
// added. It ends when the next builder clears m_submenus. Creation can leave m_hMenu null, which
// most callers test before they fill it.
CRV_Menu& CMainMenus::NewSubmenu() {
  m_submenus.push_back(std::make_unique<CRV_Menu>(nullptr, 0));
  return *m_submenus.back();
}

// Loads with the flags the menu already has, and applies the skin only after a successful load.
// The burner, backup copy and scan sub-menus call LoadFromResource directly and so do not get the
// skin here.
bool CMainMenus::Load(CRV_Menu& menu, UINT resourceId) {
  if (!menu.LoadFromResource(resourceId, menu.GetFlags(), nullptr)) return false;
  ApplySkinToMenu("MAINMENU", menu);
  return true;
}

// The answer is that of fill, not of the load. The placeholder is removed whether or not fill
// added something, so a caller that counts items afterwards does not count it.
bool CMainMenus::LoadFilled(CRV_Menu& menu, UINT resourceId, UINT placeholder,
                            const std::function<bool(CRV_Menu&)>& fill) {
  // Without the resource the sub-menu is the filled items alone.
  Load(menu, resourceId);
  const bool filled = fill(menu);
  const int position = PositionOf(menu.m_hMenu, placeholder);
  if (position >= 0) menu.RemoveMenu(static_cast<UINT>(position), MF_BYPOSITION);
  return filled;
}

void CMainMenus::ApplyCommandStates(CMenu& menu) const { ApplyCommandStates(menu.m_hMenu); }

// Walks the menu and its sub-menus to any depth. It only adds grey and check marks and takes none
// away, so an item a builder has greyed stays grey whether that happened before or after this
// call.
void CMainMenus::ApplyCommandStates(HMENU handle) const {
  const int count = ::GetMenuItemCount(handle);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = ::GetSubMenu(handle, i)) {
      ApplyCommandStates(sub);
      continue;
    }
    const UINT id = ::GetMenuItemID(handle, i);
    // Separators have id 0, and -1 is the answer for an item without a command id. Neither has a
    // state in the table.
    if (!id || id == static_cast<UINT>(-1)) continue;
    const bool built = m_commands && m_commands->Handles(id);
    // An id without a handler is greyed, and so is one whose enable function says no. For example,
    // an id that was only given a check function is greyed and, not being built, gets no check
    // mark.
    if (!built || !m_commands->IsEnabled(id)) ::EnableMenuItem(handle, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
    if (built && m_commands->IsChecked(id)) ::CheckMenuItem(handle, static_cast<UINT>(i), MF_BYPOSITION | MF_CHECKED);
  }
}

// Must come last. Removals can leave separators side by side, and the methods that format an
// item's text read and replace the whole text, so the keys may be appended only when the texts are
// final.
void CMainMenus::Finish(CRV_Menu& menu) {
  menu.RemoveRedundantSeparators();
  // "%s\t<keys>": the keys the shortcut file binds to each item's command.
  if (m_keys) m_keys->AppendShortcutsToMenu(menu);
}

// Puts the popup in front of the placeholder and then removes the placeholder one place further
// down: with the item at 4, the popup goes in at 4 and the item, now at 5, is removed. The new
// title carries no grey flag, so a placeholder greyed for want of a handler still opens its
// sub-menu. Answers false, with the menu unchanged, when the placeholder is not at the top level.
bool CMainMenus::ReplaceWithPopup(CRV_Menu& menu, UINT placeholder, CMenu& popup, const char* text) {
  const int position = PositionOf(menu.m_hMenu, placeholder);
  if (position < 0) return false;
  CString title = text ? CString(text) : CString();
  // A null text means the popup takes over the placeholder's own title, read here before the item
  // goes.
  if (!text) menu.GetMenuString(static_cast<UINT>(position), title, MF_BYPOSITION);
  // By position: a placeholder's id may stand again inside its sub-menu.
  menu.InsertMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup.m_hMenu),
                  title.GetString());
  menu.RemoveMenu(static_cast<UINT>(position + 1), MF_BYPOSITION);
  return true;
}

// The item's current text serves as the format, so this works once per load: afterwards the place
// for the name is gone. An item that is missing or has no text is left alone.
void CMainMenus::FormatItemWithProductName(UINT id, CRV_Menu& menu) {
  CString format;
  if (menu.GetMenuString(id, format, MF_BYCOMMAND) <= 0) return;
  CKestruneApp* app = MainMenusApp();
  CString text;
  text.Format(format.GetString(), (app ? app->GetProductName() : CString("Lumira")).GetString());
  menu.SetItemText(id, MF_BYCOMMAND, 1, text.GetString());
}

// The album word may open the text, so the first letter is made upper case: a format "%s settings"
// with the word "photo album" gives "Photo album settings". A text that begins with "&" or another
// non-letter stays as it is. The casts to unsigned char are needed because isalpha and toupper do
// not accept negative values.
void CMainMenus::FormatItemWithAlbumWord(UINT id, CRV_Menu& menu) {
  CString format;
  if (menu.GetMenuString(id, format, MF_BYCOMMAND) <= 0) return;
  CString text;
  text.Format(format.GetString(), ProgramText(kAlbumWordText, "Photo album").GetString());
  if (!text.IsEmpty() && std::isalpha(static_cast<unsigned char>(text[0])))
    text.SetAt(0, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
  menu.SetItemText(id, MF_BYCOMMAND, 1, text.GetString());
}

// Like the other two, uses the item's text as a format, here for the album's name. Without an
// album summary the item is greyed and its text is not filled in. An album with no files swaps the
// format, so that one named "Summer" reads: The album "Summer" is empty.
void CMainMenus::FormatItemWithPlaylistName(UINT id, CRV_Menu& menu) {
  CString format;
  if (menu.GetMenuString(id, format, MF_BYCOMMAND) <= 0) return;
  IAlbumOperations* albums = GetAlbumOperations();
  int count = 0;
  INT64 bytes = 0, lengthMs = 0;
  CString name;
  if (!albums || !albums->GetAlbumSummary(count, bytes, lengthMs, name)) {
    menu.EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    return;
  }
  if (count == 0) format = ProgramText(kEmptyAlbumText, "The album \"%s\" is empty.");
  CString text;
  text.Format(format.GetString(), name.GetString());
  menu.SetItemText(id, MF_BYCOMMAND, 1, text.GetString());
}

// Two ids can lead to one builder: 6426 and 2701 both fill the File menu. An unknown id answers
// false and leaves the menu untouched. True means that a builder ran, not that its resource was
// found, since the builders return nothing.
bool CMainMenus::BuildMenuOf(UINT id, CRV_Menu& menu) {
  // The bar's buttons, then the window's menu-button commands.
  static constexpr struct {
    UINT id;
    void (CMainMenus::*build)(CRV_Menu&);
  } kBuilders[] = {
      {6426, &CMainMenus::BuildFileMenu},     {5323, &CMainMenus::BuildDatabaseMenu},
      {5324, &CMainMenus::BuildSecurityMenu}, {5327, &CMainMenus::BuildWindowMenu},
      {5325, &CMainMenus::BuildServiceMenu},  {5334, &CMainMenus::BuildHelpMenu},
      {2701, &CMainMenus::BuildFileMenu},     {2714, &CMainMenus::BuildWindowMenu},
      {2715, &CMainMenus::BuildDatabaseMenu}, {2762, &CMainMenus::BuildServiceMenu},
      {2824, &CMainMenus::BuildHelpMenu},     {2850, &CMainMenus::BuildSecurityMenu},
      {4000, &CMainMenus::BuildAlbumMenu},
  };
  for (const auto& builder : kBuilders) {
    if (builder.id != id) continue;
    (this->*builder.build)(menu);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- File

void CMainMenus::BuildFileMenu(CRV_Menu& menu) {
  // Frees the sub-menus of the last menu built, whichever it was, so that menu must be closed by
  // now. The other builders for whole menus begin in the same way.
  m_submenus.clear();
  if (!Load(menu, kFileMenu)) return;
  for (UINT id : kFileRemovals) RemoveTopLevel(menu, id);
  if (CKestruneApp* app = MainMenusApp(); !app || !IsSettingOn(*app, "Install", "PrintStudio"))
    RemoveTopLevel(menu, kCompanionPrintItem);
  // Runs before the sub-menus go in. The burner, backup and scan menus therefore apply the states
  // themselves, while the skin entries are not checked against the command table at all.
  ApplyCommandStates(menu);
  // Saving needs the album being put together.
  if (!CTessoMain::HasInstance() || !CTessoMain::GetInstance()->GetSetupPlaylist(CTessoMain::kAlbumList))
    for (UINT id : kAlbumSaveItems) menu.EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
  // This check mark comes from the application mode and not from a check function in the command
  // table.
  if (CAppModeMgr::HasInstance() && CAppModeMgr::GetInstance()->GetMode() != eAppModeEasy)
    menu.CheckMenuItem(kAdvancedModeItem, MF_BYCOMMAND | MF_CHECKED);
  InsertBurnerMenu(menu);
  InsertSkinMenu(menu);
  InsertBackupMenu(menu);
  InsertScanMenu(menu);
  // InsertScanMenu leaves the placeholder in place when its resource does not load, and this takes
  // it out. After a successful swap there is nothing left to find.
  RemoveTopLevel(menu, kScanPlaceholder);
  Finish(menu);
}

void CMainMenus::InsertBurnerMenu(CRV_Menu& menu) {
  CRV_Menu& burner = NewSubmenu();
  if (burner.LoadFromResource(kBurnerMenu, 0, nullptr)) {
    ApplyCommandStates(burner);
    if (m_keys) m_keys->AppendShortcutsToMenu(burner);
    if (ReplaceWithPopup(menu, kBurnerPlaceholder, burner, nullptr)) return;
  }
  // Reached when the sub-menu could not be loaded or put in place. An item that should open a
  // sub-menu must not stay as a plain command.
  RemoveTopLevel(menu, kBurnerPlaceholder);
}

void CMainMenus::InsertSkinMenu(CRV_Menu& menu) {
  CKestruneApp* app = MainMenusApp();
  CRV_Menu& skins = NewSubmenu();
  // The program mode that keeps its skin offers no other; a single skin
  // leaves nothing to choose.
  IMainWindowHost* host = GetMainWindowHost();
  // The order of the tests matters: the skins are listed only when the mode allows a choice, and
  // the count is taken after LoadFilled has removed the placeholder. One remaining item fails the
  // test and the whole entry goes; with two, the separator and the folder item below make four.
  if (app && skins.m_hMenu && !(host && host->GetCurrentMode() == kFixedSkinMode) && LoadFilled(skins, kSkinMenu, kChangeSkinItem, [app](CRV_Menu& m) {
        app->BuildSkinMenu(m);
        return true;
      }) && skins.GetMenuItemCount() > 1) {
    // Any other skin, by its "surface.ini".
    skins.AppendMenu(MF_SEPARATOR, 0, "");
    skins.AppendMenu(MF_STRING, kSkinFolderItem, "Skin &folder...");
    if (m_keys) m_keys->AppendShortcutsToMenu(skins);
    if (ReplaceWithPopup(menu, kChangeSkinItem, skins, nullptr)) return;
  }
  RemoveTopLevel(menu, kChangeSkinItem);
}

void CMainMenus::InsertBackupMenu(CRV_Menu& menu) {
  CRV_Menu& backup = NewSubmenu();
  if (PositionOf(menu.m_hMenu, kBackupPlaceholder) < 0) return;
  // Comes before the states are applied, so that an enable function that depends on the active
  // list is asked with the right list active.
  ActivateBrowserList();
  if (backup.LoadFromResource(kBackupMenu, 0, nullptr)) {
    ApplyCommandStates(backup);
    backup.RemoveRedundantSeparators();
    if (m_keys) m_keys->AppendShortcutsToMenu(backup);
    if (ReplaceWithPopup(menu, kBackupPlaceholder, backup, ProgramText(kBackupText, "Backup copy").GetString()))
      return;
  }
  RemoveTopLevel(menu, kBackupPlaceholder);
}

// Leaves the placeholder where it is on failure; BuildFileMenu removes it.
void CMainMenus::InsertScanMenu(CRV_Menu& menu) {
  CRV_Menu& scan = NewSubmenu();
  if (!scan.LoadFromResource(kScanMenu, 0, nullptr)) return;
  ApplyCommandStates(scan);
  IScanCommands* commands = GetScanCommands();
  // Both are needed: the scan service, which names the source, and a handler for the command. If
  // one is missing, the item is greyed with the "no device" text.
  const bool built = commands && m_commands && m_commands->Handles(IScanCommands::kScanCommand);
  CString text;
  if (!built) {
    // Without a scanner the menu says so, greyed.
    text.Format(ProgramText(kScanWithText, "Scan with %s").GetString(),
                ProgramText(kNoDeviceText, "[no device]").GetString());
    SetPlainText(scan, IScanCommands::kScanCommand, MF_GRAYED, text.GetString());
  } else {
    // Until a scanner is known, "Scan" scans with the first one found.
    const std::string source = commands->SourceName();
    if (source.empty()) {
      text = "&Scan";
    } else {
      text.Format(ProgramText(kScanWithText, "Scan with %s").GetString(), source.c_str());
    }
    // Replaces the state along with the text, so flags 0 also lift a grey that ApplyCommandStates
    // has just set on this item.
    SetPlainText(scan, IScanCommands::kScanCommand, 0, text.GetString());
    if (commands->IsAutosave()) scan.CheckMenuItem(IScanCommands::kAutosaveCommand, MF_BYCOMMAND | MF_CHECKED);
  }
  if (m_keys) m_keys->AppendShortcutsToMenu(scan);
  ReplaceWithPopup(menu, kScanPlaceholder, scan, ProgramText(kScanText, "S&can...").GetString());
}

// ---------------------------------------------------------------- Database

void CMainMenus::BuildDatabaseMenu(CRV_Menu& menu) {
  m_submenus.clear();
  if (!Load(menu, kDatabaseMenu)) return;
  for (UINT id : kDatabaseRemovals) RemoveTopLevel(menu, id);
  ApplyCommandStates(menu);
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  // The two exclusions need more than a handler: the first a current item whose folder is in the
  // database, the second an explorer that shows a folder on a drive. Without a main window both
  // are greyed.
  if (!window || !window->ActiveItemFolderInDatabase())
    menu.EnableMenuItem(kExcludeFolderItem, MF_BYCOMMAND | MF_GRAYED);
  if (!window || !window->ExplorerShowsDriveFolder())
    menu.EnableMenuItem(kExcludeShownFolderItem, MF_BYCOMMAND | MF_GRAYED);
  InsertRestoreMenu(menu);
  Finish(menu);
}

// Has three outcomes: without an open database the item is greyed, with backups to restore it
// becomes a sub-menu, and with an open database but no such backup it is removed.
void CMainMenus::InsertRestoreMenu(CRV_Menu& menu) {
  // Without a database the item stays, greyed: it shows where restoring
  // is once there is a database to restore into.
  auto* database = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  if (!database || !database->IsOpen()) {
    menu.EnableMenuItem(kRestoreItem, MF_BYCOMMAND | MF_GRAYED);
    return;
  }
  CRV_Menu& restore = NewSubmenu();
  // Only backups that can be restored make the sub-menu.
  if (restore.m_hMenu && LoadFilled(restore, kRestoreMenu, kRestoreItem, [database](CRV_Menu& m) {
        // The entries' commands count up from 5066. An answer of 0 makes LoadFilled false, which
        // ends the condition before the item is swapped.
        return database->AppendBackupMenu(&m, kFirstRestoreCommand) > 0;
      }) && restore.GetMenuItemCount() > 0 && ReplaceWithPopup(menu, kRestoreItem, restore, nullptr))
    return;
  RemoveTopLevel(menu, kRestoreItem);
}

// ---------------------------------------------------------------- Security

void CMainMenus::BuildSecurityMenu(CRV_Menu& menu) {
  m_submenus.clear();
  // The same resource as the backup sub-menu of the File menu, here as a menu of its own, so the
  // browser list is activated for it too.
  if (!Load(menu, kBackupMenu)) return;
  ActivateBrowserList();
  ApplyCommandStates(menu);
  Finish(menu);
}

// ---------------------------------------------------------------- Window

void CMainMenus::BuildWindowMenu(CRV_Menu& menu) {
  m_submenus.clear();
  if (!Load(menu, kWindowMenu)) return;
  for (UINT id : kWindowRemovals) RemoveTopLevel(menu, id);
  // Folder details belong to the database list, which has no such mode.
  if (!m_commands || !m_commands->Handles(kFolderDetailsItem)) RemoveTopLevel(menu, kFolderDetailsItem);
  ApplyCommandStates(menu);
  // The sub-menus come after the states of the main level, and each one built from here on has
  // ApplyCommandStates run on it separately.
  InsertWindowSubmenus(menu);
  BuildViewMenu(menu);
  Finish(menu);
}

void CMainMenus::BuildViewMenu(CRV_Menu& menu) {
  InsertResourceSubmenu(menu, kViewItem, kViewMenu);
  InsertResourceSubmenu(menu, kCommentaryItem, kCommentaryMenu);
  InsertResourceSubmenu(menu, kInfoIconsItem, kInfoIconsMenu);
  RemoveTopLevel(menu, kSimilarMotifsItem);
}

// A sub-menu that cannot be loaded or has no items takes its placeholder with it, so no title
// opens on nothing.
void CMainMenus::InsertResourceSubmenu(CRV_Menu& menu, UINT placeholder, UINT resourceId) {
  if (PositionOf(menu.m_hMenu, placeholder) < 0) return;
  CRV_Menu& popup = NewSubmenu();
  if (!popup.m_hMenu || !Load(popup, resourceId) || popup.GetMenuItemCount() <= 0) {
    RemoveTopLevel(menu, placeholder);
    return;
  }
  ApplyCommandStates(popup);
  // Runs after the command states, so what it sets on the icon items is not changed by them
  // afterwards.
  if (resourceId == kInfoIconsMenu) CYVFileItem::PrepareAdditionalIconsMenu(&popup);
  ReplaceWithPopup(menu, placeholder, popup, nullptr);
}

void CMainMenus::InsertWindowSubmenus(CRV_Menu& menu) {
  // Generic because the lists are arrays of different lengths, and the reference keeps the length
  // for the loop. Answers null when the menu could not be created; the placeholder then stays a
  // plain item.
  const auto fixed = [&](const auto& items) -> CRV_Menu* {
    CRV_Menu& popup = NewSubmenu();
    if (!popup.m_hMenu) return nullptr;
    for (const FixedItem& item : items) {
      if (!item.command) {
        popup.AppendMenu(MF_SEPARATOR, 0, "");
        continue;
      }
      popup.AppendMenu(MF_STRING, item.command, item.text);
    }
    ApplyCommandStates(popup);
    return &popup;
  };
  if (CRV_Menu* goTo = fixed(kGoToItems)) {
    // The drives as the application lists them, read again when their
    // number changed.
    if (CKestruneApp* app = MainMenusApp()) {
      // Must precede the reads below, which take the entries from the refreshed list. The drives
      // are appended after the states were applied to the fixed items, so the command table does
      // not grey them.
      app->RefreshDriveList();
      for (UINT command = kFirstDriveItem; command <= kLastDriveItem; ++command) {
        const CKestruneApp::DriveListEntry* entry = app->GetDriveListEntry(static_cast<int>(command - kFirstDriveItem));
        // The first missing entry ends the list: with three drives, the commands 3921 to 3923 are
        // used and the read of index 3 stops the loop.
        if (!entry) break;
        goTo->AppendMenu(MF_STRING, command, entry->displayText.c_str());
      }
    }
    if (m_keys) m_keys->AppendShortcutsToMenu(*goTo);
    ReplaceWithPopup(menu, kGoToItem, *goTo, nullptr);
  }
  if (CRV_Menu* sort = fixed(kSortItems)) ReplaceWithPopup(menu, kSortItem, *sort, nullptr);
}

// ---------------------------------------------------------------- Help

void CMainMenus::BuildHelpMenu(CRV_Menu& menu) {
  m_submenus.clear();
  if (!Load(menu, kHelpMenu)) return;
  for (UINT id : kHelpRemovals) RemoveTopLevel(menu, id);
  // Done while the text is still the bare format from the resource, before Finish appends the
  // keys.
  FormatItemWithProductName(kAboutItem, menu);
  CString logo;
  if (!MenuLinks().GetCreationLogoPath(&logo)) RemoveTopLevel(menu, 35276);
  if (CKestruneApp* app = MainMenusApp(); !app || !IsSettingOn(*app, "WEB", "OnlineWorkshops")) RemoveTopLevel(menu, 32655);
  // The download page shows only where the installation names one.
  if (!IsOpenableWebAddress(GetStoredWebLinkUrl("WEB", "DownloadPage").GetString()))
    RemoveTopLevel(menu, kDownloadPageItem);
  ApplyCommandStates(menu);
  InsertTutorialVideos(menu);
  RemoveEmptyScreenTransfer(menu);
  Finish(menu);
}

// Collects the videos whose path is set and then picks one of three forms for the placeholder:
// none removes it, one puts that video's own item in its place, and two or more make a sub-menu.
void CMainMenus::InsertTutorialVideos(CRV_Menu& menu) {
  CKestruneApp* app = MainMenusApp();
  CRV_Menu* videos = nullptr;
  UINT single = 0;
  std::string singleName;
  int count = 0;
  for (int index = 0; app && index < CKestruneApp::kTutorialVideoCount; ++index) {
    char key[32];
    // The settings count from 1 and the commands from 0. A gap does not shift the others: with
    // only VideoPath_1 and VideoPath_3 set, the commands are kFirstTutorialCommand and
    // kFirstTutorialCommand + 2.
    std::snprintf(key, sizeof key, "VideoPath_%d", index + 1);
    if (app->GetInstallSetting("Tutorial", key, "").IsEmpty()) continue;
    char name[129] = "";
    app->GetTutorialVideoName(index, sizeof name, name);
    const UINT command = kFirstTutorialCommand + static_cast<UINT>(index);
    if (!videos) {
      videos = &NewSubmenu();
      if (!videos->m_hMenu) return;
    }
    videos->AppendMenu(MF_STRING, command, name);
    // The first video is remembered because it becomes a plain item if no second one follows. The
    // sub-menu already made for it then goes unused until the next build clears it.
    if (++count == 1) {
      single = command;
      singleName = name;
    }
  }
  const int position = PositionOf(menu.m_hMenu, kTutorialItem);
  if (position < 0) return;
  if (count == 0) {
    menu.RemoveMenu(static_cast<UINT>(position), MF_BYPOSITION);
  } else if (count == 1) {
    // The one video's own item, which plays it.
    static_cast<CMenu&>(menu).InsertMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, single,
                                         singleName.c_str());
    menu.RemoveMenu(static_cast<UINT>(position + 1), MF_BYPOSITION);
  } else {
    ReplaceWithPopup(menu, kTutorialItem, *videos, nullptr);
  }
}

void CMainMenus::RemoveEmptyScreenTransfer(CRV_Menu& menu) {
  // Neither side of the screen transfer exists here.
  for (int i = static_cast<int>(menu.GetMenuItemCount()) - 1; i >= 0; --i) {
    // The loop runs from the last item to the first, so removing item i does not move the ones
    // still to be visited.
    HMENU sub = ::GetSubMenu(menu.m_hMenu, i);
    if (!sub) continue;
    // A state of -1 means the item does not exist. Sub-menus with neither transfer item are passed
    // over, so one that is empty for another reason is not removed here.
    if (::GetMenuState(sub, kScreenHostItem, MF_BYCOMMAND) == static_cast<UINT>(-1) &&
        ::GetMenuState(sub, kScreenGuestItem, MF_BYCOMMAND) == static_cast<UINT>(-1))
      continue;
    ::RemoveMenu(sub, kScreenHostItem, MF_BYCOMMAND);
    ::RemoveMenu(sub, kScreenGuestItem, MF_BYCOMMAND);
    // A sub-menu that holds other items keeps its place and loses just the two.
    if (::GetMenuItemCount(sub) <= 0) menu.RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
  }
}

// ---------------------------------------------------------------- Service

void CMainMenus::BuildServiceMenu(CRV_Menu& menu) {
  m_submenus.clear();
  if (!Load(menu, kServiceMenu)) return;
  // Must run before the removals, which take out the album order item whose place and text this
  // one borrows.
  InsertBookSoftwareItem(menu);
  for (UINT id : kServiceRemovals) RemoveTopLevel(menu, id);
  // The overview is the album manager, which only a running service has.
  if (!InsertAlbumService(menu, kAlbumServiceItem)) RemoveTopLevel(menu, kOverviewItem);
  RemoveTopLevel(menu, kAlbumServiceItem);
  // The links, like the album service sub-menu above, go in before ApplyCommandStates, which
  // therefore covers them as well.
  MenuLinks().AddServiceMenuLinks(menu);
  if (CKestruneDlg::CommunityHomeAddress(LANG_ENGLISH).empty())
    ::RemoveMenu(menu.m_hMenu, kCommunityHomeItem, MF_BYCOMMAND);
  ApplyCommandStates(menu);
  // While no album service runs there is nobody to ask: the two would do
  // nothing.
  IOnlineCommands* online = GetOnlineCommands();
  if (!online || !online->GetAlbumService().offered)
    for (UINT id : kCommunityRequestItems) menu.EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
  CheckChosenOffer(menu);
  RemoveEmptyScreenTransfer(menu);
  Finish(menu);
}

void CMainMenus::InsertBookSoftwareItem(CRV_Menu& menu) {
  // Only a page the window can open ("0" switches the item off).
  if (!IsOpenableWebAddress(GetWebLinkUrl("WEB", "BindoraSoftwareLink", "", kWebLinkInstallation).GetString()))
    return;
  const int position = PositionOf(menu.m_hMenu, kOrderAlbumItem);
  if (position < 0) return;
  // The download takes the album order's place and text: ordering starts
  // with the software.
  CString text;
  menu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
  // The new item pushes the album order one place down; with the order at 3, the software is at 3
  // and the order at 4 until kServiceRemovals takes it out.
  static_cast<CMenu&>(menu).InsertMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, kBookSoftwareItem,
                                       text.GetString());
}

// The placeholder goes whether or not a service answered, so the Album menu shows either the
// service's sub-menu or nothing.
void CMainMenus::BuildOnlineItems(CRV_Menu& menu) {
  if (PositionOf(menu.m_hMenu, kInitOnlineItem) < 0) return;
  InsertAlbumService(menu, kInitOnlineItem);
  RemoveTopLevel(menu, kInitOnlineItem);
}

bool CMainMenus::InsertAlbumService(CRV_Menu& menu, UINT placeholder) {
  // Reset first, so that after an early return CheckChosenOffer finds no offers from an earlier
  // build and marks nothing.
  m_albumService = {};
  if (!GetOnlineCommands() || PositionOf(menu.m_hMenu, placeholder) < 0) return false;
  CRV_Menu& popup = NewSubmenu();
  // The album's own send is the album menu's: the service menu leaves it
  // out.
  if (!popup.m_hMenu || !FillAlbumService(popup, false)) return false;
  // A service without a name gets the general title.
  const CString title = m_albumService.name.empty() ? ProgramText(kAlbumServiceText, "Online Album")
                                                     : CString(m_albumService.name.c_str());
  return ReplaceWithPopup(menu, placeholder, popup, title.GetString());
}

// Fills the sub-menu but does not apply command states: the builders do that on the finished menu,
// and CheckChosenOffer needs the m_albumService stored here. Answers false when there is no online
// service, it offers no album service, or the resource does not load.
bool CMainMenus::FillAlbumService(CRV_Menu& popup, bool withAlbumSend) {
  m_albumService = {};
  IOnlineCommands* online = GetOnlineCommands();
  if (!online) return false;
  m_albumService = online->GetAlbumService();
  if (!m_albumService.offered || !Load(popup, kAlbumServiceMenu)) return false;
  if (!withAlbumSend) RemoveTopLevel(popup, kSendAlbumItem);
  if (!m_albumService.signedIn)
    for (UINT id : kSignedInItems) RemoveTopLevel(popup, id);
  // The offers, when the service makes more than one, in place of their
  // placeholder.
  int position = PositionOf(popup.m_hMenu, kOffersPlaceholder);
  // A single offer leaves nothing to choose and counts as none: one offer gives 0 entries, three
  // give 3. The loop below also stops at kOfferCount, the number of commands set aside for offers,
  // and moves the position on with each entry, so they keep the service's order.
  const size_t offers = m_albumService.offers.size() > 1 ? m_albumService.offers.size() : 0;
  for (size_t i = 0; position >= 0 && i < offers && i < kOfferCount; ++i)
    static_cast<CMenu&>(popup).InsertMenu(static_cast<UINT>(position++), MF_BYPOSITION | MF_STRING,
                                          kFirstOfferCommand + static_cast<UINT>(i), m_albumService.offers[i].c_str());
  RemoveTopLevel(popup, kOffersPlaceholder);
  popup.RemoveRedundantSeparators();
  if (m_keys) m_keys->AppendShortcutsToMenu(popup);
  return true;
}

void CMainMenus::InsertPrintService(CRV_Menu& menu) {
  IOnlineCommands* online = GetOnlineCommands();
  if (!online || PositionOf(menu.m_hMenu, CMenuLinks::kPrintServiceMenuCommand) < 0) return;
  // Lives only for this call, so BuildPrintServiceMenu must be done with it when it returns.
  MainMenusPrintProviders providers(online->GetPrintProviders());
  CRV_Menu& popup = NewSubmenu();
  if (!popup.m_hMenu || !Load(popup, kPrintServiceMenu)) return;
  if (!MenuLinks().BuildPrintServiceMenu(providers, menu, popup)) return;
  // The lookup skips items that open a sub-menu, so this removes just a plain item with that
  // command.
  RemoveTopLevel(menu, CMenuLinks::kPrintServiceMenuCommand);
  popup.RemoveRedundantSeparators();
  if (m_keys) m_keys->AppendShortcutsToMenu(popup);
  // Tells the online service which provider the menu has selected, so that both agree before the
  // user picks anything.
  online->ChoosePrintProvider(MenuLinks().GetPrintServiceId(MenuLinks().GetSelectedPrintService()));
}

// The album service as a menu of its own, with the album's send kept in. On false the caller has
// no menu to show.
bool CMainMenus::BuildAlbumServiceMenu(CRV_Menu& menu) {
  m_submenus.clear();
  if (!FillAlbumService(menu, true)) return false;
  ApplyCommandStates(menu);
  CheckChosenOffer(menu);
  Finish(menu);
  return true;
}

void CMainMenus::CheckChosenOffer(CRV_Menu& menu) const {
  const int chosen = m_albumService.chosen;
  const size_t count = std::min(m_albumService.offers.size(), static_cast<size_t>(kOfferCount));
  // Fewer than two offers were not listed, so there is nothing to mark. A choice below 0 or beyond
  // the listed entries leaves all of them unmarked.
  if (count < 2 || chosen < 0 || static_cast<size_t>(chosen) >= count) return;
  // In the service's own menu the offers stand at the top level; in the Service and Album menus
  // they are one level down, which the loop below searches. With three offers and choice 1, the
  // group runs from kFirstOfferCommand to + 2 and the mark is on + 1.
  if (PositionOf(menu.m_hMenu, kFirstOfferCommand) >= 0) {
    ::CheckMenuRadioItem(menu.m_hMenu, kFirstOfferCommand, kFirstOfferCommand + static_cast<UINT>(count) - 1,
                         kFirstOfferCommand + static_cast<UINT>(chosen), MF_BYCOMMAND);
    return;
  }
  for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
    if (HMENU sub = ::GetSubMenu(menu.m_hMenu, i);
        sub && ::GetMenuState(sub, kFirstOfferCommand, MF_BYCOMMAND) != static_cast<UINT>(-1))
      ::CheckMenuRadioItem(sub, kFirstOfferCommand, kFirstOfferCommand + static_cast<UINT>(count) - 1,
                           kFirstOfferCommand + static_cast<UINT>(chosen), MF_BYCOMMAND);
}

// ---------------------------------------------------------------- Album

void CMainMenus::BuildAlbumMenu(CRV_Menu& menu) {
  m_submenus.clear();
  if (!Load(menu, kAlbumMenu)) return;
  // Comes first, while the texts are still formats without appended keys.
  for (UINT id : kAlbumWordItems) FormatItemWithAlbumWord(id, menu);
  BuildOnlineItems(menu);
  InsertPrintService(menu);
  for (UINT id : kAlbumRemovals) RemoveTopLevel(menu, id);
  // Follows the two insertions, so the walk also greys and checks the items inside the album
  // service and print sub-menus.
  ApplyCommandStates(menu);
  CheckChosenOffer(menu);
  Finish(menu);
}

// ---------------------------------------------------------------- Export

void CMainMenus::BuildExportMenu(CRV_Menu& menu, int activeList) {
  m_submenus.clear();
  if (!Load(menu, kExportMenu)) return;
  // With no list active, the two exports that depend on a list are removed instead of greyed, and
  // the album export remains.
  if (activeList == 0) {
    RemoveTopLevel(menu, kExportSelectedItem);
    RemoveTopLevel(menu, kExportAllItem);
  } else {
    // The explorer, the album, the database and the camera lists export
    // their selection and all of their files, the database tree only its
    // selection; the whole album goes through its chooser, the third item.
    const bool filesList = activeList == kExportMenuExplorer || activeList == kExportMenuAlbum ||
                           activeList == kExportMenuDatabase || activeList == kExportMenuCamera;
    // The explorer, database and camera lists keep both items. The album list and the database
    // tree keep the selection and lose "all", and an unknown list loses both.
    if (!filesList && activeList != kExportMenuDatabaseTree)
      menu.EnableMenuItem(kExportSelectedItem, MF_BYCOMMAND | MF_GRAYED);
    if (!filesList || activeList == kExportMenuAlbum) menu.EnableMenuItem(kExportAllItem, MF_BYCOMMAND | MF_GRAYED);
  }
  ApplyCommandStates(menu);
  // Works on the text without keys, so it must stay ahead of Finish. It greys the item itself when
  // there is no album summary.
  FormatItemWithPlaylistName(kExportAlbumItem, menu);
  Finish(menu);
}

// ---------------------------------------------------------------- Crossfade

void CMainMenus::BuildCrossfadeMenu(CRV_Menu& menu, UINT checkedItem) {
  m_submenus.clear();
  if (!Load(menu, kCrossfadeMenu)) return;
  // The window answers these items itself, so no command state greys them.
  if (checkedItem) menu.CheckMenuItem(checkedItem, MF_BYCOMMAND | MF_CHECKED);
  Finish(menu);
}

void CMainMenus::BuildCrossfaderMenu(CRV_Menu& menu) {
  m_submenus.clear();
  if (!Load(menu, kCrossfaderMenu)) return;
  // Of the crossfader's options this menu offers the Auto DJ mode alone.
  RemoveTopLevel(menu, kCrossfadeVideoItem);
  ApplyCommandStates(menu);
  Finish(menu);
}
