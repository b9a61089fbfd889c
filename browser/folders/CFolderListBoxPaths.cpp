// The folder list as a place to browse from, and its reaction to folders
// and drives that change under it.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "browser/explorer/CBFIDatabaseFilter.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/CFolderListBox.h"
#include "browser/folders/CFolderListboxFilter.h"
#include "browser/folders/FolderViewColumns.h"
#include "browser/items/CYVFolderViewItem.h"
#include "browser/stores/CBFISimple.h"
#include "files/drives/CDriveManager.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/handler/VolumeKeys.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/dbview/CFolderViewGroupedByType.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBVolume.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

// Places with this location code are told apart by their share, the others by their volume serial.
constexpr int kFolderListBoxPathsNetwork = 4;
constexpr int kPlaylistList = 2951;
constexpr int kEqual = 0;

// Places are compared without the closing separator. A drive root loses it too: "C:\" becomes
// "C:", and BehindDrive then leaves "".
std::string WithoutTrailingBackslash(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

std::string WithTrailingBackslash(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

// The path without its drive letter and colon; a network path stays whole.
std::string BehindDrive(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
}

// "\\server\share" of a network path, else "".
std::string ShareOf(const std::string& path) {
  // "\\nas\music\live" gives "\\nas\music". The search for the server's end starts at 2 to pass
  // the two leading backslashes; a path that names no more than server and share comes back whole.
  if (path.size() < 3 || path[0] != '\\' || path[1] != '\\') return std::string();
  const size_t server = path.find('\\', 2);
  if (server == std::string::npos) return path;
  const size_t share = path.find('\\', server + 1);
  return share == std::string::npos ? path : path.substr(0, share);
}

bool IsDirectory(const std::string& path) {
  if (path.empty()) return false;
  // A bare "C:" would mean the current directory of that drive and not its root, so the backslash
  // is put back for that one form.
  std::string probe = WithoutTrailingBackslash(path);
  // A drive root is asked for as itself.
  if (probe.size() == 2 && probe[1] == ':') probe += '\\';
  const DWORD attributes = ::GetFileAttributes(probe.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so without the first
  // test a missing path would pass as a directory.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// `path` equals `folder` or lies within it; case is ignored, and the folder
// ends at a separator, so that "\Trip" does not hold "\Trips".
bool IsWithin(const std::string& path, const std::string& folder, bool below) {
  if (path.size() < folder.size() || _strnicmp(path.c_str(), folder.c_str(), folder.size()) != 0) return false;
  if (path.size() == folder.size()) return true;
  // An empty folder is a drive root, which holds every path on its volume. Both texts must come
  // without a trailing backslash, or the character looked at here would be the wrong one.
  return below && (path[folder.size()] == '\\' || folder.empty());
}

CYVFolderViewItem* AsFolderRow(CRV_RVTLCViewItem* item) { return dynamic_cast<CYVFolderViewItem*>(item); }

bool FolderListBoxPathsHasExtension(const std::string& path, const char* extension) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('\\');
  // A dot in front of the last backslash belongs to a folder name: "\v1.0\cover" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  return _stricmp(path.c_str() + dot, extension) == 0;
}

}  // namespace

// ---------------------------------------------------------------- browse states

void* CFolderListBox::GetFilter() {
  // Gives the state for browsing the first selected folder, or null when there is none. A folder
  // on the disk is browsed by its path, one that is gone by a database condition on its directory
  // id. BrowseTo takes both kinds back and finds the row again.
  CYVFolderViewItem* folder = FirstSelectedFolder();
  CFileInfo* record = folder ? folder->GetFileInfo(TRUE) : nullptr;
  if (!record) return nullptr;
  const int listId = static_cast<int>(GetControlId());
  if (!record->IsOffline() && IsDirectory(record->GetPath())) {
    CBrowseFileInfo* state = new CBFISimple(listId, record->GetPath());
    state->AddRef();
    return state;
  }
  // The folder is gone from the disk (or its medium is): its files as the
  // database still has them.
  DbRef<rvdba::IRVDBCondition> files;
  if (DbFailed(rvdba::RVDBCreateColumnConditionInt(files.Put(), &rvdba::RVDBF_C_RefDirectoryID,
                                                   folder->GetDirectoryId(), kEqual)) ||
      !files)
    return nullptr;
  // AddVisibilityCondition works on the pointer itself and may leave a different one there. The
  // holder therefore lets go first, and what comes back is either taken over by a new holder or
  // released on failure.
  rvdba::IRVDBCondition* condition = files.Detach();
  if (!TheDatabaseHandler().AddVisibilityCondition(&condition, 1, 1)) {
    if (condition) condition->Release();
    return nullptr;
  }
  DbRef<rvdba::IRVDBCondition> visible(condition);
  auto* filter = new CFolderListboxFilter(visible.get(), record, folder->GetText().GetString());
  CBrowseFileInfo* state = new CBFIDatabaseFilter(listId, filter);
  state->AddRef();
  // The filter starts with one reference of its own, which ends here; from now on it lives through
  // the state.
  filter->Release();
  return state;
}

CYVFolderViewItem* CFolderListBox::FindFolderRow(CFileInfo* record) {
  if (!record) return nullptr;
  // The place is put together from what the record already knows, so unlike PlaceOf this needs no
  // question to the drive manager.
  Place place;
  place.location = LocationOfDriveType(record->m_driveType);
  place.serial = record->m_volumeSerial;
  place.share = record->m_driveText.GetString();
  place.behind = WithoutTrailingBackslash(BehindDrive(record->GetPath()));
  // The very same record wins over an equal place. The second pass is for a record made elsewhere
  // for the same folder, and it accepts no subfolders.
  for (const auto& entry : m_folderMap)
    if (entry.second->GetFileInfo(TRUE) == record) return entry.second;
  for (const auto& entry : m_folderMap)
    if (RowIsAt(entry.second, place, false)) return entry.second;
  return nullptr;
}

// Returns 1 when a row for the state was found, selected and scrolled into view. A null state, a
// missing folder view or an unknown folder gives 0 and leaves the selection as it was.
BOOL CFolderListBox::BrowseTo(void* browseInfo) {
  auto* state = static_cast<CBrowseFileInfo*>(browseInfo);
  if (!state || !m_folderView) return 0;
  CYVFolderViewItem* row = nullptr;
  if (auto* database = dynamic_cast<CBFIDatabaseFilter*>(state)) {
    if (auto* folder = dynamic_cast<CFolderListboxFilter*>(database->GetFilter())) row = FindFolderRow(folder->GetRecord());
  } else if (auto* simple = dynamic_cast<CBFISimple*>(state)) {
    // A state that came from the playlist does not move the selection of the folder list.
    if (simple->GetListId() != kPlaylistList) row = FindFolderRow(simple->GetRecord());
  }
  if (!row) return 0;
  SelectAll(false);
  SelectItem(row, true, false);
  EnsureItemVisible(row);
  return 1;
}

// ---------------------------------------------------------------- changed paths

CFolderListBox::Place CFolderListBox::PlaceOf(const char* path) {
  Place place;
  const std::string text = path ? path : "";
  place.location = LocationOfPath(text.c_str());
  place.behind = WithoutTrailingBackslash(BehindDrive(text));
  auto* drive = new CFileInfo();
  drive->AddRef();
  drive->SetPath(text.c_str());
  // The drive manager fills a temporary record from the path; its serial and drive text then
  // identify the volume.
  if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(drive);
  place.serial = drive->m_volumeSerial;
  place.share = place.location == kFolderListBoxPathsNetwork ? drive->m_driveText.GetString() : "";
  // When the manager has no text for a network path, the share is cut out of the path itself, so
  // that RowIsAt still has something to compare.
  if (place.location == kFolderListBoxPathsNetwork && place.share.empty()) place.share = ShareOf(text);
  drive->Release();
  return place;
}

// Checks the kind of location first, then the volume, then the path behind the drive. The drive
// letter plays no part, so a stick that was E: and comes back as F: still matches by its serial.
bool CFolderListBox::RowIsAt(CYVFolderViewItem* row, const Place& place, bool below) {
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  if (!record || row->GetLocationCode() != place.location) return false;
  if (place.location == kFolderListBoxPathsNetwork) {
    if (_stricmp(row->GetShareText().GetString(), place.share.c_str()) != 0) return false;
  } else if (record->m_volumeSerial != place.serial) {
    return false;
  }
  return IsWithin(WithoutTrailingBackslash(row->GetPathBehindDrive().GetString()), place.behind, below);
}

// Takes the row out of map and list, changes its path and puts it back where it now belongs. On
// false the row has been given up and the caller must not touch it again.
bool CFolderListBox::MoveRow(CYVFolderViewItem* row, const char* oldPath, const char* newPath) {
  // The map's and the list's references stay with the row while it is out.
  auto entry = m_folderMap.find(KeyOf(row));
  const bool mapped = entry != m_folderMap.end() && entry->second == row;
  if (mapped) m_folderMap.erase(entry);
  // The parent is fetched while the row still has one; a group left without rows is deleted with
  // its header.
  CRV_RVTLCViewItem* group = GetParentItem(row);
  RemoveItem(row, true);
  if (group && !HasChildren(group)) DeleteItem(group);
  row->ChangeDrive(oldPath, newPath);
  // A folder moved onto one the list shows already is that row now.
  if (FindFolderItem(row) || !InsertItemGrouped(row, nullptr)) {
    // These give back the two references that were kept while the row was out: the map's, if it
    // had one, and the list's.
    if (mapped) row->Release();
    row->Release();
    return false;
  }
  // A row that was not in the map brings no reference for it, so the new entry needs one.
  if (!mapped) row->AddRef();
  m_folderMap[KeyOf(row)] = row;
  return true;
}

void CFolderListBox::DeleteRowsMovingSelection(const std::vector<CYVFolderViewItem*>& rows) {
  auto leaving = [&](CRV_RVTLCViewItem* item) { return std::find(rows.begin(), rows.end(), item) != rows.end(); };
  CRV_RVTLCView* view = GetView();
  CRV_RVTLCViewItem* selected = nullptr;
  for (CYVFolderViewItem* row : rows)
    if (view && view->IsItemSelected(row)) {
      selected = row;
      break;
    }
  // The selection moves to the next row that stays, or to the previous one
  // when the selected row was the last.
  CRV_RVTLCViewItem* successor = nullptr;
  // The successor is looked for before anything is deleted, because the walk starts from the
  // selected row. Group headers and rows that are leaving too are passed over, and the backward
  // walk only runs when the forward one found nothing.
  if (selected) {
    for (CRV_RVTLCViewItem* i = GetNextItem(selected); i && !successor; i = GetNextItem(i))
      if (AsFolderRow(i) && !leaving(i)) successor = i;
    for (CRV_RVTLCViewItem* i = GetPrevItem(selected); i && !successor; i = GetPrevItem(i))
      if (AsFolderRow(i) && !leaving(i)) successor = i;
  }
  for (CYVFolderViewItem* row : rows) {
    CRV_RVTLCViewItem* group = GetParentItem(row);
    DeleteItem(row);
    if (group && !HasChildren(group)) DeleteItem(group);
  }
  if (successor) {
    SelectItem(successor, true, false);
    EnsureItemVisible(successor);
  }
}

// Applies one change to the list. Only an old path means the folder is gone, only a new one that
// it appeared, two different ones that it moved, and two equal ones that its thumbnail is to be
// redrawn. With kPathKept the old rows stay and the new folder is added. A path without a closing
// backslash counts as a file.
int CFolderListBox::SelectPath(const char* oldPath, const char* newPath, int flags) {
  std::string from = oldPath ? oldPath : "", to = newPath ? newPath : "";
  bool exact = false;
  if (!from.empty() && from.back() != '\\') {
    // Of files, only a folder's thumbnail cache concerns the folder list.
    if (to.empty()) return 0;
    if (!FolderListBoxPathsHasExtension(to, ".RVC3")) return 1;
    const size_t slash = to.find_last_of('\\');
    // "C:\Trip\a.RVC3" turns both paths into "C:\Trip\", and equal paths lead into the thumbnail
    // branch below.
    from = to = to.substr(0, slash == std::string::npos ? 0 : slash + 1);
    // The cache belongs to its folder alone; the folders within have their own.
    exact = true;
  }
  const bool toFolder = IsDirectory(to);
  CYVFolderViewItem* shown = nullptr;
  int changed = 0;
  if (!from.empty()) {
    const Place place = PlaceOf(from.c_str());
    // The rows are collected first, because MoveRow erases and inserts map entries, which must not
    // happen while the map is being walked.
    std::vector<CYVFolderViewItem*> rows;
    for (const auto& entry : m_folderMap)
      if (RowIsAt(entry.second, place, !exact)) rows.push_back(entry.second);
    if (!to.empty() && _stricmp(from.c_str(), to.c_str()) == 0) {
      for (CYVFolderViewItem* row : rows) {
        row->MarkThumbnailChanged();
        RedrawItem(row);
      }
      changed = rows.empty() ? 0 : 1;
    } else if (toFolder && !(flags & kPathKept)) {
      CRV_RVTLCView* view = GetView();
      for (CYVFolderViewItem* row : rows) {
        // Asked before the move, since the row leaves the list for a moment and may be released by
        // MoveRow.
        const bool selected = view && view->IsItemSelected(row);
        if (!MoveRow(row, WithTrailingBackslash(from).c_str(), WithTrailingBackslash(to).c_str())) continue;
        row->InvalidateFileInfo(TRUE);
        RedrawItem(row);
        changed = 1;
        if (selected) {
          SelectItem(row, true, true);
          // Of several selected rows the first one moved is the one scrolled into view at the end.
          if (!shown) shown = row;
        }
      }
    } else if (to.empty() && !rows.empty()) {
      DeleteRowsMovingSelection(rows);
      changed = 1;
    }
  }
  if (toFolder && ((flags & kPathKept) || from.empty())) {
    CYVFolderViewItem* added = AddFolderFromDatabase(WithTrailingBackslash(to).c_str(), FALSE);
    if (added) changed = 1;
    if (!shown) shown = added;
  }
  if (shown) EnsureItemVisible(shown);
  KickAsyncWork();
  return changed;
}

// ---------------------------------------------------------------- folders from the database

CYVFolderViewItem* CFolderListBox::AddFolderFromDatabase(const char* path, BOOL pinned) {
  // Reads the folder from the database and adds or updates its rows. The view is grouped by type,
  // so one folder can bring several rows; the last one shown is returned, or null when nothing was
  // added.
  if (!path || !*path) return nullptr;
  DbRef<rvdba::IRVDBCondition> folder;
  if (DbFailed(rvdba::RVDBCreateDirectoryCondition(folder.Put(), path)) || !folder) return nullptr;
  rvdba::IRVDBCondition* condition = folder.Detach();
  if (!TheDatabaseHandler().AddVisibilityCondition(&condition, 0, 1)) {
    if (condition) condition->Release();
    return nullptr;
  }
  DbRef<rvdba::IRVDBCondition> visible(condition);
  DbRef<rvdba::IRVDBRead> view;
  if (DbFailed(rvdba::RVDBCreateFolderViewGroupedByType(visible.get(), view.Put())) || !view ||
      DbFailed(view->AddColumnOfInterest(FolderViewColumns(), 0)) || DbFailed(view->Execute(-1)))
    return nullptr;
  std::vector<CYVFolderViewItem*> added;
  for (;;) {
    DbRef<rvdba::IRVDBDataSet> row;
    // Any answer other than RVDB_OK ends the loop; rows added up to then stay in the list.
    if (view->Fetch(row.Put()) != rvdba::RVDB_OK || !row) break;
    auto* item = new CYVFolderViewItem();
    item->AddRef();
    if (item->FillFromDirectory(row.get(), pinned) &&
        (!item->IsHidden() || CExplorerListBox::AreHiddenFilesShown())) {
      // The row the list shows may be one it already had and not the new item, so the returned
      // pointer is the one to keep. The Release below ends this loop's own reference in both
      // cases.
      if (CYVFolderViewItem* shown = AddOrUpdateFolderItem(item)) added.push_back(shown);
    }
    item->Release();
  }
  view.Reset();
  // Dates found for the folders are stored once the read is over.
  for (CYVFolderViewItem* row : added) row->SaveFoundCreationTime();
  return added.empty() ? nullptr : added.back();
}

// ---------------------------------------------------------------- drives

void CFolderListBox::OnDriveChanged(const char* rootPath, int) {
  if (!rootPath || !*rootPath) return;
  DbRef<rvdba::IRVDBVolume> volume;
  int location = 0, serial = 0;
  CString share, root;
  // The volume counts as known only when it was found and both its location and its serial could
  // be read. If one of these fails, the drive is treated as gone.
  const bool known = !DbFailed(rvdba::IRVDBVolume::ConstructLocalVolume(volume.Put(), rootPath)) && volume &&
                     !DbFailed(volume->GetLocation(&location)) && !DbFailed(volume->GetVolumeSerial(&serial));
  if (known && location == kFolderListBoxPathsNetwork) volume->GetNetworkRoot(&share);
  if (known && DbFailed(volume->GetDriveText(&root))) root.Empty();
  // The volume's own drive text is preferred; the path passed in stands in when that text is
  // missing or empty.
  const char* rootText = root.IsEmpty() ? rootPath : root.GetString();
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rootText[0])));

  std::vector<CYVFolderViewItem*> rows;
  for (const auto& entry : m_folderMap) rows.push_back(entry.second);
  for (CYVFolderViewItem* row : rows) {
    if (known) {
      // The database's volume: its kind with its serial, or its share.
      const bool same = row->IsOnLocationKind(location) &&
                        (location == kFolderListBoxPathsNetwork ? row->IsNetworkShare(share.GetString())
                                              : row->IsOnVolume(static_cast<DWORD>(serial)));
      // Only a path with a drive letter has a letter to give.
      const CString drive = row->GetDrivePart();
      if (!same || drive.GetLength() < 2 || drive[1] != ':') continue;
      row->SetDriveLetter(letter);
    } else {
      // With no volume to compare, the letter decides: rows that show the vanished drive's letter
      // lose it, and 0 stands for "no letter".
      if (!row->IsOnDriveLetter(rootPath)) continue;
      row->SetDriveLetter(0);
    }
    RedrawItem(row);
  }
}
