/*
 * Shows the database's folders as sorted, grouped rows and keeps them in step with it. Database
 * events and restarts of the background work only arm a timer; OnTimer makes sure that the
 * database is open, calls Fill and derives from its duration when the next refill is due. Fill
 * runs the query, merges the results into the rows through m_folderMap and removes rows that were
 * not seen again. The list and the map each hold a reference to a row, so whoever removes one must
 * release both. Menu and WM_COMMAND commands meet in OnFolderCommand.
 */
#include "browser/folders/CFolderListBox.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "browser/columnedit/CCEOnFolderDate.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/FolderViewColumns.h"
#include "browser/items/CYVFolderViewItem.h"
#include "browser/lists/IFilesListServices.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/paths/PathTexts.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/Mfc.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/dbview/CFolderViewGroupedByType.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/TreeListDefs.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr int kDatabaseEvent = 7;
// Milliseconds; RefillDelay keeps the timer's delay within these limits.
constexpr UINT kMinimumDelay = 10, kMaximumDelay = 20000;
// While the database is still opening, fills wait this long at most.
constexpr DWORD kOpenWait = 10000;
constexpr int kFixed = 1, kNetwork = 4;

// Null gives an empty text. The lambda takes unsigned char because std::toupper is undefined for
// negative values, which bytes above 127 can have as plain char.
std::string Upper(const char* text) {
  std::string out = text ? text : "";
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// Null for a row of another type, and for a null item.
CYVFolderViewItem* AsFolder(CRV_RVTLCViewItem* item) { return dynamic_cast<CYVFolderViewItem*>(item); }

bool FirstKind(int location) { return location == kFixed || location == kNetwork; }

constexpr UINT kKeyDelay = 500;
constexpr int kThumbnailCell = 48;
constexpr int kFallbackBarHeight = 5;

bool FolderListBoxIsSet(const FILETIME& time) { return time.dwLowDateTime != 0 || time.dwHighDateTime != 0; }

// Folders on volumes the database does not know sort before all others.
LONG DatabaseVolumeOf(const CFileInfo* record) {
  if (!record || !(record->m_volumeFlags & CVolumeInfo::VolumeIdKnown)) return -1;
  return record->m_databaseVolumeId;
}

}  // namespace

// The strict order std::map needs: location first, then drive, then path. Rows whose three fields
// agree count as the same folder.
bool CFolderListBox::FolderKey::operator<(const FolderKey& other) const {
  if (location != other.location) return location < other.location;
  if (drive != other.drive) return drive < other.drive;
  return path < other.path;
}

// m_nextRefill starts at the present time, so the first database event gets the shortest delay;
// OnTimer also measures its wait for the opening database from here.
CFolderListBox::CFolderListBox()
    : CGroupedSortBase("GroupItemFolderlistBG.jpg", nullptr, 22, 5, -12, 700), m_nextRefill(::GetTickCount()) {
  const COLORREF magenta = RGB(255, 0, 255);
  m_fillBarImage.Load("FolderListFillCtrl.BMP", &magenta, 1, 1);
  // Two idle workers per job kind, each with a scratch row of its own;
  // without them the list runs without background work.
  InstallItemAsyncWork(this, new CYVListboxAsyncWork(this), [] { return new CYVFolderViewItem(); });
}

CFolderListBox::~CFolderListBox() {
  for (auto& entry : m_folderMap) entry.second->Release();
  m_folderMap.clear();
  if (m_folderView) m_folderView->Release();
}

// Identifies a folder by its location code, its share (network) or volume serial (elsewhere), and
// its path. Share and path are put in upper case, so spellings that differ only in case meet in
// one key. Without a record the drive stays empty. ForgetFolder computes the key anew, so it finds
// a row only while these values are the ones it was added with.
CFolderListBox::FolderKey CFolderListBox::KeyOf(CYVFolderViewItem* item) {
  FolderKey key;
  key.location = item->GetLocationCode();
  if (key.location == kNetwork) {
    key.drive = Upper(item->GetShareText().GetString());
  } else if (CFileInfo* record = item->GetFileInfo(TRUE)) {
    key.drive = std::to_string(record->m_volumeSerial);
  }
  key.path = Upper(item->GetPathBehindDrive().GetString());
  return key;
}

// ---------------------------------------------------------------- rows

CYVFolderViewItem* CFolderListBox::FindFolderItem(CYVFolderViewItem* like) {
  // `like` only supplies the key and need not be in the list. The row returned is borrowed: no
  // reference is added for the caller.
  if (!like) return nullptr;
  auto found = m_folderMap.find(KeyOf(like));
  return found == m_folderMap.end() ? nullptr : found->second;
}

// Returns the row that now stands for the folder: the one already there, `item` itself when it was
// added, or null when it could not be inserted. Fill compares the result with its spare row to
// learn whether the list took it. The map gets its entry only after the insertion worked, so a
// failure leaves it unchanged.
CYVFolderViewItem* CFolderListBox::AddOrUpdateFolderItem(CYVFolderViewItem* item) {
  if (!item) return nullptr;
  FolderKey key = KeyOf(item);
  auto found = m_folderMap.find(key);
  if (found != m_folderMap.end()) {
    CYVFolderViewItem* row = found->second;
    // The first test keeps a row from being merged into itself; a redraw follows only when
    // MergeRow reports true.
    if (row != item && row->MergeRow(item)) RedrawItem(row);
    return row;
  }
  item->AddRef();  // the list's reference
  if (!InsertItemGrouped(item, nullptr)) {
    item->Release();
    return nullptr;
  }
  item->AddRef();  // the map's
  m_folderMap.emplace(std::move(key), item);
  return item;
}

void CFolderListBox::ForgetFolder(CYVFolderViewItem* folder) {
  auto found = m_folderMap.find(KeyOf(folder));
  // Another row may be stored under the same key; its entry and reference must stay. For the row
  // itself the map's reference goes below, so a caller that goes on using it needs the list's or
  // its own.
  if (found == m_folderMap.end() || found->second != folder) return;
  m_folderMap.erase(found);
  folder->Release();
}

void CFolderListBox::DeleteItem(CRV_RVTLCViewItem* item) {
  // The row leaves the map too; otherwise a later Fill would find it there and merge results into
  // a row that is no longer shown.
  if (CYVFolderViewItem* folder = AsFolder(item)) ForgetFolder(folder);
  CGroupedSortBase::DeleteItem(item);
}

void CFolderListBox::DeleteAllItems() {
  // The map is emptied together with the list, so that the next Fill inserts its folders anew.
  for (auto& entry : m_folderMap) entry.second->Release();
  m_folderMap.clear();
  CGroupedSortBase::DeleteAllItems();
}

// ---------------------------------------------------------------- filling

bool CFolderListBox::CreateFolderView() {
  // Called only while m_folderView is null, since assigning over an older view would lose its
  // reference. Each failure returns before the member is set, so the next Fill tries again.
  DbRef<rvdba::IRVDBCondition> visible;
  if (!TheDatabaseHandler().AddVisibilityCondition(visible.Put(), 0, 1) || !visible) return false;
  DbRef<rvdba::IRVDBRead> view;
  if (DbFailed(rvdba::RVDBCreateFolderViewGroupedByType(visible.get(), view.Put())) || !view) return false;
  if (DbFailed(view->AddColumnOfInterest(FolderViewColumns(), 0))) return false;
  if (GetSafeHwnd()) view->WatchEvent(kDatabaseEvent, GetSafeHwnd(), kDatabaseEventMessage);
  // Detach hands the reference over to the member, and the destructor releases it.
  m_folderView = view.Detach();
  DeleteAllItems();
  return true;
}

void CFolderListBox::Fill() {
  if (!IsViewVisible()) {
    // A hidden list runs no query; the flag records that a refill is due.
    m_refillPending = 1;
    return;
  }
  if (!m_folderView && !CreateFolderView()) return;
  // First half of a sweep: the rows lose their seen flags here, and those still without one after
  // the query go in RemoveUnseenItems.
  ClearSeenFlagsRecursive(nullptr);
  if (!DbFailed(m_folderView->Execute(-1))) {
    CYVFolderViewItem* spare = nullptr;
    // The data set is released in the loop's step, which also runs after `continue`, so skipped
    // rows do not leak.
    for (rvdba::IRVDBDataSet* row = nullptr; m_folderView->Fetch(&row) == rvdba::RVDB_OK; row->Release()) {
      if (!spare) {
        // One spare row is filled again and again until the list takes it; a query that only meets
        // known folders thus allocates a single row.
        spare = new CYVFolderViewItem();
        spare->AddRef();
      }
      if (!spare->FillFromDirectory(row, FALSE)) continue;
      if (spare->IsHidden() && !CExplorerListBox::AreHiddenFilesShown()) continue;
      // Equal pointers mean that the spare was inserted: list and map hold references of their
      // own, and Fill gives up its own. Otherwise the spare was merged or refused and serves the
      // next result.
      if (AddOrUpdateFolderItem(spare) == spare) {
        // The list keeps it; the next row needs a new spare.
        spare->Release();
        spare = nullptr;
      }
    }
    // The last spare, if the list did not take it, is owned by Fill alone.
    if (spare) spare->Release();
    for (auto& entry : m_folderMap) entry.second->SaveFoundCreationTime();
  }
  RemoveUnseenItems(nullptr);
  KickAsyncWork();
}

// ---------------------------------------------------------------- throttling

UINT CFolderListBox::RefillDelay(DWORD nextRefill, DWORD now) {
  // The unsigned difference read as signed survives the wrap of the tick count: next 5 and now
  // 0xFFFFFFF6 give 15 ms. A time already past gives a negative wait, which is raised to 10 ms;
  // the longest is 20 s.
  const auto wait = static_cast<LONG>(nextRefill - now);
  return static_cast<UINT>(std::clamp<LONG>(wait, kMinimumDelay, kMaximumDelay));
}

void CFolderListBox::StartRefillTimer(UINT delay) {
  // A running timer is left as it is, so a burst of events ends in one refill, and a later,
  // shorter delay does not bring it forward.
  if (m_refillTimer || !GetSafeHwnd()) return;
  m_refillTimer = SetTimer(kRefillTimer, delay, nullptr);
}

LRESULT CFolderListBox::OnDatabaseEvent(WPARAM, LPARAM) {
  if (!IsViewVisible()) {
    m_refillPending = 1;
    return 0;
  }
  m_refillPending = 0;
  // The query is left to the timer, so the handler returns at once however many events arrive.
  StartRefillTimer(RefillDelay(m_nextRefill, ::GetTickCount()));
  return 0;
}

int CFolderListBox::RestartAsyncWork() {
  const int result = CGroupedSortBase::RestartAsyncWork();
  m_refillPending = 0;
  // Goes past RefillDelay: unless a timer is already running, the refill comes almost at once,
  // even after a slow one.
  StartRefillTimer(1);
  return result;
}

void CFolderListBox::OnTimer(UINT_PTR id) {
  if (id != kRefillTimer) {
    CGroupedSortBase::OnTimer(id);
    return;
  }
  // While a progress box is open nothing is filled. The timer is not killed, so the next tick
  // tries again.
  if (GetProgressBox() && GetProgressBox()->GetSafeHwnd()) return;
  CDatabaseHandler& handler = TheDatabaseHandler();
  // Up to kOpenWait after m_nextRefill a database that is not open is only waited for; after that
  // EnsureOpen is called.
  if (!handler.IsOpen() && ::GetTickCount() - m_nextRefill < kOpenWait) return;
  if (!handler.EnsureOpen()) return;  // the timer keeps running
  // Stopped and forgotten before Fill, so that an event arriving during the fill can arm a new
  // timer.
  KillTimer(kRefillTimer);
  m_refillTimer = 0;
  const DWORD start = ::GetTickCount();
  Fill();
  const DWORD now = ::GetTickCount();
  // The pause is ten times the duration of the fill: 300 ms put the next refill off by 3 s. After
  // 3 s it would be 30 s, which RefillDelay cuts to 20 s.
  m_nextRefill = now + 10 * (now - start);
}

// ---------------------------------------------------------------- order and groups

int CFolderListBox::CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) {
  CYVFolderViewItem* first = AsFolder(a);
  CYVFolderViewItem* second = AsFolder(b);
  if (!first || !second) return CGroupedSortBase::CompareItems(a, b, column, descending);
  // Folders on fixed and network drives come first in both directions.
  const bool firstKind = FirstKind(first->GetLocationCode());
  const bool secondKind = FirstKind(second->GetLocationCode());
  // The sign is turned for descending order because the caller reverses results there. The columns
  // below return their ascending order and leave the reversal to it.
  if (firstKind && !secondKind) return descending ? 1 : -1;
  if (secondKind && !firstKind) return descending ? -1 : 1;
  CFileInfo* r1 = first->GetFileInfo(TRUE);
  CFileInfo* r2 = second->GetFileInfo(TRUE);
  switch (column) {
    case kSortName:
      return first->GetText().CollateNoCase(second->GetText().GetString());
    case kSortCreated:
    case CGroupKeyRules::kFileCreationDate:
      // Without both records the rows count as equal.
      return r1 && r2 ? ::CompareFileTime(r1->GetCreationTime(), r2->GetCreationTime()) : 0;
    case kSortModified:
      return r1 && r2 ? ::CompareFileTime(r1->GetLastWriteTime(), r2->GetLastWriteTime()) : 0;
    case kSortPath: {
      const LONG v1 = DatabaseVolumeOf(r1), v2 = DatabaseVolumeOf(r2);
      if (v1 != v2) return v1 < v2 ? -1 : 1;
      return first->GetPathBehindDrive().CollateNoCase(second->GetPathBehindDrive().GetString());
    }
    case kSortSize: {
      const ULONGLONG s1 = r1 ? r1->GetFileSize() : 0, s2 = r2 ? r2->GetFileSize() : 0;
      // Compared rather than subtracted: the difference of two 64-bit sizes need not fit into an
      // int.
      return s1 > s2 ? 1 : s1 < s2 ? -1 : 0;
    }
    default:
      return 0;
  }
}

// Each case fills the key only when it has a value to group by. An empty label after the switch
// sends the item to "Other", as with a missing date, an unknown column or an item that is no
// folder.
void CFolderListBox::GetGroupOfItem(CGroupKey& key, CYVTessoItem* item, int column) {
  key = CGroupKey();
  CYVFolderViewItem* folder = dynamic_cast<CYVFolderViewItem*>(item);
  CFileInfo* record = folder ? folder->GetFileInfo(TRUE) : nullptr;
  if (folder) {
    SYSTEMTIME date{};
    switch (column) {
      case kSortName:
        CGroupKeyRules::LetterGroup(folder->GetText().GetString(), key);
        break;
      case kSortCreated:
        if (record && record->HasCreationTime() && ::FileTimeToSystemTime(record->GetCreationTime(), &date))
          CGroupKeyRules::DateGroup(date, GetGroupRules().Now(), key);
        break;
      case kSortModified:
        if (record && FolderListBoxIsSet(*record->GetLastWriteTime()) &&
            ::FileTimeToSystemTime(record->GetLastWriteTime(), &date))
          CGroupKeyRules::DateGroup(date, GetGroupRules().Now(), key);
        break;
      case kSortPath:
        // An available volume groups under its drive part. Otherwise locations 1 to 3 use the
        // volume's label and network folders (4) the share; another code leaves the label empty
        // and ends in "Other".
        if (folder->IsVolumeAvailable()) {
          key.SetLabel(folder->GetDrivePart().GetString());
        } else if (record) {
          const int location = folder->GetLocationCode();
          if (location >= 1 && location <= 3) key.SetLabel(record->m_volumeLabel.GetString());
          if (location == kNetwork) key.SetLabel(folder->GetShareText().GetString());
        }
        key.key = 0;
        break;
      case kSortSize:
        CGroupKeyRules::SizeGroup(record ? record->GetFileSize() : 0, key);
        break;
      default:
        break;
    }
  }
  if (!key.label[0]) {
    // Reset first, so that nothing a case has set remains beside the label "Other".
    key = CGroupKey();
    key.SetLabel(ProgramText(kOtherTextId, "Other").GetString());
  }
}

void CFolderListBox::ToggleGrouping() { SetGrouped(IsGrouped() ? FALSE : TRUE); }

// Takes the row out and inserts it again, so that it lands in the group and place its changed date
// calls for.
void CFolderListBox::RegroupItem(IFolderDateItem* changed) {
  auto* folder = dynamic_cast<CYVFolderViewItem*>(changed);
  if (!folder || !folder->element) return;
  // Selection and parent are read before the row is removed; afterwards they can no longer be
  // asked for.
  const bool selected = GetView() && GetView()->IsItemSelected(folder);
  CRV_RVTLCViewItem* group = GetParentItem(folder);
  // The list's reference stays with the row while it is out of the view.
  RemoveItem(folder, true);
  // The row may have been the last of its group, which would otherwise stay behind as an empty
  // heading.
  if (group && !HasChildren(group)) DeleteItem(group);
  if (!InsertItemGrouped(folder, nullptr)) {
    // A row that cannot go back leaves the list altogether.
    ForgetFolder(folder);
    // ForgetFolder gave back the map's reference, this gives back the list's. The row may be gone
    // now, so nothing below may touch it.
    folder->Release();
    return;
  }
  if (selected) SelectItem(folder, true, false);
  EnsureItemVisible(folder);
  RedrawItem(nullptr);
}

// ---------------------------------------------------------------- commands

CYVFolderViewItem* CFolderListBox::FirstSelectedFolder() {
  for (CRV_RVTLCViewItem* i = GetFirstSelectedItem(); i; i = GetNextSelectedItem(i))
    if (CYVFolderViewItem* folder = AsFolder(i)) return folder;
  return nullptr;
}

// Sent, not posted: the notified window has dealt with the change before this returns. The message
// has the usual WM_COMMAND form, with the control's id and code in wParam and its handle in
// lParam.
void CFolderListBox::NotifySelection() {
  CWnd* notify = GetNotifyWnd();
  if (notify && notify->GetSafeHwnd())
    notify->SendMessage(WM_COMMAND, MAKEWPARAM(GetControlId(), kSelectionChanged),
                        reinterpret_cast<LPARAM>(GetControlWindow() ? GetControlWindow()->GetSafeHwnd() : nullptr));
}

void CFolderListBox::SortByCommand(int column, bool descendingFirst) {
  // Choosing the current column again turns the direction round; another column starts with its
  // own default.
  const bool descending = GetSortColumn() == column ? !IsSortDescending() : descendingFirst;
  SetSortColumn(column, descending);
}

void CFolderListBox::SetSelectedHidden(BOOL hidden) {
  std::vector<CYVFolderViewItem*> folders;
  // The selection is collected first, because DeleteItem in the second loop would pull rows out
  // from under GetNextSelectedItem.
  for (CRV_RVTLCViewItem* i = GetFirstSelectedItem(); i; i = GetNextSelectedItem(i))
    if (CYVFolderViewItem* folder = AsFolder(i)) folders.push_back(folder);
  for (CYVFolderViewItem* folder : folders) {
    folder->SetHiddenInDatabase(hidden);
    if (hidden && !CExplorerListBox::AreHiddenFilesShown())
      DeleteItem(folder);
    else
      RedrawItem(folder);
  }
  // Once for the whole selection, after the last row is done.
  NotifySelection();
}

BOOL CFolderListBox::EditFolderDate() {
  CYVFolderViewItem* folder = FirstSelectedFolder();
  if (!folder) {
    InfoMessageBox(ProgramText(kSelectFolderTextId, "Please use your mouse to select a folder first.").GetString(),
                   kSelectFolderTextId, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
    return FALSE;
  }
  RECT cell{};
  CWnd* control = GetControlWindow();
  // The editor is placed over the row's rectangle, so without one there is nothing to open.
  if (!GetView() || !GetView()->GetItemRect(folder, &cell) || !control) return FALSE;
  control->ClientToScreen(&cell);
  // Modeless; it deletes itself when it closes.
  auto* editor = new CCEOnFolderDate(folder, cell, this, control);
  return editor->Open();
}

// TRUE means that the id belongs to this list, even when the command had nothing to do, such as a
// date change without a selected folder. WindowProc passes a command on to the base class only
// after FALSE.
BOOL CFolderListBox::OnFolderCommand(UINT commandId) {
  // Dates start with the newest, the others with the smallest.
  static constexpr struct {
    UINT command;
    int column;
    bool descendingFirst;
  } kSortCommands[] = {
      {kSortNameCommand, kSortName, false},         {kSortCreatedCommand, kSortCreated, true},
      {kSortModifiedCommand, kSortModified, true}, {kSortSizeCommand, kSortSize, false},
      {kSortPathCommand, kSortPath, false},
  };
  for (const auto& sort : kSortCommands) {
    if (sort.command != commandId) continue;
    SortByCommand(sort.column, sort.descendingFirst);
    return TRUE;
  }
  switch (commandId) {
    case kNewFolderCommand:
      CreateNewFolder();
      return TRUE;
    case kDeleteFolderCommand:
      // The high bit of GetKeyState is set while the key is down; Shift at this moment is passed
      // on to the deletion.
      DeleteSelectedFiles((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
      return TRUE;
    case kRenameFolderCommand:
      RenameSelectedFolder();
      return TRUE;
    case kFolderPreviewCommand:
      SetFolderPreviewPicture();
      return TRUE;
    case kGroupCommand:
      ToggleGrouping();
      return TRUE;
    case kHideFolderCommand:
      SetSelectedHidden(TRUE);
      return TRUE;
    case kShowFolderCommand:
      SetSelectedHidden(FALSE);
      return TRUE;
    case kShowHiddenCommand:
      // The list does not change this setting itself; it posts the same command to the main
      // window.
      if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kShowHiddenCommand, 0);
      return TRUE;
    case kHideMusicCommand: {
      // A reference, so the toggle changes the setting itself. Fill then applies it directly,
      // without the timer.
      CRegBOOL& hides = CYVFolderViewItem::FolderlistHidesMusic();
      hides = hides ? FALSE : TRUE;
      Fill();
      return TRUE;
    }
    case kChangeDateCommand:
      EditFolderDate();
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CFolderListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // lParam is 0 for commands from menus and accelerators; notifications from controls carry a
  // window handle there and go to the base class.
  if (message == WM_COMMAND && lParam == 0 && OnFolderCommand(LOWORD(wParam))) return 0;
  return CGroupedSortBase::WindowProc(message, wParam, lParam);
}

void CFolderListBox::BuildContextMenu(CRV_Menu* menu, void*, int, int, int) {
  IFilesListServices* services = GetFilesListServices();
  // On failure the menu stays as it came, and ShowContextMenu shows nothing when it has no
  // entries.
  if (!menu || !services || !services->LoadMenu(*menu, kContextMenuId)) return;
  UpdateSortMenu(menu);
  const BOOL hiddenShown = CExplorerListBox::AreHiddenFilesShown();
  menu->CheckMenuItem(kShowHiddenCommand, MF_BYCOMMAND | (hiddenShown ? MF_CHECKED : MF_UNCHECKED));
  CYVFolderViewItem* folder = FirstSelectedFolder();
  if (!folder) {
    menu->RemoveMenu(kHideFolderCommand, MF_BYCOMMAND);
    menu->RemoveMenu(kShowFolderCommand, MF_BYCOMMAND);
    menu->RemoveMenu(kShowHiddenCommand, MF_BYCOMMAND);
  } else {
    // Of hide and show only the one that would change something stays, judged by the first
    // selected folder, although the command acts on the whole selection.
    menu->RemoveMenu(folder->IsHidden() ? kHideFolderCommand : kShowFolderCommand, MF_BYCOMMAND);
  }
  menu->CheckMenuItem(kHideMusicCommand,
                      MF_BYCOMMAND | (CYVFolderViewItem::FolderlistHidesMusic() ? MF_CHECKED : MF_UNCHECKED));
  // Comes last, because the removals above can leave separators next to each other.
  menu->RemoveRedundantSeparators();
}

void CFolderListBox::ShowContextMenu(int x, int y, CWnd* owner, int flags) {
  CRV_Menu menu;
  BuildContextMenu(&menu, nullptr, x, y, flags);
  if (!menu.GetSafeHmenu() || static_cast<int>(menu.GetMenuItemCount()) <= 0) return;
  // TPM_RETURNCMD makes the call return the chosen id, or 0 for none, instead of sending
  // WM_COMMAND, so the command is run here.
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, x, y, owner ? owner : GetParent());
  if (chosen > 0) OnFolderCommand(static_cast<UINT>(chosen));
}

int CFolderListBox::OnNavigationKey(UINT virtualKey, int a, int b, bool skip) {
  if (virtualKey == VK_SPACE || virtualKey == VK_RETURN) PostSelectionNotification();
  const int handled = CGroupedSortBase::OnNavigationKey(virtualKey, a, b, skip);
  // Each handled key starts the 500 ms anew, so they run out only after the last key of a quick
  // series.
  if (handled) RestartDelayTimer(kKeyDelay);
  return handled;
}

// ---------------------------------------------------------------- drawing

int CFolderListBox::CountBarWidth(int count, int space) {
  // No bar for an empty folder; the logarithm of 0 would be minus infinity.
  if (count <= 0) return 0;
  // The bar grows with the logarithm of the count. With a space of 258, 100 pictures give 4.605 *
  // 200 / 8 + 0.5, so 115 pixels, and 10000 give 230. A single picture has logarithm 0 and is
  // raised to 3 pixels, as is a negative width from a space below 58.
  const double width = std::log(static_cast<double>(count)) * (space - 58) / 8.0 + 0.5;
  return std::max(3, static_cast<int>(width));
}

// Gives the value of the sort column as text. Under the name sort it is the creation date, since
// the name already stands in the first line. A missing record or date leaves the text empty, and
// DrawRowTexts then draws no second line.
CString CFolderListBox::SecondLine(CYVFolderViewItem* item) {
  CFileInfo* record = item->GetFileInfo(TRUE);
  CString text;
  if (!record) return text;
  switch (GetSortColumn()) {
    case kSortName:
    case kSortCreated:
      if (record->HasCreationTime()) FormatFileTimeToCString(*record->GetCreationTime(), text, 2);
      break;
    case kSortModified:
      if (FolderListBoxIsSet(*record->GetLastWriteTime())) FormatFileTimeToCString(*record->GetLastWriteTime(), text, 2);
      break;
    case kSortPath:
      text = record->GetPath();
      break;
    case kSortSize: {
      char size[64] = {};
      FormatFileSizeToBuffer(record->GetFileSize(), size, static_cast<int>(sizeof size));
      text = size;
      break;
    }
    default:
      break;
  }
  return text;
}

void CFolderListBox::DrawItemText(CDC* dc, const RECT& rect, UINT state, CRV_RVTLCViewItem* item) {
  CYVFolderViewItem* folder = AsFolder(item);
  CRV_RVTLCView* view = GetView();
  if (!folder || !view || !dc) {
    // Rows that are no folders, such as group headings, are drawn by the base class.
    CGroupedSortBase::DrawItemText(dc, rect, state, item);
    return;
  }
  RECT R = rect;
  if (CWnd* control = GetControlWindow()) {
    RECT client{};
    control->GetClientRect(&client);
    // The row is painted up to the right edge of the control, beyond the rectangle passed in; the
    // overlay at the end still gets the original one.
    R.right = client.right;
  }
  const int L = R.left + 3;
  const bool selected = (state & TLCIS_SELECTED) != 0;
  dc->SetBkMode(TRANSPARENT);
  if (selected) {
    dc->FillSolidRect(&R, view->GetColor(view->IsFocused() ? CRV_RVTLCView::kSelBackground
                                                           : CRV_RVTLCView::kPassiveSelBackground));
    dc->SetTextColor(view->GetColor(CRV_RVTLCView::kSelText));
  } else {
    dc->SetTextColor(view->GetColor(CRV_RVTLCView::kText));
  }

  // The samples of a resting mouse slide over the texts; once they are
  // open, the texts are left out.
  if (!folder->IsThumbnailAnimationDone()) DrawRowTexts(dc, R, L, folder);
  // Drawn after the texts, so that sliding samples cover them; the overlay comes on top of both.
  DrawThumbnailCell(dc, R, L, folder);
  DrawItemOverlay(dc, rect, item);
}

void CFolderListBox::DrawRowTexts(CDC* dc, const RECT& R, int L, CYVFolderViewItem* folder) {
  CRV_RVTLCView* view = GetView();
  HDC hdc = dc->GetSafeHdc();
  // The name beside the thumbnail, cut with "..." when it does not fit.
  const int indent = GetParentItem(folder) ? view->GetIndent() : 0;
  RECT name{L + 50 + indent + 2, R.top + 2, R.right - 2, R.bottom};
  const CString text = folder->GetText();
  ::DrawText(hdc, text.GetString(), -1, &name, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

  // The count of pictures and videos and its bar.
  m_lastCountBar = RECT{};
  const int count = folder->GetPictureCount() + folder->GetVideoCount();
  dc->SetTextColor(view->GetColor(CRV_RVTLCView::kComment));
  if (count > 0) {
    CString counted;
    // The program text serves as the format, so a translation must keep exactly one integer
    // placeholder.
    counted.Format(ProgramText(kPicturesTextId, "%i pictures").GetString(), count);
    RECT corner{L, R.top, R.right - 2, R.bottom - 1};
    ::DrawText(hdc, counted.GetString(), -1, &corner, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    const int width = CountBarWidth(count, R.right - (L + 50));
    const int height = m_fillBarImage.IsEmpty() ? kFallbackBarHeight : m_fillBarImage.GetHeight();
    const int x = L + 50 + 4, y = R.bottom - height - 2;
    if (m_fillBarImage.IsEmpty()) {
      // A skin without the bar picture still shows the bar.
      RECT bar{x, y, x + width, y + height};
      dc->FillSolidRect(&bar, view->GetColor(CRV_RVTLCView::kComment));
    } else {
      m_fillBarImage.Draw(hdc, x, y, width, height);
    }
    // Remembers where the bar was drawn; without pictures or videos the empty rectangle set above
    // remains.
    m_lastCountBar = RECT{x, y, x + width, y + height};
  }

  // The second line: the value the list is sorted by.
  const CString second = SecondLine(folder);
  if (!second.IsEmpty()) {
    // DT_PATH_ELLIPSIS shortens a long path in the middle, so that its last part stays readable.
    RECT line{L + 52 + 16, R.top + 16, R.right - 2, R.top + 33};
    ::DrawText(hdc, second.GetString(), -1, &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
  }
}

void CFolderListBox::DrawThumbnailCell(CDC* dc, const RECT& R, int L, CYVFolderViewItem* folder) {
  RECT thumbnail{};
  // Draw reports the thumbnail's real rectangle, which the hit test below needs, so it has to come
  // first.
  folder->Draw(dc, L, R.top, L + kThumbnailCell, R.top + kThumbnailCell, 0, &thumbnail);
  // The samples open while the mouse rests on the thumbnail itself.
  bool over = false;
  CWnd* control = GetControlWindow();
  // Only the row under the mouse asks for the cursor; the others get sub-index 0 below.
  if (folder == GetHoverItem() && control) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    control->ScreenToClient(&cursor);
    over = ::PtInRect(&thumbnail, cursor) != FALSE;
  }
  // Set after the drawing, so a change shows from the next one on.
  folder->SetThumbnailSubIndex(over ? 1 : 0);
}
