// Filling an explorer listing: the folders and files of a location through
// the database's records, the item class of each record, hidden files,
// audio comments, the sort of the explorer and the manual order.

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/perf/CAsynchPerformanceMeter.h"
#include "app/shares/CUNCConnectionMgr.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/CFolderRecordsReader.h"
#include "browser/explorer/ExplorerMeters.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/grouping/CYVCGroupItem.h"
#include "browser/items/CUNCRootListboxItem.h"
#include "browser/items/CUNCShareListboxItem.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "browser/items/CYVRegionContainerItem.h"
#include "browser/items/CYVRegionItem.h"
#include "browser/items/ColumnKinds.h"
#include "files/drives/CDriveManager.h"
#include "files/drives/CDriveManager_Tesso.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/paths/PathTexts.h"
#include "foundation/paths/RvFileFind.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/listing/CDBDirDirs.h"
#include "mediadb/listing/CDBDirInfos.h"
#include "mediadb/listing/FolderRows.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/FolderListing.h"
#include "platform/files/FoldCase.h"
#include "platform/files/ShownPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr WORD kHiddenBit = CFileInfo::A3_Private;
constexpr WORD kRegionContainerBit = 1u << 15, kRegionBit = 1u << 14;
// Tested against m_stateB, unlike the three bits above, which belong to m_stateA.
constexpr WORD kDetachedBit = 1u << 1;
constexpr DWORD kCompressed = 0x800;
constexpr int kSortPathColumn = 8;
constexpr UINT kExplorerListBoxFillNetworkPathsText = 64607;

// Hidden is the record's hide mark, or a dot name as the system marks it.
bool IsHiddenRecord(const CFileInfo& record) {
  // The mark hides even a parent entry, while the name test spares it. A name needs more than the
  // dot: ".cache" is hidden, "." is not.
  if (record.m_stateA & kHiddenBit) return true;
  RvOSAL::RvPath path(record.GetPath());
  CString name = path.IsFolder() ? path.GetLastFolderName() : path.GetFileName();
  return !record.IsParentEntry() && name.GetLength() > 1 && name[0] == '.';
}

// A folder of a drive (not the parent entry): listed before everything.
bool IsRealSubFolder(CYVTessoItem* item) {
  // A folder without a drive number, such as one on a network path, does not count here and gets
  // its place from FolderRank instead.
  CFileInfo* record = item->GetFileInfo(TRUE);
  return record && record->IsFolder() && !record->IsParentEntry() && *record->GetPath() &&
         record->GetDriveNumber() != -1;
}

int FolderRank(CYVTessoItem* item) {
  // Tested ahead of IsFolder, so that the hidden files node keeps its rank between the folders and
  // the files whatever it answers there.
  if (dynamic_cast<CYVHiddenFilesFolder*>(item)) return 2;
  if (!item->IsFolder()) return 3;
  return item->IsParentDirEntry() ? 0 : 1;
}

// The system's text for an error code, else its number.
CString SystemErrorText(DWORD error) {
  CString text;
  if (!GetSystemErrorText(error, text)) text.Format("%lu", static_cast<unsigned long>(error));
  text.TrimRight();
  return text;
}

bool HasAudioTracks(int drive) {
  // A missing drive, a missing manager, a failed query and a count of zero are all answered with
  // false.
  CDriveManager_Tesso* cdDrives = GetCDDriveManager();
  int count = 0;
  return drive >= 0 && cdDrives && cdDrives->GetTrackCount(drive, count) && count > 0;
}

CString TitleOf(const CFileInfo& record) { return RvOSAL::RvPath(record.GetPath()).GetFileTitleString(); }

}  // namespace

DWORD CExplorerListBox::AttributeMask(int flags) {
  // The flags mix file attributes with switches of the listing. The mask keeps the read-only,
  // hidden, system, directory and archive bits and adds the normal bit unless the caller opts out:
  // 0x10 becomes 0x90.
  DWORD mask = static_cast<DWORD>(flags) & 0x37;
  if (!(flags & kNoNormalAttribute)) mask |= FILE_ATTRIBUTE_NORMAL;
  return mask;
}

// Returns FALSE when the folder could not be opened, after switching the list's state; TRUE says
// it was opened, or that the root belongs to an audio CD, and not that rows were added. In tree
// mode without a node the folder is just tried and no rows are added.
BOOL CExplorerListBox::AddDirs(const CTessoPath& path, int flags, const char* filter, CRV_RVTLCViewItem* node,
                               WIN32_FIND_DATA* dotEntry) {
  ExplorerTiming timing(ExplorerMeter::AddDirs);
  const DWORD mask = AttributeMask(flags);
  RvOSAL::RvFileFind find;
  const RvOSAL::RvPath where(path.GetFullPath());
  bool found = find.FindFirst(where, "*");
  if (!found) {
    const DWORD error = find.GetLastError();
    if (path.IsUNC()) {
      // A share refused the log-on, or is not mounted yet: connected once
      // more (RetryShareLogon); a refusal that stays ends the listing
      // quietly, anything else is told.
      const bool refused = error == ERROR_ACCESS_DENIED || error == ERROR_LOGON_FAILURE;
      if ((refused || error == ERROR_BAD_NETPATH) && RetryShareLogon(path)) found = find.FindFirst(where, "*");
      if (!found && !refused) {
        CString format = ProgramText(kConnectionFailedText,
                                     "Connection with \"%s\" could not be established.\nThe following error code "
                                     "was provided:\n%s");
        CString text;
        text.Format(format.GetString(), path.GetFullPathString().GetString(), SystemErrorText(error).GetString());
        InfoMessageBox(text, 0, MB_OK | MB_ICONERROR, -1, this, nullptr);
      }
    } else if (error == ERROR_PATH_NOT_FOUND && where.IsRoot()) {
      // A remembered network drive that is not connected yet.
      if (CUNCConnectionMgr::GetInstance()->ReconnectMappedDrive(path)) found = find.FindFirst(where, "*");
    }
  }
  // An audio CD has no file system here: its root lists the drive's
  // tracks alone.
  if (!found && where.IsRoot() && HasAudioTracks(where.GetDriveNumber())) return TRUE;
  if (!found) {
    SwitchToState(nullptr);
    return FALSE;
  }

  if (!m_treeMode || node) {
    CAsynchPerformanceMeter& dbDirs = GetExplorerMeter(ExplorerMeter::DBDirs);
    dbDirs.Start();
    // Built once ahead of the loop; each folder found on the disk is then matched against it to
    // get its record.
    CDBDirDirs known(path.GetFullPathString());
    dbDirs.Stop();
    do {
      WIN32_FIND_DATA entry{};
      find.GetFindData(entry);
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      if (std::strcmp(entry.cFileName, ".") == 0) {
        // The "." entry is handed to the caller here, since IsListedSubFolder turns it down.
        if (dotEntry) *dotEntry = entry;
        continue;
      }
      if (!IsListedSubFolder(entry, mask)) continue;
      CFileInfo* record = known.GetFolderInfo(entry);
      if (!record) continue;
      if (!filter) {
        AddFileInfo(record, node, FALSE);
        continue;
      }
      CString prefix = record->GetPath();
      // The closing backslash makes the comparison stop at whole names. For the filter
      // "C:\Music\Rock\" the folder "C:\Music\" is on the way, but "C:\Mus\" is not.
      if (prefix.Right(1) != "\\") prefix += "\\";
      const bool onTheWay = _strnicmp(prefix, filter, prefix.GetLength()) == 0;
      if (onTheWay || m_treeMode)
        AddFileInfo(record, node, FALSE);
      else {
        // The record comes without a reference for this method. AddFileInfo takes and returns its
        // own; for a record that gets no row, this pair lets it go.
        record->AddRef();
        record->Release();
      }
      // A flat list wants the one folder that leads to the filter path, so the search ends there.
      // A tree goes on to show its siblings.
      if (onTheWay && !m_treeMode) break;
    } while (find.FindNext());
  }
  return TRUE;
}

bool CExplorerListBox::IsListedSubFolder(const WIN32_FIND_DATA& entry, DWORD mask) {
  if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0) return false;
  // Whether folders are listed at all depends on the directory bit in the caller's flags, which
  // AttributeMask passes through.
  return (mask & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CExplorerListBox::IsListedMediaFile(const WIN32_FIND_DATA& entry, int flags) {
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  const DWORD mask = AttributeMask(flags) | 0x2000;
  // Files here carry no archive mark, which nearly every file of the
  // system this listing was made for has; they are taken as marked.
  const DWORD a = (entry.dwFileAttributes & ~kCompressed) | FILE_ATTRIBUTE_ARCHIVE;
  const bool candidate = (a & mask) || (a == 0 && !(flags & kNoNormalAttribute)) || a == FILE_ATTRIBUTE_NORMAL ||
                         a == FILE_ATTRIBUTE_TEMPORARY;
  // The attributes decide first, then the name. A file marked normal, 0x80, has become 0xA0 above,
  // so a mask with either the normal or the archive bit accepts it.
  return candidate && IsBrowsableMediaFile(entry.cFileName);
}

// Also runs on the reader's worker thread, so it must work from its arguments alone and leave the
// list's rows and members untouched. The walk ends early when take returns false, and a folder
// that cannot be opened yields no entries and no message.
void CExplorerListBox::ListEntries(const CTessoPath& path, int flags, bool subFolders,
                                   const CFolderRecordsReader::Take& take) {
  const DWORD folderMask = AttributeMask(flags);
  RvOSAL::RvFileFind find;
  if (!find.FindFirst(RvOSAL::RvPath(path.GetFullPath()), "*")) return;
  do {
    WIN32_FIND_DATA entry{};
    find.GetFindData(entry);
    if (((subFolders && IsListedSubFolder(entry, folderMask)) || IsListedMediaFile(entry, flags)) && !take(entry))
      return;
  } while (find.FindNext());
}

void CExplorerListBox::AddFilesInList(const CTessoPath& path, int flags, CRV_RVTLCViewItem* node) {
  ExplorerTiming timing(ExplorerMeter::AddFilesInList);
  std::vector<WIN32_FIND_DATA> files;
  // The disk is read to its end before the database's records are fetched and the rows added.
  ListEntries(path, flags, false, [&files](const WIN32_FIND_DATA& entry) {
    files.push_back(entry);
    return true;
  });
  CAsynchPerformanceMeter& dbInfos = GetExplorerMeter(ExplorerMeter::AddBDirInfos);
  dbInfos.Start();
  CDBDirInfos known(path);
  dbInfos.Stop();
  bool manual = false;
  for (const WIN32_FIND_DATA& entry : files) {
    CAsynchPerformanceMeter& lookup = GetExplorerMeter(ExplorerMeter::AddLookup);
    lookup.Start();
    CFileInfo* record = known.GetFileInfo(entry);
    lookup.Stop();
    if (!record) continue;
    record->AddRef();
    // One file with an index above zero is enough to show the whole folder in its manual order.
    if (record->GetManualSortIndex() > 0) manual = true;
    {
      ExplorerTiming adding(ExplorerMeter::AddFileInfo);
      AddFileInfo(record, node, FALSE);
    }
    // Balances the AddRef above; a record that got neither a row nor a place among the hidden
    // files is freed here.
    record->Release();
  }
  // Grouped or not, the sort runs once over the whole listing.
  SetSortColumn(manual ? kManualOrderColumn : m_rememberedColumn, false);
}

// False tells the caller to list the folder itself. That holds for trees, filtered listings,
// listings without files and small folders, and also when the worker could not be started.
bool CExplorerListBox::ListsOnWorker(const CTessoPath& path, int flags, CRV_RVTLCViewItem* node, const char* filter) {
  if (node || m_treeMode || filter || (flags & kNoFiles)) return false;
  // Whether the folder is large is read only as far as the answer needs:
  // listing a large one here would be the freeze the worker is for. A
  // folder that could be opened for the count needs none of the retries
  // and messages of a folder that cannot.
  CString folder = path.GetFullPathString();
  EnsureTrailingBackslash(folder);
  if (!platform::FolderListing::HoldsMoreThan(folder.GetString(), kFilesListedAtOnce)) return false;
  return ReadRecordsOnWorker(path, flags);
}

bool CExplorerListBox::ReadRecordsOnWorker(const CTessoPath& path, int flags) {
  // Ends an earlier reading first, so that its batches cannot mix with those of the new folder.
  StopReadingRecords();
  // The catalogue is opened here: opening it may ask the user, which only
  // the GUI thread can.
  if (IDatabaseHandler* database = GetDatabaseHandler()) database->EnsureOpen();
  // The first callback runs on the worker and therefore captures copies of the path and flags, not
  // the list. The second one changes rows and members of the list.
  auto reader = std::make_unique<CFolderRecordsReader>(
      path, [path, flags](const CFolderRecordsReader::Take& take) { ListEntries(path, flags, true, take); },
      [this](std::vector<CFileInfo*>& records, bool done) { OnRecordsArrived(records, done); });
  // A reader that fails to start is dropped here and m_recordsReader stays empty, so
  // IsReadingRecords answers false.
  if (!reader->Start()) return false;
  m_arrivingManualOrder = false;
  m_recordsReader = std::move(reader);
  return true;
}

// Takes over one reference for each record in the batch and clears the vector. Steps that need the
// complete folder wait for done.
void CExplorerListBox::OnRecordsArrived(std::vector<CFileInfo*>& records, bool done) {
  const bool hadRows = GetFirstChildItem(nullptr) != nullptr;
  // AddFileInfo returns null for a hidden record even if it has just created the hidden files
  // node. Comparing the pointer before and after the loop finds that new node, so that it is
  // sorted in too.
  const CYVTessoItem* hiddenBefore = m_hiddenNode;
  std::vector<CRV_RVTLCViewItem*> added;
  for (CFileInfo* record : records) {
    if (record->GetManualSortIndex() > 0) m_arrivingManualOrder = true;
    if (CYVTessoItem* item = AddFileInfo(record, nullptr, FALSE)) added.push_back(item);
    record->Release();
  }
  records.clear();
  if (m_hiddenNode && m_hiddenNode != hiddenBefore) added.push_back(m_hiddenNode);
  // The rows shown are in order already: each batch is sorted in among
  // them, where sorting them all again with every batch cost the GUI
  // thread seconds on a folder of 100,000 files.
  const int column = m_arrivingManualOrder ? kManualOrderColumn : m_rememberedColumn;
  // Sorting in needs rows that already stand in this very order. The first batch, grouping, a
  // descending sort or a change of column, as when the first manual index turns up in a later
  // batch, calls for the full sort.
  if (hadRows && !IsGroupingActive() && column == GetSortColumn() && !IsSortDescending())
    SortInRows(added);
  else
    SetSortColumn(column, false);
  if (done) {
    if (m_parentEntryAwaited && m_listedDotEntry) AddParentEntry(nullptr, *m_listedDotEntry);
    m_parentEntryAwaited = false;
    // Waits for the last batch, because a picture and its audio comment may arrive in different
    // ones.
    DeleteHiddenFiles(TRUE);
  }
  // After a refresh the rows and the awaited selection belong to a new reading, so the rest of
  // this call must not touch them.
  if (done && TakeChangesToldWhileReading()) return;
  if (m_firstRowAwaited) {
    // The caret stays on the first row as later rows sort in before it,
    // until the user chooses another.
    CRV_RVTLCViewItem* selected = GetFirstSelectedItem();
    CRV_RVTLCViewItem* first = GetFirstChildItem(nullptr);
    // Untouched means that nothing is selected, or just the row this method selected itself. A
    // second selected row or a different one counts as the user's choice and ends the following.
    const bool untouched = !selected || (selected == m_caretGivenTo && !GetNextSelectedItem(selected));
    if (untouched && first && first != selected) {
      SelectAll(false);
      SelectItem(first, true, false);
      EnsureItemVisible(first);
      m_caretGivenTo = first;
    }
    m_firstRowAwaited = untouched && !done;
  }
  if (m_awaitedSelection) {
    // Copied, because the resets below free the original while its path and switches are still
    // needed.
    const AwaitedSelection awaited = *m_awaitedSelection;
    // After the last batch the wait ends, even if the path was not found.
    if (done) m_awaitedSelection.reset();
    if (CRV_RVTLCViewItem* item = FindItemByPath(awaited.path, nullptr)) {
      m_awaitedSelection.reset();
      SelectItem(item, awaited.select, awaited.extend);
      if (awaited.notify) NotifySelectionChanged();
      EnsureItemVisible(item);
    }
  }
  KickAsyncWork();
}

bool CExplorerListBox::TakeChangesToldWhileReading() {
  std::vector<ToldChange> changes;
  // Emptied by the swap before the replay, since SelectPath may add to the same member while the
  // loop runs.
  changes.swap(m_changesWhileReading);
  // The flag is cleared before Refresh, so that the new reading does not inherit it.
  if (std::exchange(m_refreshAfterReading, false)) {
    // Too many to replay: the folder is read again (and the selection
    // waited for is made by that listing's callers, not this one's).
    Refresh();
    return true;
  }
  // An empty new path was stored for a null one and is turned back into null for the replay.
  for (const ToldChange& change : changes)
    SelectPath(change.oldPath.c_str(), change.newPath.empty() ? nullptr : change.newPath.c_str(), change.flags);
  return false;
}

bool CExplorerListBox::IsReadingRecords() const { return m_recordsReader && m_recordsReader->IsRunning(); }

void CExplorerListBox::KeepForArrivingRows(const char* path, bool select, bool extend, bool notify) {
  // Without a reading under way there are no rows to wait for and the request is dropped. During
  // one, a later request replaces the earlier.
  if (!IsReadingRecords()) return;
  m_awaitedSelection = std::make_unique<AwaitedSelection>(AwaitedSelection{path, select, extend, notify});
}

// Besides the reader, this drops what was waiting for it: the selection, the caret, the changes
// told meanwhile and the parent entry. A caller that wants a selection in the new listing must ask
// for it afterwards.
void CExplorerListBox::StopReadingRecords() {
  m_awaitedSelection.reset();
  m_firstRowAwaited = false;
  m_caretGivenTo = nullptr;
  m_changesWhileReading.clear();
  m_refreshAfterReading = false;
  m_parentEntryAwaited = false;
  if (m_retiredReader && !m_retiredReader->IsDelivering()) m_retiredReader.reset();
  if (!m_recordsReader) return;
  m_recordsReader->Stop();
  // When this is reached from within OnRecordsArrived, the reader is still in the middle of its
  // own call and must not be destroyed under it. It is parked in m_retiredReader, and a later stop
  // frees it once it has finished delivering.
  if (m_recordsReader->IsDelivering())
    m_retiredReader = std::move(m_recordsReader);
  else
    m_recordsReader.reset();
}

// Chooses the row class from the record and inserts the row. Null does not just mean failure: a
// hidden record goes into the hidden files node and a detached one gets no row. The returned row
// belongs to the list, without a reference for the caller.
CYVTessoItem* CExplorerListBox::AddFileInfo(CFileInfo* record, CRV_RVTLCViewItem* parent, BOOL sorted) {
  if (!record) return nullptr;
  record->AddRef();
  // A record read from the disk alone names no volume yet; rows are found
  // again by path and volume.
  if (!record->m_volumeSerial && !record->IsParentEntry())
    if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(record);
  CYVTessoItem* item = nullptr;
  if (IsHiddenRecord(*record) && !AreHiddenFilesShown()) {
    CYVHiddenFilesFolder* hidden = nullptr;
    for (CRV_RVTLCViewItem* c = GetFirstChildItem(parent); c && !hidden; c = GetNextSiblingItem(c))
      hidden = dynamic_cast<CYVHiddenFilesFolder*>(c);
    // At the top level the node may have been inserted through the groups, where the walk over
    // direct children can miss it. The remembered pointer prevents a second one.
    if (!hidden && !parent) hidden = dynamic_cast<CYVHiddenFilesFolder*>(m_hiddenNode);
    if (!hidden) {
      hidden = new CYVHiddenFilesFolder();
      hidden->AddRef();  // the list's reference
      const bool in = sorted || (IsGroupingActive() && !parent)
                          ? InsertItemGrouped(hidden, parent) != 0
                          : CRV_RVTLCBaseListbox::InsertItemBefore(hidden, parent, nullptr);
      if (!in) {
        hidden->Release();
        record->Release();
        return nullptr;
      }
      if (!parent) {
        // m_hiddenNode holds a reference of its own next to the list's; DeleteItem and
        // DeleteAllItems give it back.
        hidden->AddRef();
        if (m_hiddenNode) m_hiddenNode->Release();
        m_hiddenNode = hidden;
      }
    }
    hidden->AddHiddenRecord(record);
    // Marked as seen so that the RemoveUnseenItems that follows a reading of regions keeps the
    // node.
    hidden->MarkSeen();
    record->Release();
    return nullptr;
  }
  // The order of the tests matters: a record with both bits becomes a container, and the detached
  // bit counts only for records that are neither container nor region.
  if (record->m_stateA & kRegionContainerBit)
    item = new CYVRegionContainerItem(record);
  else if (record->m_stateA & kRegionBit)
    item = new CYVRegionItem(record);
  else if (record->m_stateB & kDetachedBit) {
    record->Release();
    return nullptr;
  } else if (RvOSAL::RvPath(record->GetPath()).IsUNCServerShare())
    item = new CUNCShareListboxItem(record);
  else
    item = new CYVFileItem(record);
  item->AddRef();  // the list's reference
  if (m_treeMode && item->IsFolder()) item->SetUserData(1);
  const bool in = sorted
                      ? InsertItemGrouped(item, parent) != 0
                      : (IsGroupingActive() && !parent ? InsertItemGrouped(item, parent) != 0
                                                       : CRV_RVTLCBaseListbox::InsertItemBefore(item, parent, nullptr));
  // The row holds the record from here on. If the insertion failed, releasing the row below lets
  // both go.
  record->Release();
  if (!in) {
    item->Release();
    return nullptr;
  }
  if (dynamic_cast<CYVRegionContainerItem*>(item)) {
    CString path = item->GetFileInfo(TRUE)->GetPath();
    // Comes back into this method for the container's regions, with the new row as their parent,
    // so the row must already be in the list.
    AddRegionChildren(path, item);
    // A container opens even while its regions are not read yet.
    if (m_treeMode) item->SetUserData(1);
  }
  return item;
}

CYVTessoItem* CExplorerListBox::AddPlayerRecord(const BYTE* playerRecord, CRV_RVTLCViewItem* parent, BOOL sorted) {
  auto* record = new CFileInfo(playerRecord);
  // Keeps the record alive across AddFileInfo, which may return without a row; the Release below
  // then frees it.
  record->AddRef();
  CYVTessoItem* item = AddFileInfo(record, parent, sorted);
  record->Release();
  return item;
}

CYVTessoItem* CExplorerListBox::AddFolderRecord(const char* path, CRV_RVTLCViewItem* parent) {
  CTavikQZ* files = GetTavikQZ();
  if (!files || !path) return nullptr;
  auto* record = new CFileInfo();
  record->AddRef();
  CYVTessoItem* item = nullptr;
  // Inserted in sorted order, since this adds a single folder to rows that are already in place.
  if (files->GetFileInfo(path, record, FALSE, nullptr, FALSE, FALSE)) item = AddFileInfo(record, parent, TRUE);
  record->Release();
  return item;
}

namespace {

// The direct child of `parent` that shows `path`, or null.
CYVTessoItem* ChildShowing(CExplorerListBox& list, CRV_RVTLCViewItem* parent, const char* path) {
  for (CRV_RVTLCViewItem* child = list.GetFirstChildItem(parent); child; child = list.GetNextSiblingItem(child)) {
    auto* row = dynamic_cast<CYVTessoItem*>(child);
    CFileInfo* shown = row ? row->GetFileInfo(TRUE) : nullptr;
    if (shown && IsSamePathSpelling(shown->GetPath(), path)) return row;
  }
  return nullptr;
}

// Hands a record of each entry the database keeps inside the container to
// `take`; false without a database.
template <typename Take>
bool ForEachRegionRecord(const char* container, Take take) {
  CDatabaseHandler* handler = OpenDatabaseHandler();
  if (!handler || !container || !*container) return false;
  // The record is released after each call of take, so a callback that wants to keep it must take
  // its own reference, as AddFileInfo does through the row.
  return ForEachFolderRow(container, CDatabaseHandler::GetFileInfoColumns(), [&](rvdba::IRVDBDataSet* row) {
    auto* record = new CFileInfo();
    record->AddRef();
    if (handler->LookUpFileInfoFromSet(record, row)) take(record);
    record->Release();
  });
}

}  // namespace

void CExplorerListBox::AddRegionChildren(const char* path, CRV_RVTLCViewItem* container) {
  // Without a database the method leaves before the seen marks are cleared. Otherwise the sweep at
  // the end would remove the regions shown so far.
  if (!container || !OpenDatabaseHandler()) return;
  ClearSeenFlagsRecursive(container);
  ForEachRegionRecord(path, [&](CFileInfo* record) {
    AddFileInfo(record, container, FALSE);
  });
  RemoveUnseenItems(container);
}

// Brings the container in line with the database while keeping the rows that still apply. With A
// and B shown and B and C stored, B is redrawn, C is added and A, left unmarked, is removed at the
// end.
BOOL CExplorerListBox::RefreshRegionChildren(const char* path, CRV_RVTLCViewItem* container) {
  if (!container || !OpenDatabaseHandler()) return FALSE;
  BOOL changed = FALSE;
  ClearSeenFlagsRecursive(container);
  ForEachRegionRecord(path, [&](CFileInfo* record) {
    CYVTessoItem* shown = ChildShowing(*this, container, record->GetPath());
    if (shown && IsHiddenRecord(*record) && !AreHiddenFilesShown()) {
      // A region hidden since it was shown moves into the hidden files.
      DeleteItem(shown);
      shown = nullptr;
    }
    if (shown) {
      // The mark keeps the row through the sweep below; then its record is renewed and redrawn.
      shown->MarkSeen();
      shown->InvalidateFileInfo(TRUE);
      RedrawItem(shown);
      changed = TRUE;
      return;
    }
    // Inserted in sorted order, as the regions around it are already shown. A region that goes
    // into the hidden files returns null and does not count as a change.
    if (AddFileInfo(record, container, TRUE)) changed = TRUE;
  });
  RemoveUnseenItems(container);
  return changed;
}

void CExplorerListBox::AddMyComputerChildren(CRV_RVTLCViewItem* node) {
  const DWORD drives = GetLogicalDrives();
  CTavikQZ* files = GetTavikQZ();
  // Drives added to a node that already holds some join them in order;
  // the ones it holds stay as they are.
  const BOOL sorted = node && HasChildren(node);
  for (int index = 0; index < 26 && files; ++index) {
    // Bit 0 stands for drive A, so index 2 with its bit set gives "C:\".
    if (!(drives & (1u << index))) continue;
    CString root;
    root.Format("%c:\\", 'A' + index);
    if (sorted && FindItemByPath(root, node)) continue;
    auto* record = new CFileInfo();
    record->AddRef();
    record->SetPath(root);
    record->SetType(FileTypeFolder);
    // The volume has to be read before the display name is made, because the name is built from
    // the volume label.
    if (CDriveManager* manager = GetDriveManager()) manager->FillVolumeInfo(record);
    record->SetDisplayName(platform::ShownDriveName(record->m_volumeLabel.GetString(), root.GetString()).c_str());
    AddFileInfo(record, node, sorted);
    record->Release();
  }
  // The drives end with the network paths, however often they are listed.
  for (CRV_RVTLCViewItem* c = GetFirstChildItem(node); c; c = GetNextSiblingItem(c))
    if (CYVTessoItem* row = AsTessoRow(c); row && row->GetFileInfo(TRUE) && IsUNCRootPath(row->GetFileInfo(TRUE)->GetPath()))
      return;
  auto* record = new CFileInfo();
  record->AddRef();
  record->SetPath(kUNCRootPath);
  record->SetType(FileTypeFolder);
  record->SetDisplayName(ProgramText(kExplorerListBoxFillNetworkPathsText, "Network paths"));
  // A pseudo folder: never read from the disk.
  record->MarkUpToDate(TRUE);
  auto* network = new CUNCRootListboxItem(record);
  record->Release();
  network->AddRef();  // the list's reference
  if (m_treeMode) network->SetUserData(1);
  const bool in =
      sorted ? InsertItemGrouped(network, node) != 0 : CRV_RVTLCBaseListbox::InsertItemBefore(network, node, nullptr);
  // Gives back the list's reference when the list did not take the row, which frees it.
  if (!in) network->Release();
}

// Adds nothing without a connected drive, an inserted medium and a track count. Tracks are asked
// for by an index that starts at 0, and a track whose record cannot be made is skipped.
void CExplorerListBox::AddAudioCDTracks(const CTessoPath& root, CRV_RVTLCViewItem* node) {
  const int drive = RvOSAL::RvPath(root.GetFullPath()).GetDriveNumber();
  CDriveManager* drives = GetDriveManager();
  CDriveManager_Tesso* cdDrives = GetCDDriveManager();
  CTavikQZ* files = GetTavikQZ();
  if (drive < 0 || !drives || !cdDrives || !files) return;
  if (!drives->IsDriveConnected(drive) || !drives->IsMediaPresent(drive)) return;
  int count = 0;
  if (!cdDrives->GetTrackCount(drive, count)) return;
  // An audio CD holds at most 99 tracks, whatever the drive reports.
  count = std::min(count, kMaxAudioTracks);
  for (int track = 0; track < count; ++track) {
    auto* record = new CFileInfo();
    record->AddRef();
    if (files->GetCDTrackFileInfo(drive, track, record)) AddFileInfo(record, node, TRUE);
    record->Release();
  }
  SetSortColumn(kSortPathColumn, false);
  if (node) SortItems(node);
}

// Joins a picture and an audio file with the same title into one row: "a.jpg" takes "A.wav" as its
// companion and the audio row goes. Case is ignored, either may come first, and two files of the
// same kind are left alone. Returns TRUE when rows were deleted.
BOOL CExplorerListBox::DeleteHiddenFiles(BOOL reset) {
  ExplorerTiming timing(ExplorerMeter::DeleteHiddenFiles);
  if (!IsHidingAudioComments() || GetItemCount() == 0) return FALSE;
  std::map<std::string, CYVFileItem*> titles;
  std::vector<CRV_RVTLCViewItem*> doomed;
  for (CRV_RVTLCViewItem* c : ListedRows(*this)) {
    auto* row = dynamic_cast<CYVFileItem*>(c);
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    if (!record) continue;
    const UINT kind = record->GetMediaClass();
    if (kind != MediaClassPicture && kind != MediaClassAudio) continue;
    // A reset starts the pairing afresh for a complete listing. Without it the earlier companions
    // stay, which they must, since their own rows are gone and would not be found again.
    if (kind == MediaClassPicture && reset) row->SetCompanion(nullptr);
    const std::string title = platform::FoldCase(TitleOf(*record).GetString());
    auto known = titles.find(title);
    if (known == titles.end()) {
      titles.emplace(title, row);
      continue;
    }
    CYVFileItem* other = known->second;
    CFileInfo* otherRecord = other->GetFileInfo(TRUE);
    const UINT otherKind = otherRecord ? otherRecord->GetMediaClass() : MediaClassOther;
    if (kind == MediaClassAudio && otherKind == MediaClassPicture) {
      other->SetCompanion(record);
      doomed.push_back(row);
    } else if (kind == MediaClassPicture && otherKind == MediaClassAudio) {
      row->SetCompanion(otherRecord);
      // The picture takes over the title, so a further audio file of that name meets the picture.
      // With b.wav, b.jpg and b.mp3 in this order, both audio rows go and b.mp3 ends up as the
      // companion.
      known->second = row;
      doomed.push_back(other);
    }
  }
  // Deleted after the walk, because the titles map and the walk still point to these rows while it
  // runs.
  for (CRV_RVTLCViewItem* item : doomed) DeleteItem(item);
  return doomed.empty() ? FALSE : TRUE;
}

// ---------------------------------------------------------------- sorting

int CExplorerListBox::CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) {
  CYVTessoItem* first = AsTessoRow(a);
  CYVTessoItem* second = AsTessoRow(b);
  if (!first || !second || dynamic_cast<CYVCGroupItem*>(a) || dynamic_cast<CYVCGroupItem*>(b))
    return CPlaylistBox::CompareItems(a, b, column, descending);
  // A descending sort turns the result round. Multiplying by -1 cancels that, so the fixed orders
  // below, such as folders before files, hold in both directions.
  const int flip = descending ? -1 : 1;
  // Real sub folders, then the parent entry, other folders, the special
  // nodes, and the files.
  const bool local1 = IsRealSubFolder(first), local2 = IsRealSubFolder(second);
  if (local1 != local2) return (local1 ? -1 : 1) * flip;
  const int rank1 = FolderRank(first), rank2 = FolderRank(second);
  if (rank1 != rank2) return (rank1 < rank2 ? -1 : 1) * flip;
  CFileInfo* r1 = first->GetFileInfo(TRUE);
  CFileInfo* r2 = second->GetFileInfo(TRUE);
  if (r1 && r2) {
    const bool region1 = (r1->m_stateA & kRegionBit) != 0, region2 = (r2->m_stateA & kRegionBit) != 0;
    // Regions come after the other files and among themselves are ordered by display name, with
    // case counting, whatever column is chosen.
    if (region1 != region2) return (region1 ? 1 : -1) * flip;
    if (region1) {
      const int order = std::strcmp(r1->GetDisplayName(), r2->GetDisplayName());
      return (order < 0 ? -1 : order > 0 ? 1 : 0) * flip;
    }
    if (column == kManualOrderColumn) {
      // Smaller first whatever the direction.
      const LONG i1 = r1->GetManualSortIndex(), i2 = r2->GetManualSortIndex();
      return (i1 < i2 ? -1 : i1 > i2 ? 1 : 0) * flip;
    }
    if (IsLocalFolderView()) {
      const bool list1 = r1->GetMediaClass() == MediaClassPlaylist, list2 = r2->GetMediaClass() == MediaClassPlaylist;
      // In a local folder the playlists follow the other files in either direction.
      if (list1 != list2) return (list1 ? 1 : -1) * flip;
    }
    // A drive list is ordered by its paths, whichever other column was chosen.
    if (IsDriveListView() && column != kSortPathColumn)
      return CPlaylistBox::CompareItems(a, b, kSortPathColumn, descending);
  }
  return CPlaylistBox::CompareItems(a, b, column, descending);
}

void CExplorerListBox::SetSortColumn(int column, bool descending) {
  CPlaylistBox::SetSortColumn(column, descending);
  // The manual order is not remembered, so that the list has an ordinary column to return to when
  // it leaves the folder.
  if (column != kManualOrderColumn) m_rememberedColumn = column;
  ExplorerListeners::ForEachLocked([&](IExplorerListboxListener* listener) { listener->OnSortChanged(this); });
}

void CExplorerListBox::LoadListState(const char* section, const char* prefix) {
  CPlaylistBox::LoadListState(section, prefix);
  if (GetSortColumn() != kManualOrderColumn) m_rememberedColumn = GetSortColumn();
}

void CExplorerListBox::SaveListState(const char* section, const char* prefix) {
  if (GetSortColumn() != kManualOrderColumn) {
    CPlaylistBox::SaveListState(section, prefix);
    return;
  }
  // The manual order belongs to the folder; the list keeps its own column.
  const int saved = GetSortColumn();
  const bool descending = IsSortDescending();
  // The remembered column is put in place just for the saving and the manual one restored
  // afterwards. The call goes to the base list directly, so no listener hears of it and
  // m_rememberedColumn stays as it is.
  CRV_RVTLCBaseListbox::SetSortColumnEx(m_rememberedColumn, descending, false);
  CPlaylistBox::SaveListState(section, prefix);
  CRV_RVTLCBaseListbox::SetSortColumnEx(saved, descending, false);
}

void CExplorerListBox::SwitchToManualOrder() {
  if (GetSortColumn() == kManualOrderColumn) return;
  m_rememberedColumn = GetSortColumn();
  InfoMessageBox(ProgramText(kManualOrderInfoText,
                             "The order you give the files is saved with the folder. Choose \"Manual\" in the "
                             "sort menu to bring it back."),
                 kManualOrderInfoText, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
  // Numbers the rows 0, 1, 2 as they stand, before the switch below, so that sorting by these
  // numbers leaves them in place. The first row's 0 does not count as a manual index elsewhere;
  // the rows after it make the folder a manual one.
  LONG index = 0;
  for (CRV_RVTLCViewItem* c = GetFirstChildItem(nullptr); c; c = GetNextSiblingItem(c))
    if (CYVTessoItem* row = AsTessoRow(c))
      if (CFileInfo* record = row->GetFileInfo(TRUE)) record->SetManualSortIndex(index++, FALSE);
  SetSortColumn(kManualOrderColumn, false);
}

// Writes indexes and other pending changes of the rows to the database. It needs the rows and the
// current sort column, so DeleteAllItems calls it before clearing either.
void CExplorerListBox::KeepManualOrder() {
  IDatabaseHandler* database = GetDatabaseHandler();
  bool asked = false, disregard = false;
  for (CRV_RVTLCViewItem* c = GetFirstChildItem(nullptr); c; c = GetNextSiblingItem(c)) {
    CYVTessoItem* row = AsTessoRow(c);
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    if (!record || row->IsParentDirEntry()) continue;
    const bool manual = record->GetManualSortIndex() > 0;
    const bool changed = (record->m_stateB & CFileInfo::B3_SortIndexChanged) != 0;
    // A record without a manual index, a changed index or pending usage has nothing to store.
    if (!manual && !changed && record->GetPendingUsage() == 0) continue;
    if (manual && GetSortColumn() != kManualOrderColumn && !asked) {
      // Asked once at most; the answer then holds for the remaining rows of the folder.
      asked = true;
      CString format = ProgramText(kDisregardManualText,
                                   "You have sorted the files in this folder manually, but subsequently changed the "
                                   "sorting to \"%s\".\nDo you wish to disregard your manual sort?");
      CString question, column;
      GetColumnName(column, GetSortColumn());
      question.Format(format.GetString(), column.GetString());
      disregard = InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) == IDYES;
    }
    // The index goes back to 0 before the write below, so the database takes over the dropped
    // order.
    if (disregard && manual) record->SetManualSortIndex(0, TRUE);
    if (database && database->IsOpen()) database->WriteFileInfo(record, nullptr, FALSE, FALSE, nullptr);
  }
}

void CExplorerListBox::RemoveItem(CRV_RVTLCViewItem* item, bool detach) {
  // Comes before the base class, which may let go of the item that the index still refers to.
  ForgetDatabaseItem(item);
  CPlaylistBox::RemoveItem(item, detach);
}

void CExplorerListBox::DeleteItem(CRV_RVTLCViewItem* item) {
  if (!item) return;
  ForgetDatabaseItem(item);
  // Read while the item still exists; the listeners below are told of it after the deletion.
  const bool selected = GetView() && GetView()->IsItemSelected(item);
  if (item == m_hiddenNode) {
    // Gives back the extra reference alone. The list's own one keeps the node alive until the base
    // class deletes it.
    m_hiddenNode->Release();
    m_hiddenNode = nullptr;
  }
  CPlaylistBox::DeleteItem(item);
  ExplorerListeners::ForEachLocked(
      [&](IExplorerListboxListener* listener) { listener->OnItemDeleted(this, selected ? 1 : 0); });
}

void CExplorerListBox::DeleteAllItems() {
  // The order counts: the reader stops first so that no batch joins a list being emptied, and the
  // manual order is stored while there are still rows to read it from.
  StopReadingRecords();
  KeepManualOrder();
  m_databaseIndex.clear();
  CPlaylistBox::DeleteAllItems();
  // The manual order belongs to the folder just left, so the next one starts with the remembered
  // column. Setting it after the rows are gone leaves nothing to sort.
  if (GetSortColumn() == kManualOrderColumn)
    CRV_RVTLCBaseListbox::SetSortColumnEx(m_rememberedColumn, IsSortDescending(), false);
  if (m_hiddenNode) m_hiddenNode->Release();
  m_hiddenNode = nullptr;
}
