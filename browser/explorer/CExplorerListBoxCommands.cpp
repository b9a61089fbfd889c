// What the user does to the explorer through its menus: the command states
// of the location, the context, hidden-files and sort menus, the database
// commands, new folders, and the tree's refill of opened folders.

#include <cstring>
#include <string>
#include <vector>

#include "browser/explorer/CBFIDatabaseFilter.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CNetworkListboxItem.h"
#include "browser/items/CUNCShareListboxItem.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "browser/items/ColumnKinds.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/IFilesListServices.h"
#include "browser/stores/CBFISimple.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/settings/CRegEnum.h"
#include "foundation/paths/RvFileFind.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/scan/CDBScanDlg.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/base/CRT.h"
#include "platform/files/DriveMap.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/clipboard/ClipboardFormats.h"
#include "ui/names/CFilenameDlg.h"

namespace {

using ListCommand = CFilesListbox::Command;

constexpr UINT kSelectAllCommand = 57642, kSortMenuGroupCommand = 35240;
// The two flag sets differ in ScanSubfolders: a folder job goes down into the folders below it, a
// file job has nothing to go down into. ScanIntoDatabase adds the kept analysis options to
// whichever set it uses.
constexpr UINT kScanFolder = CMSM_File::UserRequest | CMSM_File::ScanSubfolders;
constexpr UINT kScanFile = CMSM_File::UserRequest;
// Of the last scan's options only the analyses carry over.
constexpr UINT kKeptScanOptions = CMSM_File::AnalyseSound | CMSM_File::AnalyseTempo | CMSM_File::AnalyseVolume;
// Counted in characters of the name alone, before the folder path is put in front. CreateFolder
// shortens a longer name to this length instead of refusing it.
constexpr int kNameLimit = 259;

// One line of a menu built in code. BuildContextMenu uses field as an index into the array that
// GetCommandStates fills, so a command's enabled state comes from there and not from the table.
struct MenuEntry {
  UINT id;  // 0: a separator
  const char* text;
  int field;  // the state that decides it, -1 for none
};

// The explorer's menu when the program has no menu resources: the list's
// views, what the explorer carries out itself, in the order of the file
// menu, and the face, archive and panorama commands, which the main window
// carries out on the selection (and the views on the active list).
constexpr MenuEntry kBuiltInMenu[] = {
    {34254, "Details", -1},
    {34253, "Thumbnails", -1},
    {35241, "Thumbnails without text", -1},
    {35234, "Movie strip", -1},
    {0, nullptr, -1},
    {CExplorerListBox::kNewFolderCommand, "New folder", ListCommand::newItems},
    {0, nullptr, -1},
    {CExplorerListBox::kCutCommand, "Cut", ListCommand::cutFiles},
    {CExplorerListBox::kCopyCommand, "Copy", ListCommand::copyFiles},
    {CExplorerListBox::kPasteCommand, "Insert", ListCommand::pasteFiles},
    {CExplorerListBox::kDeleteCommand, "Delete", ListCommand::deleteFiles},
    {CExplorerListBox::kRenameCommand, "Rename", ListCommand::renameFile},
    {0, nullptr, -1},
    {kSelectAllCommand, "Select all", -1},
    {0, nullptr, -1},
    {CExplorerListBox::kAddToDatabaseCommand, "Add to database", ListCommand::addToDatabase},
    {CExplorerListBox::kAddCdToDatabaseCommand, "Add CD content to database", ListCommand::addCdToDatabase},
    {CExplorerListBox::kExcludeFolderCommand, "Exclude folder from database", ListCommand::excludeFolder},
    {CExplorerListBox::kExcludeCurrentCommand, "Exclude this folder from database", ListCommand::command32650},
    {0, nullptr, -1},
    {CExplorerListBox::kHideCommand, "Hide", ListCommand::hideFiles},
    {CExplorerListBox::kShowPermanentlyCommand, "Show", ListCommand::showFiles},
    {CExplorerListBox::kPropertiesCommand, "Properties", ListCommand::properties},
    {0, nullptr, -1},
    {CExplorerListBox::kRebuildPreviewsCommand, "Rebuild preview pictures", ListCommand::rebuildPreviews},
    {CFilesListbox::kFolderPreviewCommand, "Set preview picture for folder", ListCommand::folderPreviewPicture},
    {CFilesListbox::kCutVideoCommand, "Cut video...", ListCommand::cutVideo},
    {0, nullptr, -1},
    {35214, "Search for similar motifs", ListCommand::similarMotifs},
    {32624, "Identify faces on photos...", ListCommand::identifyFaces},
    {CFilesListbox::kCreatePanoramaCommand, "Create panorama...", ListCommand::createPanorama},
};

// The loop over this table indexes the states with field and has no test for -1, unlike the loop
// over kBuiltInMenu. An entry added here therefore needs a real state field, and no separators.
constexpr MenuEntry kArchiveMenu[] = {
    {35151, "Create password-protected archive...", ListCommand::createArchive},
    {35152, "Unpack password-protected archive...", ListCommand::unpackArchive},
};

// The hidden-files popup when there are no menu resources.
void BuildHiddenFilesMenu(CRV_Menu& menu) {
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, CExplorerListBox::kShowPermanentlyCommand, "Show file(s) (permanently)");
  // This entry gets its check mark later, in BuildContextMenu, which sets it in the same way for a
  // menu loaded from resources.
  menu.AppendMenu(MF_STRING, CExplorerListBox::kShowHiddenCommand, "Show hidden files");
}

// The text is the fallback for a program without the sort menu resource; when the resource is
// loaded, its own text replaces this one.
struct SortEntry {
  UINT id;
  const char* text;
};

// The order here is the order shown, even when the texts come from the resource. Group is the one
// entry that is no sort column, so ShowSortMenu handles it before it looks up a column.
constexpr SortEntry kSortEntries[] = {
    {34277, "Name"}, {34278, "Type"},       {35249, "Creation date"}, {34279, "Modification date"}, {34280, "Size"},
    {35056, "Path"}, {32647, "My rating"}, {35237, "Manually"},      {kSortMenuGroupCommand, "Group"},
};

// A menu counts as loaded only if it has a handle and at least one entry. A missing service, a
// failed load and an empty menu all give false, which sends the callers to their built-in entries.
bool LoadFromResources(CRV_Menu& menu, UINT resourceId) {
  IFilesListServices* services = GetFilesListServices();
  return services && services->LoadMenu(menu, resourceId) && menu.GetSafeHmenu() && menu.GetMenuItemCount() > 0;
}

// The program's menus are used only when it has them: the main window's
// menu loader is registered whether or not any menu resource is installed.
bool HasContextMenuResource() {
  // Loading is the test itself: the probe is dropped on return and the answer is not kept, so each
  // call loads the menu again.
  CRV_Menu probe;
  return LoadFromResources(probe, CFilesListbox::kContextMenuId);
}

// Can be null, for instance while the program starts or closes, so the result is tested before a
// message is posted to it.
CWnd* MainWindow() { return AfxGetMainWnd(); }

// Three characters are kept so that a drive root stays a root: "D:\Photos\" becomes "D:\Photos",
// but "D:\" keeps its slash, since "D:" would mean the current folder of that drive.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// "D:\Photos\Summer\" gives "Summer" and "D:\" gives an empty string, because nothing follows its
// slash. A text without a backslash comes back whole, which GetSelection uses to recognise a
// one-part name.
std::string ExplorerListBoxCommandsLastComponent(const std::string& path) {
  const std::string trimmed = WithoutTrailingSlashes(path);
  const size_t slash = trimmed.rfind('\\');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

// ---------------------------------------------------------------- command states

void CExplorerListBox::GetCommandStates(int* states, int defaultState) {
  if (!states) return;
  // The base class goes first because the lines below only correct single states. A state not
  // touched here keeps the value it was given there.
  CFilesListbox::GetCommandStates(states, defaultState);
  const bool networkRoot = IsUNCRootPath(GetCurrentPathText());
  bool shareFound = false, networkFound = false;
  if (!networkRoot) {
    // The search ends at the first share: network nodes after it are not
    // looked at.
    for (CRV_RVTLCViewItem* top = GetFirstChildItem(nullptr); top; top = GetNextSiblingItem(top)) {
      if (dynamic_cast<CUNCShareListboxItem*>(top)) {
        shareFound = true;
        break;
      }
      // Noted only for network nodes that stand before the first share. With a share at the top,
      // networkFound stays false and updateNetwork falls back to defaultState.
      if (dynamic_cast<CNetworkListboxItem*>(top)) networkFound = true;
    }
  }
  // The caret row decides on removing and editing a network path, because these act on one share;
  // a share merely present in the list is enough for adding one.
  const bool caretShare = dynamic_cast<CUNCShareListboxItem*>(GetCaretItem()) != nullptr;
  const bool database = IsDatabaseView(), local = IsLocalFolderView();
  if (database) {
    states[ListCommand::openStorageLocation] = kCommandEnabled;
    states[ListCommand::command32650] = defaultState;
  } else {
    states[ListCommand::openStorageLocation] = defaultState;
    if (!local) states[ListCommand::newItems] = defaultState;
    IDatabaseHandler* handler = GetDatabaseHandler();
    CTavikQZ* files = GetTavikQZ();
    if (local && handler && handler->IsOpen() && files) {
      // The record is reference counted: AddRef takes the hold that Release gives back below, on
      // success and failure alike, so no path between the two may return early.
      auto* folder = new CFileInfo();
      folder->AddRef();
      // The state is only ever raised here. If the folder can't be read or lacks the flag, the
      // value from the base class stands.
      if (files->GetFileInfo(GetCurrentPathText(), folder, FALSE, nullptr, FALSE, FALSE) &&
          (folder->m_stateB & CFileInfo::B7_FolderFlag20))
        states[ListCommand::command32650] = kCommandEnabled;
      folder->Release();
    }
  }
  states[ListCommand::addNetworkPath] = networkRoot || shareFound || caretShare ? kCommandEnabled : defaultState;
  states[ListCommand::removeNetworkPath] = caretShare ? kCommandEnabled : defaultState;
  states[ListCommand::editNetworkPath] = caretShare ? kCommandEnabled : defaultState;
  states[ListCommand::updateNetwork] = networkFound ? kCommandEnabled : defaultState;
  if (networkRoot || shareFound || networkFound) states[ListCommand::openShellExplorer] = defaultState;
  // Pasting is withdrawn only if both conditions fail. A picture on the clipboard keeps the base
  // state in any view, and a local folder keeps it whatever the clipboard holds.
  if (!::IsClipboardFormatAvailable(CF_DIB) && !local) states[ListCommand::pasteFiles] = defaultState;
}

// ---------------------------------------------------------------- menus

void CExplorerListBox::BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int flags) {
  if (!menu) return;
  // The node of hidden files has a small menu of its own. It is tested first and returns early, so
  // none of the file commands below are offered for it.
  if (dynamic_cast<CYVHiddenFilesFolder*>(GetFirstSelectedItem())) {
    if (!LoadFromResources(*menu, kHiddenFilesMenuId)) BuildHiddenFilesMenu(*menu);
    menu->CheckMenuItem(kShowHiddenCommand, MF_BYCOMMAND | (AreHiddenFilesShown() ? MF_CHECKED : MF_UNCHECKED));
    return;
  }
  if (HasContextMenuResource()) {
    CFilesListbox::BuildContextMenu(menu, submenus, x, y, flags);
    // The base class fills the menu from the resource without knowing the selection, so entries
    // are removed afterwards. Such removals can leave two separators side by side, hence the
    // clean-up that follows.
    RemoveUnsuitedEntries(*menu);
    menu->RemoveRedundantSeparators();
    return;
  }
  // The array is not initialised and is read by index below, so GetCommandStates has to run before
  // the first entry is added. The flags argument serves as the default state.
  int states[kCommandCount];
  GetCommandStates(states, flags);
  if (!menu->GetSafeHmenu()) menu->CreatePopupMenu();
  for (const MenuEntry& entry : kBuiltInMenu) {
    if (!entry.id) {
      menu->AppendMenu(MF_SEPARATOR, 0, "");
      continue;
    }
    menu->AppendMenu(MF_STRING, entry.id, entry.text);
    // Entries with -1, such as the views and "Select all", skip this step and stay enabled as they
    // were appended.
    if (entry.field >= 0) EnableMenuCommand(menu, entry.id, states[entry.field]);
  }
  if (IsRawSelection()) {
    menu->AppendMenu(MF_SEPARATOR, 0, "");
    menu->AppendMenu(MF_STRING, kRawImportCommand, "RAW import settings...");
  }
  // A plain menu: the skinned copy takes its texts from the menu handle.
  CMenu archive;
  archive.CreatePopupMenu();
  for (const MenuEntry& entry : kArchiveMenu) {
    archive.AppendMenu(MF_STRING, entry.id, entry.text);
    EnableMenuCommand(&archive, entry.id, states[entry.field]);
  }
  if (archive.GetMenuItemCount() > 0) {
    menu->AppendMenu(MF_SEPARATOR, 0, "");
    menu->AppendSubmenu(&archive, "Archive");
  }
  // Placed after the loop so that it has the last word: new folders stay greyed on a CD drive even
  // if the state array enabled them.
  if (GetCurrentDriveType() == DRIVE_CDROM) menu->EnableMenuItem(kNewFolderCommand, MF_BYCOMMAND | MF_GRAYED);
  RemoveUnsuitedEntries(*menu);
  ConfigureMenuForList(*menu);
}

bool CExplorerListBox::IsRawSelection() {
  // A camera RAW photo is developed with settings of its own.
  CFileInfo* record = RawImportOptionsRecord();
  // No record counts as no RAW selection, so callers need no null test of their own.
  return record && record->IsRawPicture();
}

void CExplorerListBox::RemoveUnsuitedEntries(CRV_Menu& menu) {
  // This matters for the menu from the resource, which may carry the entry for any selection. The
  // built-in menu adds it for a RAW selection only.
  if (!IsRawSelection()) menu.DeleteMenu(kRawImportCommand, MF_BYCOMMAND);
  // Nothing to select in the drive list but drives.
  if (!GetFirstChildItem(nullptr)) menu.DeleteMenu(kSelectAllCommand, MF_BYCOMMAND);
}

void CExplorerListBox::ShowContextMenu(int x, int y, CWnd* owner, int flags) {
  BYTE allow = 1;
  ExplorerListeners::ForEachLocked([&](IExplorerListboxListener* listener) {
    // Any listener can veto the menu by clearing the byte. After the first veto the remaining
    // listeners are still visited but no longer asked.
    if (allow) listener->OnContextMenu(this, &allow);
  });
  if (!allow) return;
  // The hidden-files node is kept away from the base class even when the resource exists, because
  // its menu comes from BuildContextMenu below.
  if (!dynamic_cast<CYVHiddenFilesFolder*>(GetFirstSelectedItem()) && HasContextMenuResource()) {
    CFilesListbox::ShowContextMenu(x, y, owner, flags);
    return;
  }
  CRV_Menu menu;
  BuildContextMenu(&menu, nullptr, x, y, flags);
  if (!menu.GetSafeHmenu() || menu.GetMenuItemCount() <= 0) return;
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, so the
  // command is carried out here, by this list. Zero means that the menu was closed without a
  // choice.
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, x, y, owner ? owner : this);
  if (chosen > 0) ExecuteMenuCommand(static_cast<UINT>(chosen));
}

int CExplorerListBox::OnContextMenu(POINT screen) {
  // Done before any menu opens, so that this list is already the active one when a command is
  // chosen.
  SetActiveListId(static_cast<int>(GetControlId()));
  const bool header = GetView() && GetView()->GetAreaAt(&screen) == 6;
  if (!header) {
    // HitTest expects coordinates of the control, while GetAreaAt and the menus take the screen
    // point. A click on neither header nor row opens the sort menu; the rest goes to the base
    // class.
    const POINT inside = ScreenToControl(screen);
    if (!HitTest(inside.x, inside.y)) {
      ShowSortMenu(screen.x, screen.y, this);
      return 1;
    }
  }
  return CPlaylistBox::OnContextMenu(screen);
}

void CExplorerListBox::BuildSortMenu(CRV_Menu& menu) {
  // The resource holds the entries in its popup "Sort"; their texts come
  // from there, the set of sort commands is the list's own.
  CRV_Menu resource;
  const bool loaded = LoadFromResources(resource, kSortMenuId);
  menu.CreatePopupMenu();
  for (const SortEntry& entry : kSortEntries) {
    CString text = entry.text;
    if (loaded) {
      // GetMenuState answers -1 for an id that the menu doesn't hold. A resource can thus drop
      // sort commands, but entries it adds beyond the table are not taken over.
      if (resource.GetMenuState(entry.id, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
      resource.GetMenuString(entry.id, text, MF_BYCOMMAND);
    }
    menu.AppendMenu(MF_STRING, entry.id, text);
  }
  // Both calls work on the entries already in the menu, so they have to follow the loop.
  AppendShortcutsToMenu(&menu);
  UpdateSortMenu(&menu);
}

void CExplorerListBox::ShowSortMenu(int x, int y, CWnd* owner) {
  CRV_Menu menu;
  BuildSortMenu(menu);
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, x, y, owner ? owner : this);
  if (chosen <= 0) return;
  // Grouping is a switch beside the sort order: it is toggled and the sort column and direction
  // stay as they are.
  if (static_cast<UINT>(chosen) == kSortMenuGroupCommand) {
    SetGrouped(!IsGrouped());
    return;
  }
  const int column = SortColumnOfCommand(static_cast<UINT>(chosen));
  if (column < 0) return;
  // The column shown sorted a second time turns its order round.
  const bool descending = column == GetSortColumn() ? !IsSortDescending() : false;
  // With the list sorted by name ascending, choosing "Name" gives descending and choosing it again
  // ascending. Choosing "Size" instead starts ascending, whatever the direction was before.
  SetSortColumn(column, descending);
  SortItems(nullptr);
}

CRV_Menu* CExplorerListBox::GetHeaderMenu() { return CreateColumnMenu(); }

void CExplorerListBox::ExecuteMenuCommand(UINT commandId) {
  switch (commandId) {
    case kCutCommand:
    case kCopyCommand:
      // Cut and copy share one path; the comparison yields the cut flag that Paste later reads
      // from m_cutMarker to choose between moving and copying.
      CutOrCopyToClipboard(CF_TESSO_QZFILEINFO, commandId == kCutCommand);
      break;
    case kPasteCommand:
      Paste();
      break;
    case kDeleteCommand:
      // The high bit of GetKeyState tells whether Shift is held down, so the same menu entry
      // passes a different argument with the key pressed.
      DeleteSelectedFiles((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
      break;
    case kRenameCommand:
      RenameSelected();
      break;
    case kNewFolderCommand:
      NewFolder();
      break;
    case kAddToDatabaseCommand:
    case kAddCdToDatabaseCommand:
      // TRUE scans the selected rows, FALSE the whole drive that the current path lies on.
      ScanIntoDatabase(commandId == kAddToDatabaseCommand);
      break;
    case kExcludeFolderCommand:
      ExcludeFromDatabase();
      break;
    case kExcludeCurrentCommand:
      ExcludeCurrentFolder();
      break;
    case kShowPermanentlyCommand:
      // The same command has two targets: on the hidden-files node it shows all that the node
      // gathered, on ordinary rows it clears the hidden state of the selection.
      if (auto* hidden = dynamic_cast<CYVHiddenFilesFolder*>(GetFirstSelectedItem()))
        ShowHiddenPermanently(hidden);
      else
        SetHidden(FALSE);
      break;
    case kHideCommand:
      SetHidden(TRUE);
      break;
    case kPropertiesCommand:
      ShowFileInfoDialog();
      break;
    case kRebuildPreviewsCommand:
      RebuildPreviews();
      break;
    case kFolderPreviewCommand:
      SetFolderPreviewPicture();
      break;
    case kShowHiddenCommand:
      // The main window owns the option and lists every explorer again.
      if (CWnd* main = MainWindow()) main->PostMessage(WM_COMMAND, commandId, 0);
      break;
    default:
      // Commands that the explorer doesn't carry out itself go on to the base class, among them
      // "Select all" and the views.
      CFilesListbox::ExecuteMenuCommand(commandId);
      break;
  }
}

// ---------------------------------------------------------------- hidden files

void CExplorerListBox::ShowHiddenPermanently(CYVTessoItem* item) {
  // Another kind of row, or null, unhides nothing, yet the listing is still read again.
  if (auto* hidden = dynamic_cast<CYVHiddenFilesFolder*>(item)) hidden->UnhideAll();
  // The node gathered them for this listing only: the listing is read again
  // and shows them as rows.
  Refresh();
}

// ---------------------------------------------------------------- database

BOOL CExplorerListBox::ScanIntoDatabase(BOOL selectedOnly) {
  CYVTessoItem* first = AsTessoRow(GetFirstSelectedItem());
  // This applies to the drive scan too: without a selected row, or with the parent entry selected
  // first, nothing is posted even though the selection isn't used there.
  if (!first || first->IsParentDirEntry()) return FALSE;
  // The mask drops everything but the three analyses, so a subfolder option stored by the last
  // scan can't slip into the job for a single file.
  const UINT kept = static_cast<UINT>(LastScanFlagsSetting().GetValue()) & kKeptScanOptions;
  bool posted = false;
  if (selectedOnly) {
    for (CYVTessoItem* item : SelectedFileItems()) {
      CFileInfo* record = item->GetFileInfo(TRUE);
      if (!record) continue;
      // A file goes as a file: a folder job on a file's path counted no
      // files in it and wrote nothing.
      if (item->IsFolder())
        ShowMediascanProgress(new CMSM_Dir(record->GetPath(), kept | kScanFolder, 0));
      else
        ShowMediascanProgress(new CMSM_File(record->GetPath(), kept | kScanFile, 1));
      posted = true;
    }
  } else {
    // "E:\Music\Live" gives "E:\" and passes the test. A network path such as "\\server\share"
    // gives "\\s", has no colon in second place and posts nothing.
    const std::string root = std::string(GetCurrentPathText()).substr(0, 3);
    if (root.size() == 3 && root[1] == ':') {
      ShowMediascanProgress(new CMSM_Dir(root.c_str(), kept | kScanFolder, 0));
      posted = true;
    }
  }
  // TRUE says that at least one job was handed over, not that a scan has finished or succeeded.
  return posted ? TRUE : FALSE;
}

void CExplorerListBox::ExcludeFromDatabase() {
  // The cast gives null both for a missing handler and for one of another class, so a single test
  // covers the two cases. ExcludeFolder is called on the concrete class.
  auto* database = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  if (!database) return;
  for (CYVTessoItem* item : SelectedFileItems())
    if (item->IsFolder()) database->ExcludeFolder(item->GetFileInfo(TRUE), TRUE, FALSE);
}

void CExplorerListBox::ExcludeCurrentFolder() {
  auto* database = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  CTavikQZ* files = GetTavikQZ();
  if (!database || !files || !IsLocalFolderView()) return;
  std::string folder = GetCurrentPathText();
  if (folder.empty()) return;
  // A drive root already ends in a backslash, other folders may not; the test avoids a doubled
  // one.
  if (folder.back() != '\\') folder += '\\';
  auto* record = new CFileInfo();
  record->AddRef();
  // The current folder has no row in its own listing to take a record from, so one is read from
  // disk. If that fails, nothing is excluded and no notification goes out.
  if (files->ReadFileInfoFromDisk(CTessoPath(folder.c_str()), record, FALSE, nullptr, nullptr)) {
    database->ExcludeFolder(record, TRUE, FALSE);
    PostFileChangeNotification(folder.c_str(), folder.c_str(), 1);
  }
  record->Release();
}

// ---------------------------------------------------------------- selection

void CExplorerListBox::SelectAllFiles(BOOL select) {
  for (CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr); item; item = GetNextSiblingItem(item)) {
    CYVTessoItem* row = AsTessoRow(item);
    // A folder row is passed false, so selecting all files also takes away a folder's earlier
    // selection. With select false, all top-level rows are cleared.
    SelectItem(item, select && !(row && row->IsFolder()), true);
  }
}

BOOL CExplorerListBox::GetSelection(CFileInfoArray& array, int flags) {
  // The lowest four bits of flags become four separate switches: flags 5 passes 1, 0, 1, 0. Higher
  // bits are ignored.
  const BOOL result = CollectSelectedFileInfos(array, flags & 1, (flags >> 1) & 1, (flags >> 2) & 1, (flags >> 3) & 1);
  array.SetFolderText(GetCurrentPathText());
  const std::string display = GetDisplayPath().GetString();
  const std::string name = ExplorerListBoxCommandsLastComponent(display);
  // A root or a one-part name has no name of its own.
  array.SetSourceName(name == WithoutTrailingSlashes(display) ? "" : name.c_str());
  return result;
}

// ---------------------------------------------------------------- history and favourites

BOOL CExplorerListBox::BrowseTo(void* browseInfo) {
  // A cast from void* checks nothing, so the caller must pass a pointer to CBrowseFileInfo itself.
  // The real kind of state is found by the dynamic casts below.
  auto* state = static_cast<CBrowseFileInfo*>(browseInfo);
  if (!state) return FALSE;
  constexpr int kPlaylistList = 2951, kSearchResult = 1106, kRadioRecordings = 2966;
  if (auto* simple = dynamic_cast<CBFISimple*>(state)) {
    // Refused before anything is deleted, so the current listing stays as it was.
    if (simple->GetListId() == kPlaylistList) return FALSE;
    // The tree keeps its nodes and opens the way to the path instead.
    if (!IsTreeMode()) DeleteAllItems();
    CFileInfo* record = simple->GetRecord();
    // A volume that no drive holds now keeps "*" in its drive part.
    const bool missingVolume = record && std::string(record->GetPath()).substr(0, 2).find('*') != std::string::npos;
    // The record's path is preferred. If there is no record, or its path begins like "*:\", the
    // path stored in the state is used instead.
    NavigateTo(record && !missingVolume ? record->GetPath() : simple->GetPath(), nullptr);
  } else if (auto* filter = dynamic_cast<CBFIDatabaseFilter*>(state)) {
    const int id = filter->GetListId();
    if (id == kSearchResult) {
      DeleteAllItems();
      ShowDatabaseFilter(filter->GetFilter(), FALSE);
    } else if (id == kRadioRecordings) {
      ShowDatabaseFilter(filter->GetFilter(), FALSE);
      SetSortColumn(kSortPath, false);
      SortItems(nullptr);
    } else {
      ShowDatabaseFilter(filter->GetFilter(), TRUE);
    }
  } else {
    // Network browse states come with the network browsing.
    return FALSE;
  }
  // Reached only once the list has been filled for a known kind of state; the refused kinds have
  // returned FALSE and leave the current state alone.
  SwitchToState(state);
  if (CRV_RVTLCViewItem* first = GetFirstChildItem(nullptr)) EnsureItemVisible(first);
  return TRUE;
}

// ---------------------------------------------------------------- new folders

void CExplorerListBox::NewFolder() {
  if (!IsLocalFolderView()) return;
  const CString prompt = ProgramText(kNewFolderText, "New folder");
  CFilenameDlg dialog(prompt, this, false);
  dialog.SetPrompt(prompt);
  if (dialog.DoModal() != IDOK) return;
  // The result is not looked at: a refused or failed name simply leaves the listing unchanged.
  CreateFolder(dialog.GetFileNameString());
}

BOOL CExplorerListBox::CreateFolder(const char* name) {
  if (!name || !*name || !IsLocalFolderView()) return FALSE;
  CString text = name;
  // Shortened first, so that the checks below see the text that will really be used as the name.
  if (text.GetLength() > kNameLimit) text = text.Left(kNameLimit);
  MakeValidPathText(text);
  // A name is one component: no way up and no way into another folder.
  if (text.IsEmpty() || std::strpbrk(text.GetString(), "\\/") || text == "." || text == "..") return FALSE;
  std::string folder = GetCurrentPathText();
  if (folder.back() != '\\') folder += '\\';
  const std::string path = folder + text.GetString();
  // Fails if the name already exists, so a duplicate returns FALSE without a refresh or a
  // notification.
  if (!::CreateDirectory(path.c_str(), nullptr)) return FALSE;
  // The order matters: the new folder has a row only after the listing is read again, and the old
  // selection is cleared so that the new row ends up selected alone.
  Refresh();
  SelectAll(false);
  if (CRV_RVTLCViewItem* made = SelectItemByPath(path.c_str(), true, false, nullptr, true)) EnsureItemVisible(made);
  PostFileChangeNotification("", path.c_str(), 0);
  return TRUE;
}

// ---------------------------------------------------------------- the tree

int CExplorerListBox::OnItemExpanded(CRV_RVTLCViewItem* item) {
  // The base class runs first and its result is returned on each path, whatever the refill below
  // does.
  const int result = CPlaylistBox::OnItemExpanded(item);
  if (!item || !IsTreeMode()) return result;
  if (HasChildren(item)) {
    // A node filled earlier is only brought up to date; opening it from scratch is left to nodes
    // without children.
    RefreshSubfolders(item);
    return result;
  }
  OpenItem(item);
  // Asked a second time because OpenItem may just have added the children. The view is told to
  // expand only if it doesn't show the node expanded already.
  if (HasChildren(item)) {
    if (GetView() && !GetView()->IsExpanded(item)) GetView()->ExpandItem(item, true, false);
  } else {
    // Nothing below it: the node loses its expand button.
    if (CYVTessoItem* row = AsTessoRow(item)) row->SetUserData(0);
    RedrawItem(item);
  }
  return result;
}

