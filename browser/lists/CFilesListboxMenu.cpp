// The file list's context menu and its command-availability record.

#include <algorithm>
#include <string>

#include "app/mode/CAppModeMgr.h"
#include "app/runtime/AppServices.h"
#include "app/skin/MenuSkin.h"
#include "browser/items/ColumnKinds.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CFilesListbox.h"
#include "browser/lists/IFileInfoDialog.h"
#include "browser/lists/IFilesListServices.h"
#include "browser/lists/IOnlineSendTargets.h"
#include "browser/lists/IRawImportOptions.h"
#include "files/model/CFileInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "platform/files/DriveMap.h"
#include "platform/files/MailComposer.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/menus/CRVTessoMenu.h"
#include "ui/menus/IRVTessoMenuListener.h"

namespace {

// The k...Menu ids are placeholder entries in the main context menu. BuildContextMenu swaps each
// for a popup filled from the matching k...MenuId resource below, so the two lists have to be kept
// in step.
constexpr UINT kNewCommand = 32645, kNewFolderCommand = 35039, kExportMenu = 32637, kPrintMenu = 32633,
               kSlideshowMenu = 32632, kSimilarMenu = 32638, kSendToMenu = 32634, kArchiveMenu = 32639,
               kDatabaseMenu = 35295, kTagToolsMenu = 6532, kShowInExplorer = 35136, kCopyIntoFolder = 35228,
               kAlbumPrintItem = 35006, kEditInPhotoEditorCommand = 34113;
constexpr UINT kExportMenuId = 5885, kPrintMenuId = 1391, kSlideshowMenuId = 5888, kSimilarMenuId = 5890,
               kSendToMenuId = 5889, kArchiveMenuId = 5891, kDatabaseMenuId = 1432, kTagToolsMenuId = 5897;
constexpr UINT kFilesListboxMenuPopupMenuId = 2712;
// Capacity of the submenu array that ShowContextMenu creates and BuildContextMenu draws from. Both
// sides rely on this one constant, because the array travels as a bare pointer without a length.
constexpr int kSubmenuCount = 16;
constexpr UINT kFilesListboxMenuAudioKind = 1, kVideoKind = 2, kPictureKind = 3;
constexpr DWORD kFilesListboxMenuFolderType = 25;
// Bits of a record's m_stateB, not of m_stateA: 128 for an excluded folder and 1024 for a blocked
// file.
constexpr WORD kExcludedBit = 1u << 7, kFilesListboxMenuBlockedBit = 1u << 10;

using C = CFilesListbox::Command;

// Writes one value into several fields of the record. Later calls overwrite earlier ones, so the
// order of the calls in GetCommandStates decides the result. The indexes are not checked; `states`
// must hold kCommandCount entries.
void Set(int* states, std::initializer_list<int> fields, int value) {
  for (int f : fields) states[f] = value;
}

// A menu without a handle counts as empty here, where the Windows call would answer -1.
int ItemCount(const CMenu& menu) {
  return menu.GetSafeHmenu() ? static_cast<int>(::GetMenuItemCount(menu.GetSafeHmenu())) : 0;
}

// Inserts a filled submenu as a popup at its placeholder with the
// placeholder's text; the placeholder goes in every case.
void InsertAtPlaceholder(CRV_Menu* menu, CRV_Menu* submenu, UINT placeholder, bool evenEmpty = false) {
  // GetMenuState answers -1 for an id the menu does not hold. Nothing is inserted then, so a list
  // whose menu lacks the placeholder simply gets no popup.
  if (!menu || !menu->GetSafeHmenu() || menu->GetMenuState(placeholder, MF_BYCOMMAND) == static_cast<UINT>(-1)) return;
  if (submenu && submenu->GetSafeHmenu() && (evenEmpty || ItemCount(*submenu) > 0)) {
    CString text;
    menu->GetMenuString(placeholder, text, MF_BYCOMMAND);
    // Inserting by command puts the popup directly before the placeholder, so it takes over that
    // position once the placeholder is deleted. Only the handle is passed on: the CRV_Menu object
    // behind `submenu` must stay alive as long as the parent menu is in use.
    menu->InsertMenu(placeholder, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu->GetSafeHmenu()), text);
  }
  menu->DeleteMenu(placeholder, MF_BYCOMMAND);
}

// False also when no list services are registered; callers then go on with a menu that has no
// handle, which ItemCount and InsertAtPlaceholder treat as empty.
bool LoadMenu(CRV_Menu& menu, UINT resourceId) {
  IFilesListServices* services = GetFilesListServices();
  return services && services->LoadMenu(menu, resourceId);
}

bool OnCdRom(CTessoBaseListbox* list) { return list->GetCurrentDriveType() == DRIVE_CDROM; }

}  // namespace

// ---------------------------------------------------------------- the record

void CFilesListbox::GetCommandStates(int* states, int defaultState) {
  if (!states) return;
  // The base fills the record first and this class writes over it. Fields that nothing below
  // touches keep the base's value, for example printFiles when the selection holds neither a
  // picture nor a lone parent entry.
  CTessoBaseListbox::GetCommandStates(states, defaultState);
  const int d = defaultState;
  // Starting values for a selection of ordinary files: these commands are on until a row below
  // withdraws them.
  Set(states,
      {C::cutFiles, C::copyFiles, C::deleteFiles, C::exportSelected, C::exportAll, C::state56, C::state60,
       C::createArchive, C::state48, C::renameFile, C::multiRename, C::properties, C::rebuildPreviews,
       C::openShellExplorer, C::hideFiles, C::onlineAlbum, C::onlinePrint, C::state52, C::cleanArtists},
      kCommandEnabled);
  // These start at the caller's defaultState, the value for a command that does not apply, and are
  // switched to 0 (available) as soon as one selected row supports them.
  Set(states,
      {C::unpackArchive,
       C::removeCategories,
       C::addToDatabase,
       C::addCdToDatabase,
       C::excludeFolder,
       C::openStorageLocation,
       C::state112,
       C::state116,
       C::similarMotifs,
       C::identifyFaces,
       C::editPhoto,
       C::cutVideo,
       C::audioTools,
       C::trackInfoOnline,
       C::command4002,
       C::command6417,
       C::folderPreviewPicture,
       C::state108,
       C::cutTitles,
       C::audioCommentary,
       C::showInExplorer,
       C::slideshow,
       C::createPanorama},
      d);
  Set(states, {C::newItems, C::showFiles}, kCommandRemoved);
  const int listId = static_cast<int>(GetControlId());
  // Pasting files is grayed when impossible, while pasting a picture disappears altogether unless
  // the clipboard holds a bitmap.
  states[C::pasteFiles] = CClipboardManager::CanPaste(listId) ? kCommandEnabled : kCommandGrayed;
  states[C::pastePicture] = ::IsClipboardFormatAvailable(CF_DIB) ? kCommandEnabled : kCommandRemoved;
  // Mail goes through the desktop's mail program, where there is one.
  states[C::sendEmail] = platform::CanComposeMail() ? 0 : kCommandGrayed;

  // The rows are counted before the loop because the parent entry is treated differently when it
  // is the sole selection. Rows that are not CYVTessoItem count too, although the loop skips them.
  const int selected = [this] {
    int n = 0;
    for (CRV_RVTLCViewItem* row = GetFirstSelectedItem(); row; row = GetNextSelectedItem(row)) ++n;
    return n;
  }();
  if (selected > 0) {
    // Rows write into the same record one after another, so a command switched on by one row stays
    // on for a mixed selection unless a later row or the steps after the loop withdraw it.
    for (CRV_RVTLCViewItem* row = GetFirstSelectedItem(); row; row = GetNextSelectedItem(row)) {
      auto* item = dynamic_cast<CYVTessoItem*>(row);
      if (!item) continue;
      CFileInfo* record = item->GetFileInfo(TRUE);
      if (item->IsParentDirEntry()) {
        // Alone, the parent entry switches off nearly all file work. Together with other rows it
        // withdraws just the shorter list below. With the parent entry first and a picture second,
        // renameFile stays at `d`, but the picture sets createPanorama back to 0.
        if (selected == 1)
          Set(states,
              {C::cutFiles, C::copyFiles, C::deleteFiles, C::exportSelected, C::state56, C::editPhoto, C::audioTools,
               C::trackInfoOnline, C::command4002, C::command6417, C::audioCommentary, C::cutTitles, C::printFiles,
               C::properties, C::createPanorama},
              d);
        Set(states, {C::createArchive, C::renameFile, C::sendEmail, C::multiRename, C::hideFiles, C::createPanorama},
            d);
        continue;
      }
      const UINT kind = item->GetMediaKind();
      if (kind == kPictureKind) {
        // List 2955 does not get these four from a picture; the similarity and panorama commands
        // below are offered there as well.
        if (listId != 2955) Set(states, {C::editPhoto, C::printFiles, C::audioCommentary, C::slideshow}, 0);
        Set(states, {C::similarMotifs, C::identifyFaces, C::createPanorama}, 0);
      }
      // The audio rule needs a record, unlike the picture and video rules, which go by the media
      // kind alone. RemoveUnofferedCommands later removes these five fields again, so they matter
      // to a list that overrides that method.
      if (kind == kFilesListboxMenuAudioKind && record && record->GetType() != 22 && record->GetType() != 35 &&
          !item->IsDetachedEntry())
        Set(states, {C::audioTools, C::trackInfoOnline, C::command4002, C::command6417, C::cutTitles}, 0);
      if (kind == kVideoKind) states[C::cutVideo] = 0;
      if (item->HasCategories()) states[C::removeCategories] = 0;
      // The rules from here on read the record, so a row without one contributes nothing more.
      if (!record) continue;
      // Withdrawals made here last: no row sets sendEmail or multiRename back to available, so one
      // folder among ten files grays mail for the whole selection.
      switch (record->GetType()) {
        case 2:
          states[C::sendEmail] = kCommandGrayed;
          break;
        case 8:
          states[C::showInExplorer] = 0;
          break;
        case 22:
        case 35:
          Set(states, {C::multiRename, C::exportSelected, C::exportAll}, d);
          break;
        case kFilesListboxMenuFolderType:
          states[C::properties] = d;
          states[C::sendEmail] = kCommandGrayed;
          Set(states, {C::folderPreviewPicture, C::addToDatabase}, 0);
          // Excluding is offered for a folder that is not excluded yet; with bit 128 set in
          // m_stateB this row leaves the field as it was.
          if (!(record->m_stateB & kExcludedBit)) states[C::excludeFolder] = 0;
          break;
        case 33:
          states[C::unpackArchive] = 0;
          break;
        default:
          break;
      }
      // An entry inside a container can be neither renamed nor packed into an archive, and one
      // such row withdraws these commands for the whole selection.
      if (record->m_stateA & CFileInfo::A14_InContainer)
        Set(states, {C::createArchive, C::renameFile, C::multiRename}, d);
      // A blocked file offers the release, any other file the block, the latter just in profile
      // mode 1. A selection with both kinds of file can offer both commands.
      if (record->m_stateB & kFilesListboxMenuBlockedBit) {
        states[C::authorizeForAll] = 0;
      } else if (CConfigurationManager* c = GetConfigurationManager(); c && c->GetProfileMode() == 1) {
        states[C::blockForOthers] = 0;
      }
    }
    // Commands that work on a single file are withdrawn after the loop, since a row inside it may
    // have switched them on. The folder preview survives a multiple selection when GetSelectedItem
    // answers a folder.
    if (selected > 1) {
      Set(states, {C::editPhoto, C::showInExplorer, C::similarMotifs}, d);
      auto* only = dynamic_cast<CYVTessoItem*>(GetSelectedItem());
      if (!(only && only->IsFolder())) states[C::folderPreviewPicture] = d;
    }
    // Unpacking takes precedence: as soon as one selected row is an archive that can be unpacked,
    // creating one is grayed.
    if (states[C::unpackArchive] == 0) states[C::createArchive] = kCommandGrayed;
    // On a CD drive, renaming and deleting are withdrawn whatever the rows allowed, and adding the
    // CD to the database becomes available. This applies with a selection; without one
    // addCdToDatabase stays at defaultState.
    if (OnCdRom(this)) {
      Set(states, {C::renameFile, C::multiRename, C::deleteFiles}, d);
      states[C::addCdToDatabase] = 0;
    }
    // The first selected row alone decides between hide and show. If it is hidden and the second
    // is not, the menu offers showing. A parent entry in first place leaves both fields as the
    // loop set them.
    auto* first = dynamic_cast<CYVTessoItem*>(GetFirstSelectedItem());
    if (first && !first->IsParentDirEntry()) {
      if (first->IsHidden()) {
        states[C::showFiles] = 0;
        states[C::hideFiles] = kCommandRemoved;
      } else {
        states[C::hideFiles] = 0;
      }
    }
  } else {
    // With nothing selected, the file commands turned on above fall back to defaultState, and the
    // submenu for new items is offered, which a selection never gets here.
    Set(states,
        {C::cutFiles, C::copyFiles, C::deleteFiles, C::exportSelected, C::exportAll, C::state56, C::state60,
         C::createArchive, C::state48, C::renameFile, C::multiRename, C::properties, C::openStorageLocation},
        d);
    states[C::newItems] = 0;
    Set(states, {C::sendEmail, C::onlineAlbum, C::onlinePrint, C::hideFiles, C::openShellExplorer, C::createPanorama},
        d);
  }
  Set(states, {C::addNetworkPath, C::removeNetworkPath, C::editNetworkPath, C::updateNetwork}, kCommandRemoved);
  // Has to come last, so that its removals win over anything the selection switched on.
  RemoveUnofferedCommands(states);
}

void CFilesListbox::RemoveUnofferedCommands(int* states) {
  if (!states) return;
  Set(states,
      {C::audioTools, C::state112, C::state116, C::cleanArtists, C::duplicateTracks, C::trackInfoOnline, C::cutTitles,
       C::command4002, C::command6417},
      kCommandRemoved);
  // The file information dialog registers itself once it exists; a folder
  // preview picture needs the thumbnail layer, which registers itself with
  // the services.
  if (!GetFileInfoDialog()) states[C::properties] = kCommandRemoved;
  // An online entry whose service is not offered now is greyed: it would
  // do nothing.
  IOnlineSendTargets* online = GetOnlineSendTargets();
  // Only an enabled entry is lowered to grayed. One that is already removed or at another state
  // stays so, which keeps a hidden entry from reappearing as a grayed one.
  for (const auto& [field, offered] :
       {std::pair{C::onlineAlbum, online && online->OffersAlbumService()},
        std::pair{C::onlinePrint, online && online->OffersPrintService()}})
    if (!offered && states[field] == kCommandEnabled) states[field] = kCommandGrayed;
  if (!GetFilesListServices()) states[C::folderPreviewPicture] = kCommandRemoved;
}

// ---------------------------------------------------------------- menus

BOOL CFilesListbox::IsMenuCommandAllowed(UINT commandId) {
  // Restrictions exist only in easy mode, where the ids listed under "FileCtxMenuDel" are refused.
  // Without a mode manager, or in another mode, each command is allowed.
  if (!CAppModeMgr::HasInstance()) return TRUE;
  CAppModeMgr* modes = CAppModeMgr::GetInstance();
  if (modes->GetMode() != eAppModeEasy) return TRUE;
  std::vector<int> ids;
  modes->GetModeIdList("FileCtxMenuDel", ids);
  return std::find(ids.begin(), ids.end(), static_cast<int>(commandId)) == ids.end();
}

void CFilesListbox::PrepareMenu(CRV_Menu* menu, int* states) {
  if (!menu || !states || !menu->GetSafeHmenu()) return;
  if (SelectedCount() < 1) menu->EnableMenuItem(kFolderPreviewCommand, MF_BYCOMMAND | MF_GRAYED);
  // Pairs a menu command with the field that governs it. Several commands may share a field:
  // 32859, 32611, 32582, 32707 and 6531 all follow audioTools, so changing that one state changes
  // all five.
  const std::pair<UINT, int> first[] = {
      {35022, C::renameFile},      {32579, C::multiRename}, {32859, C::audioTools},          {32611, C::audioTools},
      {32582, C::audioTools},      {32707, C::audioTools},  {6531, C::audioTools},           {35221, C::cutTitles},
      {35277, C::trackInfoOnline}, {4002, C::command4002},  {6417, C::command6417},          {32667, C::cleanArtists},
      {32802, C::duplicateTracks}, {34113, C::editPhoto},   {35020, C::editPhoto},           {1502, C::editPhoto},
      {35134, C::audioCommentary}, {32621, C::cutVideo},    {32622, C::folderPreviewPicture}};
  for (const auto& [id, field] : first) EnableMenuCommand(menu, id, states[field]);
  if (OnCdRom(this)) menu->EnableMenuItem(kNewFolderCommand, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuCommand(menu, 57637, states[C::pasteFiles]);
  const UINT listId = GetControlId();
  if (states[C::copyFiles] != 0 && listId != 2950 && listId != 2957)
    menu->EnableMenuItem(kCopyIntoFolder, MF_BYCOMMAND | MF_GRAYED);
  const std::pair<UINT, int> second[] = {
      {57634, C::copyFiles},           {35228, C::copyFiles},        {57635, C::cutFiles},
      {57632, C::deleteFiles},         {34260, C::removeCategories}, {kShowInExplorer, C::showInExplorer},
      {35300, C::pastePicture},        {32889, C::properties},       {34075, C::addToDatabase},
      {34091, C::addCdToDatabase},     {32631, C::rebuildPreviews},  {34238, C::openShellExplorer},
      {32599, C::openStorageLocation}, {32735, C::hideFiles},        {32594, C::showFiles}};
  for (const auto& [id, field] : second) EnableMenuCommand(menu, id, states[field]);
  // The resource text of this item is a format string that takes the product name. It is filled in
  // only where the item is present, as this method also runs on the database submenu.
  if (menu->GetMenuState(kShowInExplorer, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
    CString text;
    menu->GetMenuString(kShowInExplorer, text, MF_BYCOMMAND);
    CString filled;
    filled.Format(text, GetVersionProductName().GetString());
    menu->ModifyMenu(kShowInExplorer, MF_BYCOMMAND | MF_STRING, kShowInExplorer, filled);
  }
  // Showing a file in the explorer list makes sense outside that list view 2950 only by its state;
  // here just list 2950 keeps the item.
  if (listId != 2950) menu->DeleteMenu(kShowInExplorer, MF_BYCOMMAND);
  for (UINT id : {35221u, 32611u, 32612u, 34288u, 35277u, 32582u, 32667u, 32802u}) menu->DeleteMenu(id, MF_BYCOMMAND);
  // The RAW import options register themselves with the acquisition modules.
  if (!GetRawImportOptions()) menu->DeleteMenu(kRawImportCommand, MF_BYCOMMAND);
  // The external photo editor's command bears its name, and goes without one.
  const CString editor = GetFilesListServices() ? GetFilesListServices()->GetPhotoEditorName() : CString();
  if (editor.IsEmpty())
    menu->DeleteMenu(kEditInPhotoEditorCommand, MF_BYCOMMAND);
  else
    menu->ModifyMenu(kEditInPhotoEditorCommand, MF_BYCOMMAND | MF_STRING, kEditInPhotoEditorCommand, editor + "...");
  const std::pair<UINT, int> third[] = {
      {32635, C::excludeFolder},     {32650, C::command32650},    {32670, C::authorizeForAll},
      {32669, C::blockForOthers},    {1500, C::createPanorama},   {40318, C::addNetworkPath},
      {40319, C::removeNetworkPath}, {40320, C::editNetworkPath}, {40321, C::updateNetwork}};
  for (const auto& [id, field] : third) EnableMenuCommand(menu, id, states[field]);
  // Command 1502 follows editPhoto in the first table, but it also needs a graphics designer
  // reported by the services, and is deleted without one.
  if (IFilesListServices* services = GetFilesListServices(); !services || !services->HasGraphicsDesigner())
    menu->DeleteMenu(1502, MF_BYCOMMAND);
  CTessoBaseListbox::PrepareMenu(menu, states);
}

void CFilesListbox::BuildNewSubmenu(CRV_Menu* menu, CRV_Menu* submenu, int*) {
  if (!menu) return;
  if (submenu && LoadMenu(*submenu, kNewSubmenuId) && ItemCount(*submenu) > 0) {
    InsertAtPlaceholder(menu, submenu, kNewCommand);
    // Works after the insertion because the parent menu refers to the submenu by its handle, so
    // shortcuts added now still show.
    AppendShortcutsToMenu(submenu);
  }
  // Needed when the submenu is null, could not be loaded or is empty; otherwise the bare
  // placeholder would stay in the menu as an entry of its own.
  menu->DeleteMenu(kNewCommand, MF_BYCOMMAND);
}

void CFilesListbox::BuildContextMenu(CRV_Menu* menu, void* submenusArg, int, int, int defaultState) {
  if (!menu) return;
  // Must point to kSubmenuCount CRV_Menu objects owned by the caller, or be null. With null no
  // popup is built and the placeholders are simply taken out.
  auto* submenus = static_cast<CRV_Menu*>(submenusArg);
  int next = 0;
  // Hands out the next unused submenu, or null when none is left. At most nine are taken below,
  // one for the new items and eight for the other popups.
  auto take = [&]() -> CRV_Menu* { return submenus && next < kSubmenuCount ? &submenus[next++] : nullptr; };
  LoadMenu(*menu, kContextMenuId);
  // The array starts uninitialised; GetCommandStates has to fill it before any field is read.
  int states[kCommandCount];
  GetCommandStates(states, defaultState);

  if (menu->GetMenuState(kNewCommand, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
    if (states[C::newItems] != 0)
      menu->DeleteMenu(kNewCommand, MF_BYCOMMAND);
    else
      BuildNewSubmenu(menu, take(), states);
  }
  // Skins a submenu, lets `prepare` adjust it and inserts it.
  auto submenu = [&](UINT placeholder, UINT resourceId, auto prepare, bool evenEmpty = false) {
    CRV_Menu* sub = take();
    // The adjustment runs before the insertion because it may delete items: a submenu left empty
    // by it is then dropped together with its placeholder.
    if (sub && LoadMenu(*sub, resourceId)) prepare(*sub);
    InsertAtPlaceholder(menu, sub, placeholder, evenEmpty);
    if (sub) AppendShortcutsToMenu(sub);
  };
  // A submenu refused in easy mode is skipped without using up a slot. Its placeholder stays for
  // now and goes in the easy-mode pass at the end.
  if (IsMenuCommandAllowed(kExportMenu)) {
    submenu(kExportMenu, kExportMenuId, [&](CRV_Menu& m) {
      EnableMenuCommand(&m, 35023, states[C::exportSelected]);
      EnableMenuCommand(&m, 35024, states[C::exportAll]);
    });
  }
  if (states[C::printFiles] == kCommandRemoved) {
    menu->DeleteMenu(kPrintMenu, MF_BYCOMMAND);
  } else if (IsMenuCommandAllowed(kPrintMenu)) {
    submenu(kPrintMenu, kPrintMenuId, [&](CRV_Menu& m) {
      for (UINT id : {34285u, 35294u, kAlbumPrintItem}) EnableMenuCommand(&m, id, states[C::printFiles]);
      // The album item names the current album; without one it stays
      // greyed whatever the selection allows.
      IFilesListServices* services = GetFilesListServices();
      if (!services || !services->FormatItemWithPlaylistName(m, kAlbumPrintItem))
        m.EnableMenuItem(kAlbumPrintItem, MF_BYCOMMAND | MF_GRAYED);
      // The external cover editor is not offered on this system.
      m.DeleteMenu(32858, MF_BYCOMMAND);
    });
  }
  if (states[C::slideshow] == kCommandRemoved) {
    menu->DeleteMenu(kSlideshowMenu, MF_BYCOMMAND);
  } else if (IsMenuCommandAllowed(kSlideshowMenu)) {
    // The trailing `true` inserts this popup even without items, which no other submenu here asks
    // for.
    submenu(
        kSlideshowMenu, kSlideshowMenuId,
        [&](CRV_Menu& m) {
          EnableMenuCommand(&m, 34085, states[C::slideshow]);
          EnableMenuCommand(&m, 34179, states[C::slideshow]);
        },
        true);
  }
  if (IsMenuCommandAllowed(kSimilarMenu)) {
    submenu(kSimilarMenu, kSimilarMenuId, [&](CRV_Menu& m) {
      EnableMenuCommand(&m, 35214, states[C::similarMotifs]);
      EnableMenuCommand(&m, 32624, states[C::identifyFaces]);
    });
  }
  if (IsMenuCommandAllowed(kSendToMenu)) {
    submenu(kSendToMenu, kSendToMenuId, [&](CRV_Menu& m) {
      EnableMenuCommand(&m, 32905, states[C::sendEmail]);
      EnableMenuCommand(&m, 32686, states[C::sendEmail]);
      EnableMenuCommand(&m, 35063, states[C::onlineAlbum]);
      EnableMenuCommand(&m, 35062, states[C::onlinePrint]);
      if (m.GetMenuState(35251, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        CString name = GetVersionProductName(), text, filled;
        // The cast to unsigned char matters: toupper is undefined for negative values, which a
        // plain char holds for letters beyond ASCII.
        if (!name.IsEmpty()) name.SetAt(0, static_cast<char>(::toupper(static_cast<unsigned char>(name[0]))));
        m.GetMenuString(35251, text, MF_BYCOMMAND);
        filled.Format(text, name.GetString());
        // The skinned item keeps its own text; the plain menu's would be
        // lost on it.
        m.SetItemText(35251, MF_BYCOMMAND, 1, filled);
      }
      m.RemoveRedundantSeparators();
    });
  }
  if (IsMenuCommandAllowed(kArchiveMenu)) {
    submenu(kArchiveMenu, kArchiveMenuId, [&](CRV_Menu& m) {
      EnableMenuCommand(&m, 35151, states[C::createArchive]);
      EnableMenuCommand(&m, 35152, states[C::unpackArchive]);
    });
  }
  for (UINT id : {35171u, 35188u, 35168u}) menu->DeleteMenu(id, MF_BYCOMMAND);
  if (IsMenuCommandAllowed(kDatabaseMenu) && menu->GetMenuState(kDatabaseMenu, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
    // Built by hand instead of through the lambda, because the outcome depends on how many items
    // PrepareMenu leaves. Separators are cleaned up first so that they do not distort the count.
    CRV_Menu* sub = take();
    if (sub && LoadMenu(*sub, kDatabaseMenuId)) {
      PrepareMenu(sub, states);
      sub->RemoveRedundantSeparators();
      const int count = ItemCount(*sub);
      if (count > 1) {
        InsertAtPlaceholder(menu, sub, kDatabaseMenu);
      } else if (count == 1) {
        CString text;
        sub->GetMenuString(0, text, MF_BYPOSITION);
        const UINT id = sub->GetMenuItemID(0);
        // A single remaining item moves straight into the main menu with its own id, text and
        // state, sparing the user a popup with one entry. If two items are loaded and one is
        // removed, the other lands here.
        menu->InsertMenu(kDatabaseMenu, MF_BYCOMMAND | MF_STRING | sub->GetMenuState(0, MF_BYPOSITION), id, text);
      }
    }
    menu->DeleteMenu(kDatabaseMenu, MF_BYCOMMAND);
  }
  if (IsMenuCommandAllowed(kTagToolsMenu)) {
    submenu(kTagToolsMenu, kTagToolsMenuId, [&](CRV_Menu& m) { m.DeleteMenu(32582, MF_BYCOMMAND); });
  }
  // Runs after the popups are in place, since Windows looks up items by command inside popups too,
  // and so their commands are adjusted along with the main ones.
  PrepareMenu(menu, states);
  if (CAppModeMgr::HasInstance() && CAppModeMgr::GetInstance()->GetMode() == eAppModeEasy) {
    std::vector<int> ids;
    CAppModeMgr::GetInstance()->GetModeIdList("FileCtxMenuDel", ids);
    // The last pass of easy mode, after all insertions: it deletes the listed single commands as
    // well as the placeholders skipped above, then tidies the separators this leaves.
    for (int id : ids) menu->DeleteMenu(static_cast<UINT>(id), MF_BYCOMMAND);
    menu->RemoveRedundantSeparators();
  }
}

void CFilesListbox::ShowContextMenu(int x, int y, CWnd* owner, int defaultState) {
  // Makes IsContextMenuOpen answer true while the menu is built and shown.
  m_menuTracking = 1;
  // A null owner, or one that is not a listener, gives a null listener here.
  CRVTessoMenu menu(kFilesListboxMenuPopupMenuId, dynamic_cast<IRVTessoMenuListener*>(owner));
  // The host fills them from the menu resources.
  CRV_Menu submenus[kSubmenuCount];
  // The submenus live in this function's frame and so outlast the tracking below, which displays
  // them through their handles.
  BuildContextMenu(&menu, submenus, x, y, defaultState);
  UINT command = 0;
  if (ItemCount(menu) > 0)
    command = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, x, y, owner ? owner : GetParent()));
  // Cleared before the command runs, so that code reached by the command no longer sees the
  // context menu as open.
  m_menuTracking = 0;
  ExecuteMenuCommand(command);
}

// The list carries out the RAW options and select-all itself. Other commands go to the command
// window with SendMessage, which returns only after the handler has finished, so the list may
// already have changed by then.
void CFilesListbox::ExecuteMenuCommand(UINT commandId) {
  if (commandId == kRawImportCommand) {
    ShowRawImportOptions();
  } else if (commandId == kSelectAllCommand) {
    SelectAll(true);
  } else if (CWnd* target = CommandWindow(); target && target->GetSafeHwnd()) {
    target->SendMessage(WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
  }
}

// The menu is created with new and no pointer to it is kept here, so the caller has to delete it.
CRV_Menu* CFilesListbox::CreateColumnMenu() {
  constexpr int kNameKind = 1;
  auto* menu = new CRV_Menu;
  menu->CreatePopupMenu();
  for (int kind = 0; kind < ColumnKind::Count; ++kind) {
    // The column kind doubles as the command id: choosing the entry for kind 5 yields command 5. A
    // kind without a name gets no entry.
    if (kind == kNameKind || !IsColumnSelectable(kind)) continue;
    CString text;
    if (GetColumnName(text, kind) && !text.IsEmpty()) menu->AppendMenu(MF_STRING, static_cast<UINT>(kind), text);
  }
  // The header's menu looks like the program's other menus.
  ApplySkinToMenu("MAINMENU", *menu);
  return menu;
}
