/*
 * Shows the creation dates of pictures and videos as a tree of years, months and days, in date
 * order. Refill runs the day view and passes each date to AddDate, which finds or inserts one
 * entry per level; entries that no row touched are then removed. GetFilter turns the selected
 * entries into a database condition with a caption. The drag methods decide whether a file may be
 * dropped, and DropOnItem gives it the date of the entry it lands on. Menu commands are carried
 * out here or sent on to another window.
 */
#include "browser/calendar/CCalendarListBox.h"

#include <climits>

#include "browser/items/CYVCalendarItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/IFilesListServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/Mfc.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/dbview/CDayCalendarView.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/dragdrop/CRvDragDrop.h"

using rvdba::IRVDBCondition;

namespace {

constexpr UINT kCalendarListBoxDatabaseEvent = 7;
// Pictures and videos.
constexpr int kMediaTypes = 6;
// Ordinary folders on fixed, removable, CD and network volumes.
constexpr int kOrdinaryFolders = 0, kAllVolumeKinds = 3;
constexpr int kRestartDelay = 500;

CYVCalendarItem* AsEntry(CRV_RVTLCViewItem* item) { return dynamic_cast<CYVCalendarItem*>(item); }

// The condition time resolution of an entry's period: day, month, year.
int ResolutionOf(int level) {
  switch (level) {
    case CYVCalendarItem::kYear:
      return 3;
    case CYVCalendarItem::kMonth:
      return 2;
    default:
      return 1;
  }
}

const rvdba::CRVDBCol& DateColumn() { return rvdba::RVDBF_C_MediaCreationTm; }

// A date made valid by the round trip through a file time, as the day view
// hands out its days without a weekday.
bool Normalise(SYSTEMTIME& date) {
  FILETIME time{};
  // The weekday is ignored here, and dates that do not exist, such as 30 February, are refused;
  // date is then left as it was. The way back fills in the weekday.
  if (!::SystemTimeToFileTime(&date, &time)) return false;
  return ::FileTimeToSystemTime(&time, &date) != FALSE;
}

// With orFlag 1 either condition is enough, with 0 both must hold. Null means failure; otherwise
// the caller owns the new condition and still holds its own references to the two inputs.
IRVDBCondition* Combine(IRVDBCondition* first, IRVDBCondition* second, int orFlag) {
  IRVDBCondition* out = nullptr;
  if (DbFailed(rvdba::RVDBCombineConditions(&out, first, second, orFlag))) return nullptr;
  return out;
}

}  // namespace

CCalendarListBox::CCalendarListBox() {
  // Entries keep the date order AddDate gives them.
  SetSortChildrenOnEvent(0);
}

CCalendarListBox::~CCalendarListBox() {
  if (m_view) m_view->Release();
}

// ---------------------------------------------------------------- filling

void CCalendarListBox::Refill() {
  if (!IsViewVisible()) {
    SetRefreshPending(TRUE);
    return;
  }
  SetRefreshPending(FALSE);
  // The view is built once and executed again on later refills. It is stored only after each step
  // has worked, so a failure leaves m_view null and the next refill tries again.
  if (!m_view) {
    DbRef<IRVDBCondition> condition;
    if (DbFailed(rvdba::RVDBCreateMediatypeCondition(condition.Put(), kMediaTypes)) || !condition) return;
    // AddVisibilityCondition may put another condition in raw, so ownership leaves the DbRef for
    // the call, and whatever raw holds afterwards is wrapped again or released.
    IRVDBCondition* raw = condition.Detach();
    if (!TheDatabaseHandler().AddVisibilityCondition(&raw, 0, 1)) {
      if (raw) raw->Release();
      return;
    }
    condition = DbRef<IRVDBCondition>(raw);
    DbRef<rvdba::IRVDBRead> view;
    if (DbFailed(rvdba::RVDBCreateDayCalendarView(condition.get(), view.Put())) || !view) return;
    m_view = view.Detach();
    if (GetSafeHwnd()) m_view->WatchEvent(kCalendarListBoxDatabaseEvent, GetSafeHwnd(), kDatabaseEventMessage);
    DeleteAllItems();
  }
  // Entries are marked and swept rather than rebuilt, so those whose dates are still found stay
  // the same objects. The flags must be cleared before the rows are read, since FindOrInsert sets
  // them.
  ClearSeenFlagsRecursive(nullptr);
  if (!DbFailed(m_view->Execute(-1))) {
    // Releasing the row in the loop header covers the continue below too.
    for (rvdba::IRVDBDataSet* row = nullptr; m_view->Fetch(&row) == rvdba::RVDB_OK; row->Release()) {
      SYSTEMTIME date{};
      if (row->GetMediaCreationTime(&date) != rvdba::RVDB_OK) continue;  // files without a date
      if (Normalise(date)) AddDate(date, 1);
    }
  }
  RemoveUnseenItems(nullptr);
}

CYVCalendarItem* CCalendarListBox::FindOrInsert(CRV_RVTLCViewItem* parent, const SYSTEMTIME& date, int level) {
  // Relies on siblings being in ascending date order: the walk stops at the first entry not before
  // the date, which is either the match or the place to insert. With years 2019 and 2021, 2020
  // goes before 2021, while 2022 runs off the end and is appended.
  CRV_RVTLCViewItem* next = GetFirstChildItem(parent);
  if (parent && !HasChildren(parent)) next = nullptr;
  while (next) {
    CYVCalendarItem* entry = AsEntry(next);
    if (!entry || !entry->IsBeforeDate(date)) break;
    next = GetNextSiblingItem(next);
  }
  if (CYVCalendarItem* entry = AsEntry(next); entry && entry->MatchesDate(date)) {
    entry->MarkSeen();
    return entry;
  }
  auto* made = new CYVCalendarItem(date, level);
  made->AddRef();  // the list's reference
  if (level == CYVCalendarItem::kDay) made->SetUserData(0);
  const bool inserted = next ? InsertItemBefore(made, parent, next) : InsertItemAt(made, parent, INT_MAX);
  if (!inserted) {
    made->Release();
    return nullptr;
  }
  made->MarkSeen();
  return made;
}

// Each level's entry is the parent for the next, so 17 May 2020 yields 2020, then May, then 17.
// All three are marked seen, which keeps a year and month in the list while one of their days
// remains.
CYVCalendarItem* CCalendarListBox::AddDate(const SYSTEMTIME& date, int /*value*/) {
  CYVCalendarItem* year = FindOrInsert(nullptr, date, CYVCalendarItem::kYear);
  if (!year) return nullptr;
  CYVCalendarItem* month = FindOrInsert(year, date, CYVCalendarItem::kMonth);
  if (!month) return nullptr;
  return FindOrInsert(month, date, CYVCalendarItem::kDay);
}

// ---------------------------------------------------------------- the filter

void* CCalendarListBox::GetFilter() {
  // The selected periods are joined by OR, and the result by AND with media type, location and
  // visibility. Null is returned when no selected entry yields a period or a later condition
  // cannot be made.
  DbRef<IRVDBCondition> dates;
  CYVCalendarItem* first = nullptr;
  CYVCalendarItem* last = nullptr;
  for (CRV_RVTLCViewItem* i = GetFirstSelectedItem(); i; i = GetNextSelectedItem(i)) {
    CYVCalendarItem* entry = AsEntry(i);
    if (!entry) continue;
    if (!first) first = entry;
    DbRef<IRVDBCondition> period;
    const SYSTEMTIME date = entry->GetDate();
    if (DbFailed(rvdba::RVDBCreateColumnConditionTime(period.Put(), &DateColumn(), &date, 0,
                                                      ResolutionOf(entry->GetPeriodType()))) ||
        !period)
      continue;
    if (!dates) {
      dates = std::move(period);
    } else {
      IRVDBCondition* both = Combine(dates.get(), period.get(), 1);
      if (!both) return nullptr;
      dates = DbRef<IRVDBCondition>(both);
    }
    last = entry;
  }
  if (!dates) return nullptr;

  DbRef<IRVDBCondition> location;
  if (DbFailed(rvdba::RVDBCreateLocationCondition(location.Put(), kOrdinaryFolders, kAllVolumeKinds)) || !location)
    return nullptr;
  IRVDBCondition* raw = location.Detach();
  if (!TheDatabaseHandler().AddVisibilityCondition(&raw, 0, 1)) {
    if (raw) raw->Release();
    return nullptr;
  }
  location = DbRef<IRVDBCondition>(raw);
  DbRef<IRVDBCondition> media;
  if (DbFailed(rvdba::RVDBCreateMediatypeCondition(media.Put(), kMediaTypes)) || !media) return nullptr;
  DbRef<IRVDBCondition> where(Combine(media.get(), location.get(), 0));
  if (!where) return nullptr;
  DbRef<IRVDBCondition> all(Combine(dates.get(), where.get(), 0));
  if (!all) return nullptr;

  CString caption;
  // The caption names only the two ends: with 2019 and 2021 selected it runs from the start of
  // 2019 to the end of 2021, although the condition leaves out 2020.
  if (first && last) {
    CString format, start, end;
    if (!format.LoadString(kCaptionTextId)) format = "Created from: %s to %s";
    first->GetStartText(start);
    last->GetEndText(end);
    start.Trim();
    end.Trim();
    caption.Format(format.GetString(), start.GetString(), end.GetString());
  }
  return new CDatabaseFilter(all.get(), 0, caption.GetString());
}

// ---------------------------------------------------------------- dropping

SYSTEMTIME CCalendarListBox::DroppedDate(const SYSTEMTIME* content, const SYSTEMTIME& entry, int level) {
  if (!content) return entry;
  SYSTEMTIME out = *content;
  // Only the parts the entry stands for are replaced; the time of day and finer parts stay. 31
  // March 2018 dropped on February 2021 becomes 31 February, and the loop below steps back through
  // 30 and 29 to 28 February 2021.
  out.wYear = entry.wYear;
  if (level >= CYVCalendarItem::kMonth) out.wMonth = entry.wMonth;
  if (level >= CYVCalendarItem::kDay) out.wDay = entry.wDay;
  // The kept day may not exist in the new month (31 January onto
  // February): the month's last day takes its place.
  FILETIME check{};
  while (out.wDay > 28 && !::SystemTimeToFileTime(&out, &check)) --out.wDay;
  // The old weekday no longer fits; Normalise works out the new one.
  out.wDayOfWeek = 0;
  Normalise(out);
  return out;
}

void CCalendarListBox::AssignDroppedFile(CFileInfo* record, CYVDatabaseFolderItem* target,
                                         CWriteContentInfo* writer) {
  DropOnItem(record, target, writer);
}

void CCalendarListBox::DropOnItem(CFileInfo* record, CRV_RVTLCViewItem* target, CWriteContentInfo* writer) {
  CYVCalendarItem* entry = AsEntry(target);
  if (!entry || !record || record->GetType() == FileTypeFolder) return;
  // An undated file takes the entry's whole date, as DroppedDate gets null for it.
  const bool dated = (record->GetTagFlags() & CContentInfo::HasDate) != 0;
  record->SetDate(DroppedDate(dated ? &record->m_date : nullptr, entry->GetDate(), entry->GetPeriodType()));
  if (writer) writer->Write(record, TRUE);
}

int CCalendarListBox::DragOverIcon(UINT sourceListId, CYVTessoItem* const* items, int count, int x, int y) {
  int icon = kNoDropIcon;
  // Drags from other lists return before the drop highlight is touched.
  if (sourceListId != 2950 && sourceListId != 2951 && sourceListId != 2954) return icon;
  for (int i = 0; i < count; ++i) {
    CFileInfo* record = items[i] ? items[i]->GetFileInfo(TRUE) : nullptr;
    if (!record) continue;
    // A folder ends the search, so media files after it give no icon.
    if (record->GetType() == FileTypeFolder) break;
    if (AcceptsMediaKind(record)) {
      icon = static_cast<int>(items[i]->GetTypeIconId(FALSE));
      break;
    }
  }
  if (GetView()) GetView()->HighlightDropTarget(HitTest(x, y));
  return icon;
}

HRESULT CCalendarListBox::OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) {
  const HRESULT result = CDBBaseListbox::OnDragEnterData(keyState, data, effect);
  // Other kinds of data leave count at 0, and the base class's answer stands.
  auto* names = dynamic_cast<CRvDragDrop::CDroppedFiles*>(data);
  const INT_PTR count = names ? names->GetSize() : 0;
  // The type comes from the name alone, so a long list reads no file.
  for (INT_PTR i = 0; i < count; ++i) {
    auto* record = new CFileInfo;
    record->AddRef();
    record->SetPath(names->GetAt(i));
    const bool accepted = RefreshFileType(*record) && AcceptsMediaKind(record);
    record->Release();
    if (accepted) {
      SetDropEffect(DROPEFFECT_MOVE);
      break;
    }
  }
  return result;
}

HRESULT CCalendarListBox::OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) {
  const HRESULT result = CDBBaseListbox::OnDragOverData(keyState, x, y, effect, data);
  if (FAILED(result)) return result;
  CRV_RVTLCView* view = GetView();
  // Cleared first, so a point over no entry leaves nothing highlighted.
  if (view) view->HighlightDropTarget(nullptr);
  const POINT p = ScreenToControl(POINT{x, y});
  CRV_RVTLCViewItem* item = HitTest(p.x, p.y);
  // Also taken when nothing was hit, as the cast of null is null.
  if (!dynamic_cast<CYVDatabaseFolderItem*>(item)) {
    if (effect) *effect = DROPEFFECT_NONE;
    return E_FAIL;
  }
  if (effect) *effect = DROPEFFECT_MOVE;
  if (view) view->HighlightDropTarget(item);
  return S_OK;
}

// ---------------------------------------------------------------- menus and keys

void CCalendarListBox::BuildContextMenu(CRV_Menu* menu, void*, int, int, int) {
  if (!menu) return;
  IFilesListServices* services = GetFilesListServices();
  if (services) services->LoadMenu(*menu, kContextMenuId);
  menu->RemoveRedundantSeparators();
  AppendShortcutsToMenu(menu);
}

void CCalendarListBox::ShowContextMenu(int x, int y, CWnd* owner, int flags) {
  CRV_Menu menu;
  BuildContextMenu(&menu, nullptr, x, y, flags);
  if (!menu.GetSafeHmenu() || static_cast<int>(menu.GetMenuItemCount()) <= 0) return;
  // TPM_RETURNCMD makes the call return the chosen id instead of sending it, or 0 when the menu is
  // dismissed, which ExecuteMenuCommand ignores.
  ExecuteMenuCommand(static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, x, y, owner ? owner : GetParent())));
}

void CCalendarListBox::ExecuteMenuCommand(UINT commandId) {
  if (commandId == 0) return;
  if (commandId == kExpandAllCommand || commandId == kCollapseAllCommand) {
    ExpandAll(commandId == kExpandAllCommand, nullptr);
    return;
  }
  CWnd* target = GetNotifyWnd();
  if (!target) target = AfxGetMainWnd();
  // Sent, not posted, so the window has handled the command on return.
  if (target && target->GetSafeHwnd()) target->SendMessage(WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

int CCalendarListBox::OnNavigationKey(UINT virtualKey, int a, int b, bool skip) {
  // The list's own key handling comes first; what it leaves goes to the
  // database list (Space and Enter tell the owner).
  const int handled = CTessoBaseListbox::OnNavigationKey(virtualKey, a, b, skip);
  if (handled) {
    // Each handled key starts the delay afresh, so holding down an arrow key keeps putting it off.
    RestartDelayTimer(kRestartDelay);
    return handled;
  }
  return CDBBaseListbox::OnNavigationKey(virtualKey, a, b, skip);
}
