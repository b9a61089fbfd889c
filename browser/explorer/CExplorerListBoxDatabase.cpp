// Database views of the explorer: a filter's rows shown by mark and sweep,
// indexed by database file id, re-read when the database reports changes
// of them, and at most as often as the last re-read allows.

#include <algorithm>
#include <cmath>
#include <string>

#include "browser/explorer/CBFIDatabaseFilter.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CYVRegionContainerItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/lists/DatabaseRowLimit.h"
#include "files/model/CFileInfo.h"
#include "mediadb/filters/CListboxFilter.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/listing/FolderRows.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Time.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/read/IRVDBScoredRead.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr int kDatabaseEventKinds = 7;
constexpr UINT kProgressTemplate = 3094, kCreatingDatabaseText = 59665;
// Up to this many rows read before the box opens, the bar grows with the
// logarithm of the rows read; beyond it, as a share of the query's rows.
constexpr int kLogarithmicBase = 100;
constexpr int kPercentStep = 20;
constexpr int kSkippedRowFlag = 0x1;

// FILETIME counts as one 64-bit number, so two times compare with a plain >. A time that cannot be
// converted gives 0: such a row never counts as newer, while an unset m_lastFillTime makes every
// valid write time newer.
ULONGLONG Ticks(const SYSTEMTIME& time) {
  FILETIME file{};
  if (!SystemTimeToFileTime(&time, &file)) return 0;
  return (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

// Marks the direct children and goes no deeper.
void MarkChildrenSeen(CExplorerListBox& list, CRV_RVTLCViewItem* parent) {
  for (CRV_RVTLCViewItem* child = list.GetFirstChildItem(parent); child; child = list.GetNextSiblingItem(child))
    if (auto* row = dynamic_cast<CYVTessoItem*>(child)) row->MarkSeen();
}

}  // namespace

// The new query is created before the old one is dropped, so a filter that yields no query leaves
// the current view as it was. Once there is a query, the list switches to the filter's state even
// if the fill returns FALSE.
BOOL CExplorerListBox::ShowDatabaseFilter(CListboxFilter* filter, BOOL sortAfter) {
  if (!filter) return FALSE;
  rvdba::IRVDBRead* query = nullptr;
  if (!filter->CreateRead(&query) || !query) return FALSE;
  // Also stops a pending refresh timer, which would otherwise run early against the new query.
  DropDatabaseQuery();
  m_databaseQuery = query;  // the reference CreateRead gave
  query->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  const BOOL shown = FillFromDatabase(query, FALSE, sortAfter);
  if (GetSafeHwnd()) query->WatchEvent(kDatabaseEventKinds, GetSafeHwnd(), kDatabaseEventMessage);
  auto* state = new CBFIDatabaseFilter(static_cast<int>(GetControlId()), filter);
  SwitchToState(state);
  return shown;
}

// Both the first showing and later refreshes come through here. Rows already in m_databaseIndex
// are marked and kept, unknown ones are added, and whatever stays unmarked is swept at the end.
// With refresh TRUE no progress box appears, so such a run cannot be cancelled. The result tells
// whether the index holds anything afterwards, not whether this run added rows.
BOOL CExplorerListBox::FillFromDatabase(rvdba::IRVDBRead* query, BOOL refresh, BOOL sortAfter) {
  CDatabaseHandler& handler = TheDatabaseHandler();
  if (!query || !handler.EnsureOpen()) return FALSE;
  int limit = kDatabaseRowLimit;
  const DWORD start = GetTickCount();
  SetCurrentPath(kDatabasePath);
  query->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  if (DbFailed(query->Execute(-1))) return FALSE;
  // Comes after Execute has succeeded: a closed database or a failed query returns before any flag
  // is touched, and the rows on show stay.
  ClearSeenFlagsRecursive(nullptr);

  int rows = 0, baseCount = 0;
  bool added = false, cancelled = false;
  CProgressMessageDlg* box = nullptr;
  // A similarity search's hits show their score before their name.
  auto* scored = dynamic_cast<rvdba::IRVDBScoredRead*>(query);
  // Stops at the first failed or empty fetch, at the limit or on cancel. Known rows not reached by
  // then stay unmarked and go in the sweep.
  while (!cancelled && rows < limit) {
    DbRef<rvdba::IRVDBDataSet> row;
    float score = 0;
    if (DbFailed(scored ? scored->FetchScored(row.Put(), &score) : query->Fetch(row.Put())) || !row) break;
    int fileId = 0, flags = 0;
    row->GetFileID(&fileId);
    row->GetFileFlags(&flags);
    if (!(flags & kSkippedRowFlag)) {
      auto known = m_databaseIndex.find(fileId);
      CYVTessoItem* item = known == m_databaseIndex.end() ? nullptr : known->second;
      CFileInfo* shown = item ? item->GetFileInfo(TRUE) : nullptr;
      // A row that turned private while hidden files are off is not marked. It takes the adding
      // branch like an unknown one, and its old item falls to the sweep.
      const bool hiddenNow = shown && (shown->m_stateA & CFileInfo::A3_Private) && !AreHiddenFilesShown();
      if (!item || hiddenNow) {
        auto* record = new CFileInfo();
        // This reference keeps the record alive through the lookup and AddFileInfo; the Release
        // below gives it back whether or not a row came of it.
        record->AddRef();
        if (handler.LookUpFileInfoFromSet(record, row.get())) {
          if (CYVTessoItem* fresh = AddFileInfo(record, nullptr, FALSE)) {
            m_databaseIndex[fileId] = fresh;
            if (scored) fresh->SetLikeness(score);
            added = true;
          }
        }
        record->Release();
      } else {
        item->MarkSeen();
        // A recording's regions stay unless it is re-read below.
        if (dynamic_cast<CYVRegionContainerItem*>(item)) MarkChildrenSeen(*this, item);
        SYSTEMTIME written{};
        // m_lastFillTime still holds the time of the previous fill, as it is stamped after the
        // loop. Only rows written since then are re-read; the others keep the record they have.
        if (row->GetLastDBWriteTime(&written) == 0 && Ticks(written) > Ticks(m_lastFillTime)) {
          item->InvalidateFileInfo(FALSE);
          RedrawItem(item);
          if (dynamic_cast<CYVRegionContainerItem*>(item) && GetView() && GetView()->IsExpanded(item))
            RefreshRegionChildren(item->GetFileInfo(TRUE)->GetPath(), item);
        }
      }
    }
    // Rows skipped for their flag count too, so the limit bounds the rows read, not the rows
    // shown.
    ++rows;

    if (refresh) continue;
    // The unsigned difference stays right when the tick count wraps to 0. Quick fills end before
    // the delay and show no box.
    if (!box && GetTickCount() - start > kProgressDelay) {
      box = ShowProgressMessage(kProgressTemplate, kCreatingDatabaseText, TRUE);
      if (rows <= kLogarithmicBase) {
        // At least 1 here, since rows has just been counted up. A baseCount of 0 therefore means
        // that the bar runs by share of the total.
        baseCount = rows;
      } else {
        // The window may lower the limit for a large result but not raise it, because of the min.
        int total = 0;
        query->GetCount(&total);
        if (IBrowserMainWindow* window = GetBrowserMainWindow())
          limit = std::min(limit, window->GetLargeViewLimit(total, rows / 2));
      }
    }
    if (box) {
      if (baseCount > 0) {
        // Opened at 50 rows, the bar stands at 0; at 500 rows it shows 30 * ln(10), that is 69. It
        // reaches 100 at about 28 times the starting rows.
        box->SetSubPos(static_cast<int>(30.0 * std::log(static_cast<double>(rows) / baseCount)));
        box->PumpMessages();
      } else if (rows % kPercentStep == 0) {
        int total = 0;
        query->GetCount(&total);
        // With 5000 rows in the query and a limit of 2000, row 500 gives 25 percent. The lower
        // bound of 1 prevents a division by zero when the count comes back as 0.
        const int of = std::max(1, std::min(total, limit));
        box->SetSubPos(std::min(100, rows * 100 / of));
        box->PumpMessages();
      }
      cancelled = box->IsCancelled() != FALSE;
    }
  }

  GetLocalTime(&m_lastFillTime);
  RemoveUnseenItems(nullptr);
  // Setting the same column and direction again sorts the new rows in; without new rows the order
  // is left alone.
  if (sortAfter && added) SetSortColumn(GetSortColumn(), IsSortDescending());
  RestartAsyncWork();
  if (box) CloseProgressMessage();
  return m_databaseIndex.empty() ? FALSE : TRUE;
}

// Many change events collapse into one refresh: while a timer is pending, further calls return at
// once. If the waiting time has passed, or no timer can be set, the refresh runs immediately.
void CExplorerListBox::RefreshDatabaseView() {
  if (m_refreshTimer) return;
  const DWORD now = GetTickCount();
  // The signed difference survives the wrap of the tick count. With the next refresh due at 10000
  // and now at 9400 the wait is 600 ms; a negative value means it is already due.
  const LONG wait = static_cast<LONG>(m_nextRefreshTick - now);
  if (wait > 0 && GetSafeHwnd()) {
    m_refreshTimer =
        SetTimer(kDatabaseRefreshTimer, std::min<DWORD>(static_cast<DWORD>(wait), kMaxRefreshWait), nullptr);
    if (m_refreshTimer) return;
  }
  RunDatabaseRefresh();
}

void CExplorerListBox::RunDatabaseRefresh() {
  // The list may have left the database view since the timer was set.
  if (!IsDatabaseView() || !m_databaseQuery) return;
  const DWORD start = GetTickCount();
  FillFromDatabase(m_databaseQuery, TRUE, TRUE);
  const DWORD took = GetTickCount() - start;
  // The pause is ten times the cost of the refresh, counted from its end: 300 ms of work gives 3
  // seconds of rest, up to kMaxRefreshWait.
  m_nextRefreshTick = GetTickCount() + std::min<DWORD>(10 * took, kMaxRefreshWait);
}

void CExplorerListBox::OnTimer(UINT_PTR id) {
  if (id != kDatabaseRefreshTimer) {
    CPlaylistBox::OnTimer(id);
    return;
  }
  // A window timer repeats until killed. m_refreshTimer must be 0 again as well, or
  // RefreshDatabaseView would take every later change as already scheduled.
  KillTimer(kDatabaseRefreshTimer);
  m_refreshTimer = 0;
  RunDatabaseRefresh();
}

// A database view is refreshed as a whole. A local folder listing keeps its rows and just re-reads
// those whose database entry is newer; other views ignore the event.
LRESULT CExplorerListBox::OnDatabaseEvent(WPARAM, LPARAM) {
  if (IsDatabaseView()) {
    RefreshDatabaseView();
    return 0;
  }
  if (!IsLocalFolderView()) return 0;
  CDatabaseHandler* handler = OpenDatabaseHandler();
  if (!handler) return 0;
  // Rows written since the last look are read again from the database.
  const ULONGLONG since = Ticks(m_lastFillTime);
  ForEachFolderRow(GetCurrentPathText(), CDatabaseHandler::GetFileInfoColumns(), [&](rvdba::IRVDBDataSet* row) {
    SYSTEMTIME written{};
    if (row->GetLastDBWriteTime(&written) != 0 || Ticks(written) <= since) return;
    auto* record = new CFileInfo();
    record->AddRef();
    if (handler->LookUpFileInfoFromSet(record, row))
      for (CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr); item; item = GetNextSiblingItem(item)) {
        auto* shown = dynamic_cast<CYVTessoItem*>(item);
        CFileInfo* own = shown ? shown->GetFileInfo(TRUE) : nullptr;
        // Folder rows are matched by path, ignoring case, among the top-level items. The loop runs
        // on after a hit, so every item with that path is refreshed.
        if (!own || _stricmp(own->GetPath(), record->GetPath()) != 0) continue;
        shown->InvalidateFileInfo(TRUE);
        RedrawItem(item);
      }
    record->Release();
  });
  GetLocalTime(&m_lastFillTime);
  return 0;
}

CYVTessoItem* CExplorerListBox::FindDatabaseItem(LONG fileId) const {
  auto known = m_databaseIndex.find(fileId);
  return known == m_databaseIndex.end() ? nullptr : known->second;
}

// Gives back the reference taken over in ShowDatabaseFilter. Calling it again does no harm, as
// both members are cleared.
void CExplorerListBox::DropDatabaseQuery() {
  if (m_databaseQuery) m_databaseQuery->Release();
  m_databaseQuery = nullptr;
  if (m_refreshTimer && GetSafeHwnd()) KillTimer(kDatabaseRefreshTimer);
  m_refreshTimer = 0;
}

// Takes an item out of the index so that no pointer to it is left behind there.
void CExplorerListBox::ForgetDatabaseItem(CRV_RVTLCViewItem* item) {
  if (m_databaseIndex.empty()) return;
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  if (record) {
    auto known = m_databaseIndex.find(record->GetDatabaseFileId());
    // The id may already point to a newer item, as when FillFromDatabase replaced a hidden one;
    // that entry must stay.
    if (known != m_databaseIndex.end() && known->second == item) m_databaseIndex.erase(known);
    return;
  }
  // Without a record the file id is unknown, so the entry is searched by its pointer. The erase
  // invalidates the iterator, hence the return right after it.
  for (auto it = m_databaseIndex.begin(); it != m_databaseIndex.end(); ++it)
    if (it->second == item) {
      m_databaseIndex.erase(it);
      return;
    }
}
