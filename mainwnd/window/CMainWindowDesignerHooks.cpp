#include "mainwnd/window/CMainWindowDesignerHooks.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/menus/CTessoMainMenu.h"
#include "browser/items/CYVFileItem.h"
#include "foundation/config/IApplicationObject.h"
#include "platform/mfc/CMenu.h"
#include "mainwnd/keys/CKeyboardHandlerBase.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/skin/MenuSkin.h"
#include "mainwnd/skin/SurfaceIni.h"
#include "mainwnd/window/CMainCommandMap.h"
#include "mainwnd/window/IBurnCommands.h"
#include "mainwnd/window/IScanCommands.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/scan/CDBScanActivityCtrl.h"
#include "platform/mfc/CWnd.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

// The item that holds the scanning sub-menu.
constexpr UINT kScanItem = IScanCommands::kScanCommand;

// The items of the bar's popups, by button; an empty text is a separator.
struct MenuItem {
  UINT button;
  UINT command;
  const char* text;
};
constexpr MenuItem kMenuItems[] = {
    {6426, 4106, "&New photo album..."},
    {6426, 34213, "&Load photo album..."},
    {6426, 34214, "&Save photo album"},
    {6426, 34234, "Save photo album &as..."},
    {6426, 32685, "Save entire photo album by..."},
    {6426, 0, ""},
    {6426, 34240, "Import from &camera or card..."},
    {6426, kScanItem, "S&can..."},
    {6426, 0, ""},
    {6426, 32800, "&Import playlist..."},
    {6426, 32801, "Ex&port playlist..."},
    {6426, 35250, "Send to &mobile device..."},
    {6426, 32806, "Slideshow as p&rogram..."},
    {6426, 32807, "Slideshow as scree&nsaver..."},
    {6426, 0, ""},
    {6426, 35184, "&Options..."},
    {6426, 35299, "Change &skin"},
    {6426, 0, ""},
    {6426, 1485, "E&xit"},
    {6427, 57635, "Cu&t"},
    {6427, 57634, "&Copy"},
    {6427, 57637, "&Paste"},
    {6427, 57632, "&Delete\tDel"},
    {6427, 35022, "&Rename"},
    {6427, 32579, "&Multiple rename..."},
    {6427, 35134, "Add audio &commentary..."},
    {6427, 35039, "&New folder"},
    {6427, 0, ""},
    {6427, 57642, "Select &all"},
    {6427, 35005, "Select (c&heck)"},
    {5323, 34068, "S&earch..."},
    {5323, 34070, "&Search for media files"},
    {5323, 34121, "S&tatistics"},
    {5323, 34090, "&Optimize database..."},
    {5323, 34231, "&Print export..."},
    {5323, 0, ""},
    {5323, 34117, "Sa&ve database..."},
    {5323, 34123, "&Load backup..."},
    {5323, 35135, "&Restore"},
    {5323, 35293, "&Delete entire database..."},
    {5323, 0, ""},
    {5323, 34075, "&Add to database"},
    {5323, 34091, "Add &CD content to database"},
    {5323, 32635, "E&xclude folder from database"},
    {5323, 35227, "&Monitor folder..."},
    {5323, 0, ""},
    {5323, 34089, "Open a&ll"},
    {5323, 34088, "Close all"},
    {5323, 0, ""},
    {5323, 34072, "P&roperties"},
    {5323, 35155, "Show &backups from import"},
    {5327, 32734, "Show &hidden files"},
    {5327, 35016, "Hide &commentary files"},
    {5327, 35017, "Play audio co&mments"},
    {5327, 32636, "&Background color..."},
    {5327, 32651, "Show &evaluation dialog"},
    {5327, 0, ""},
    {5327, 3920, "&Go to"},
    {5327, 32725, "Additional &information"},
    {5327, 34277, "&Sort by"},
    {5327, 34253, "Vie&w"},
    {5327, 0, ""},
    {5327, 5713, "&Up one level"},
    {5327, 0, ""},
    {5327, 34222, "&Volume / Equalizer"},
    {5327, 0, ""},
    {5327, 34226, "&Link windows"},
    {5327, 34228, "Always on &top"},
    {5327, 34235, "&Name from file information"},
    {5334, 57670, "&Help topics\tF1"},
    {5334, 35047, "&Tutorial videos"},
    {5334, 57664, "&About %s..."},
    {5334, 32678, "R&eset program settings to default..."},
    {5334, 0, ""},
    {5334, 34245, "&Update online..."},
    {5334, 0, ""},
    {5334, 34239, "&System monitor"},
    {5334, 34246, "&Runtime parameters..."},
    {5334, 0, ""},
    {5334, kRecorderInfoCommand, "CD-R drive &info..."},
    {5334, kDiscInfoCommand, "&Disc info..."},
};

// The item that holds the installed skins' sub-menu, and the skin folder
// choice at its end.
constexpr UINT kChangeSkinItem = 35299;
constexpr UINT kSkinFolderItem = 32885;
constexpr UINT kScanWithText = 62245, kNoDeviceText = 62246;
// The item whose place the tutorial videos take.
constexpr UINT kTutorialItem = 35047;
// The item that holds the library folders, the documents, the discs and
// the drive list.
constexpr UINT kGoToItem = 3920;
struct GoToItem {
  UINT command;
  const char* text;
};
constexpr GoToItem kGoToItems[] = {
    {2724, "My &music"}, {2809, "My &photos"}, {2710, "My &videos"}, {3920, "My &documents"}, {0, ""},
    {2723, "&CD/DVD drives"}, {0, ""},
};
// The item that holds the additional-information icons of the file rows.
constexpr UINT kInfoIconsItem = 32725;
constexpr GoToItem kInfoIconsItems[] = {
    {32725, "&All"},        {32733, "&None"},        {0, ""},
    {32726, "&Rating"},     {32731, "E&xternal storage medium"}, {32732, "RA&W photo"},
    {32730, "&Effects"},    {32727, "&Web radio recording"},     {32729, "Audio &comments"},
    {32728, "Ca&tegories"},
};
// The item that holds the sort orders of the active list.
constexpr UINT kSortItem = 34277;
constexpr GoToItem kSortItems[] = {
    {34277, "&Name"}, {34278, "&Type"},      {34279, "&Modification date"}, {35249, "&Creation date"},
    {34280, "&Size"}, {35056, "&Path"},      {32647, "My &rating"},         {35237, "Man&ually"},
    {0, ""},          {35240, "&Group"},
};
// The item that holds the catalogue's automatic backups to restore.
constexpr UINT kRestoreItem = 35135, kFirstRestoreCommand = 5066;
constexpr UINT kAboutItem = 57664;
// The item that holds the play modes of the audio comments.
constexpr UINT kCommentaryItem = 35017;
constexpr GoToItem kCommentaryItems[] = {
    {35013, "&Do not play"}, {35014, "&Only in the playlist"}, {35015, "&Always play"},
};
// The item that holds the explorer's picture views.
constexpr UINT kViewItem = 34253;
constexpr GoToItem kViewItems[] = {{34253, "&Thumbnails"}, {35241, "Thumbnails &without text"}, {35234, "&Movie strip"}};
// The drive list's entries, one command each.
constexpr UINT kFirstDriveItem = 3921, kLastDriveItem = 3949;

// A sub-menu of fixed items, greyed where no handler is built.
template <size_t N>
bool MakeCommandPopup(std::unique_ptr<CMenu>& popup, const GoToItem (&items)[N], const CMainCommandMap* commands) {
  popup = std::make_unique<CMenu>();
  if (!popup->CreatePopupMenu()) {
    popup.reset();
    return false;
  }
  for (const GoToItem& item : items) {
    if (!item.command) {
      popup->AppendMenu(MF_SEPARATOR);
      continue;
    }
    const bool built = commands && commands->Handles(item.command);
    const bool checked = built && commands->IsChecked(item.command);
    popup->AppendMenu(MF_STRING | (built ? 0u : static_cast<UINT>(MF_GRAYED)) | (checked ? MF_CHECKED : 0u),
                      item.command, item.text);
  }
  return true;
}

void MoveTo(CWnd& window, const RECT& rect) {
  window.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

}  // namespace

CMainWindowDesignerHooks::CMainWindowDesignerHooks(CWnd& window, const CMainCommandMap* commands,
                                                   CKeyboardHandlerBase* keys)
    : m_window(window), m_commands(commands), m_keys(keys) {}

CMainWindowDesignerHooks::~CMainWindowDesignerHooks() {
  DropMainMenu();
  DropScanIndicator();
}

void CMainWindowDesignerHooks::OnCreateUnknownObject(const CRV_Sender&, std::string name, const RECT&, bool,
                                                     CWnd** control) {
  if (!control || name != kMainMenuName) return;
  DropMainMenu();
  m_mainMenu = std::make_unique<CTessoMainMenu>();
  *control = m_mainMenu.get();
}

void CMainWindowDesignerHooks::OnCreateUnknownWindow(const CRV_Sender&, const std::string& name, const std::string&,
                                                     const RECT& position, bool, CWnd** window, int* id,
                                                     CRVControlTemplateCacheEntry*) {
  if (name == kMainMenuName) {
    if (!m_mainMenu || !m_mainMenu->CreateBar(&m_window)) return;
    MoveTo(*m_mainMenu, position);
    m_mainMenu->CListenerAccu<IRV_MainMenu>::AddListener(this);
    if (window) *window = m_mainMenu.get();
    if (id) *id = static_cast<int>(CTessoMainMenu::kTemplateId);
    return;
  }
  if (name == CDBScanActivityCtrl::kSkinName) {
    DropScanIndicator();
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

void CMainWindowDesignerHooks::OnFillMenu(CRV_MainMenu*, UINT buttonId, CRV_Menu* menu, CRV_Menu*) {
  if (!menu) return;
  ApplySkinToMenu("MAINMENU", *menu);
  for (const MenuItem& item : kMenuItems) {
    if (item.button != buttonId) continue;
    // The items that hold sub-menus made for each opening.
    switch (item.command) {
      case kChangeSkinItem:
        AppendSkinMenu(*menu, item.text);
        continue;
      case kScanItem:
        AppendScanMenu(*menu, item.text);
        continue;
      case kTutorialItem:
        AppendTutorialVideos(*menu, item.text);
        continue;
      case kGoToItem:
        AppendGoToMenu(*menu, item.text);
        continue;
      case kInfoIconsItem:
        AppendInfoIconsMenu(*menu, item.text);
        continue;
      case kRestoreItem:
        AppendRestoreMenu(*menu, item.text);
        continue;
      case kCommentaryItem:
        if (MakeCommandPopup(m_commentaryMenu, kCommentaryItems, m_commands))
          menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_commentaryMenu->m_hMenu), item.text);
        continue;
      case kViewItem:
        if (MakeCommandPopup(m_viewMenu, kViewItems, m_commands))
          menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_viewMenu->m_hMenu), item.text);
        continue;
      case kSortItem:
        if (MakeCommandPopup(m_sortMenu, kSortItems, m_commands))
          menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_sortMenu->m_hMenu), item.text);
        continue;
      default:
        break;
    }
    if (!item.command) {
      menu->AppendMenu(MF_SEPARATOR, 0, "");
      continue;
    }
    const bool built = m_commands && m_commands->Handles(item.command);
    const bool checked = built && m_commands->IsChecked(item.command);
    CString text = item.text;
    if (item.command == kAboutItem) text.Format(item.text, ProductName().GetString());
    menu->AppendMenu(MF_STRING | (built ? 0u : static_cast<UINT>(MF_GRAYED)) | (checked ? MF_CHECKED : 0u),
                     item.command, text.GetString());
  }
  // "%s\t<keys>": the keys the shortcut file binds to each item's command.
  if (m_keys) m_keys->AppendShortcutsToMenu(*menu);
}

void CMainWindowDesignerHooks::AppendSkinMenu(CMenu& menu, const char* text) {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  m_skinMenu = std::make_unique<CMenu>();
  // A single skin leaves nothing to choose.
  if (!app || !m_skinMenu->CreatePopupMenu() || !app->BuildSkinMenu(*m_skinMenu)) {
    m_skinMenu.reset();
    return;
  }
  // Any other skin, by its "surface.ini".
  m_skinMenu->AppendMenu(MF_SEPARATOR);
  m_skinMenu->AppendMenu(MF_STRING, kSkinFolderItem, "Skin &folder...");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_skinMenu->m_hMenu), text);
}

void CMainWindowDesignerHooks::AppendScanMenu(CMenu& menu, const char* text) {
  m_scanMenu.reset();
  IScanCommands* scan = GetScanCommands();
  const bool built = scan && m_commands && m_commands->Handles(IScanCommands::kScanCommand);
  m_scanMenu = std::make_unique<CMenu>();
  if (!m_scanMenu->CreatePopupMenu()) {
    m_scanMenu.reset();
    return;
  }
  // Without a scanner the menu says so, greyed.
  if (!built) {
    CString none;
    none.Format(ProgramText(kScanWithText, "Scan with %s").GetString(),
                ProgramText(kNoDeviceText, "[no device]").GetString());
    m_scanMenu->AppendMenu(MF_STRING | MF_GRAYED, IScanCommands::kScanCommand, none.GetString());
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_scanMenu->m_hMenu), text);
    return;
  }
  const std::string source = scan->SourceName();
  const std::string scanText = source.empty() ? std::string("&Scan") : "&Scan with " + source;
  // Until a scanner is known, "Scan" scans with the first one found.
  m_scanMenu->AppendMenu(MF_STRING, IScanCommands::kScanCommand, scanText.c_str());
  m_scanMenu->AppendMenu(MF_STRING, IScanCommands::kSelectSourceCommand, "Select s&ource...");
  m_scanMenu->AppendMenu(MF_STRING | (scan->IsAutosave() ? static_cast<UINT>(MF_CHECKED) : 0u),
                         IScanCommands::kAutosaveCommand, "&Autosave");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_scanMenu->m_hMenu), text);
}

void CMainWindowDesignerHooks::AppendInfoIconsMenu(CMenu& menu, const char* text) {
  if (!MakeCommandPopup(m_infoIconsMenu, kInfoIconsItems, m_commands)) return;
  CYVFileItem::PrepareAdditionalIconsMenu(m_infoIconsMenu.get());
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_infoIconsMenu->m_hMenu), text);
}

void CMainWindowDesignerHooks::AppendRestoreMenu(CMenu& menu, const char* text) {
  m_restoreMenu = std::make_unique<CMenu>();
  // Only backups that can be restored make the sub-menu.
  if (!m_restoreMenu->CreatePopupMenu() || TheDatabaseHandler().AppendBackupMenu(m_restoreMenu.get(), kFirstRestoreCommand) <= 0 ||
      m_restoreMenu->GetMenuItemCount() == 0) {
    m_restoreMenu.reset();
    return;
  }
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_restoreMenu->m_hMenu), text);
}

CString CMainWindowDesignerHooks::ProductName() {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  return app ? app->GetProductName() : CString("Lumira");
}

void CMainWindowDesignerHooks::AppendGoToMenu(CMenu& menu, const char* text) {
  if (!MakeCommandPopup(m_goToMenu, kGoToItems, m_commands)) return;
  // The drives as the application lists them, read again when their
  // number changed.
  if (auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject())) {
    app->RefreshDriveList();
    for (UINT command = kFirstDriveItem; command <= kLastDriveItem; ++command) {
      const CKestruneApp::DriveListEntry* entry = app->GetDriveListEntry(static_cast<int>(command - kFirstDriveItem));
      if (!entry) break;
      m_goToMenu->AppendMenu(MF_STRING, command, entry->displayText.c_str());
    }
  }
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_goToMenu->m_hMenu), text);
}

void CMainWindowDesignerHooks::AppendTutorialVideos(CMenu& menu, const char* text) {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  m_tutorialMenu.reset();
  if (!app) return;
  struct Video {
    UINT command;
    std::string name;
  };
  std::vector<Video> videos;
  for (int index = 0; index < CKestruneApp::kTutorialVideoCount; ++index) {
    char key[32];
    std::snprintf(key, sizeof key, "VideoPath_%d", index + 1);
    if (app->GetInstallSetting("Tutorial", key, "").IsEmpty()) continue;
    char name[129] = "";
    app->GetTutorialVideoName(index, sizeof name, name);
    videos.push_back({kFirstTutorialCommand + static_cast<UINT>(index), name});
  }
  if (videos.empty()) return;
  if (videos.size() == 1) {
    menu.AppendMenu(MF_STRING, videos.front().command, videos.front().name.c_str());
    return;
  }
  m_tutorialMenu = std::make_unique<CMenu>();
  if (!m_tutorialMenu->CreatePopupMenu()) {
    m_tutorialMenu.reset();
    return;
  }
  for (const Video& video : videos) m_tutorialMenu->AppendMenu(MF_STRING, video.command, video.name.c_str());
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_tutorialMenu->m_hMenu), text);
}

void CMainWindowDesignerHooks::OnMenuCommand(CRV_MainMenu*, UINT, UINT command) {
  if (m_window.GetSafeHwnd()) m_window.SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void CMainWindowDesignerHooks::DropMainMenu() {
  if (!m_mainMenu) return;
  m_mainMenu->CListenerAccu<IRV_MainMenu>::RemoveListener(this);
  if (m_mainMenu->GetSafeHwnd()) m_mainMenu->DestroyWindow();
  m_mainMenu.reset();
}

void CMainWindowDesignerHooks::DropScanIndicator() {
  if (!m_scanIndicator) return;
  if (GetScanActivityControl() == m_scanIndicator.get()) SetScanActivityControl(nullptr);
  if (m_scanIndicator->GetSafeHwnd()) m_scanIndicator->DestroyWindow();
  m_scanIndicator.reset();
}
