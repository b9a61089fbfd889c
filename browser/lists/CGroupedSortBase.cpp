/*
 * Keeps rows under header rows by group key and takes them apart again. m_grouped holds the
 * setting, while IsGroupingActive also asks the view style, so the setting can be on while no
 * headers show. New rows come through the two insert overrides into InsertItemGrouped, which finds
 * or makes the header. Rows already listed are moved in bulk by BuildGroups, which SetGrouped,
 * SetViewStyle and SetSortColumn call around their own state changes, in an order that matters.
 */
#include "browser/lists/CGroupedSortBase.h"

#include <map>
#include <string>
#include <vector>

#include "app/startup/IApplicationCalls.h"
#include "browser/grouping/CYVCGroupItem.h"
#include "browser/items/CYVTessoItem.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFont.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

CYVCGroupItem* AsGroup(CRV_RVTLCViewItem* item) { return dynamic_cast<CYVCGroupItem*>(item); }

// A row made by the list and not taken by the view is freed through its
// count (its destructor is not public).
void Discard(CRV_RVTLCViewItem* item) {
  if (auto* row = dynamic_cast<CYVTessoItem*>(item)) {
    row->AddRef();
    row->Release();
  }
}

struct KeyLess {
  bool operator()(const CGroupKey& a, const CGroupKey& b) const { return CGroupKey::Compare(a, b, FALSE) < 0; }
};

}  // namespace

CGroupedSortBase::CGroupedSortBase(const char* headerPicture, const COLORREF* colourKey, int leftCap, int rightCap,
                                   int fontHeight, int fontWeight)
    : m_groupFontHeight(fontHeight), m_groupFontWeight(fontWeight) {
  m_headerImage.Load(headerPicture, colourKey, leftCap, rightCap);
}

CGroupedSortBase::~CGroupedSortBase() = default;

// Without a view the answer is -1, which matches none of the style constants, so a list with no
// view counts as one that can show groups.
int CGroupedSortBase::CurrentViewStyle() { return GetView() ? GetView()->GetViewStyle() : -1; }

BOOL CGroupedSortBase::IsGroupingActive() {
  if (!m_grouped) return 0;
  const int style = CurrentViewStyle();
  return style != kStyleNoGroups1 && style != kStyleNoGroups2 ? 1 : 0;
}

bool CGroupedSortBase::InsertSorted(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent) {
  // The qualified call skips this class's override. Through the virtual one, an active grouping
  // would lead back to InsertItemGrouped and recurse without end.
  return CRV_RVTLCBaseListbox::InsertItemBefore(item, parent, FindSortedInsertPosition(item, parent));
}

void CGroupedSortBase::GetGroupOfItem(CGroupKey& key, CYVTessoItem* item, int column) {
  m_rules.GetGroupOfItem(key, item, column);
}

int CGroupedSortBase::InsertItemGrouped(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent) {
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  if (parent || !IsGroupingActive() || !row) return InsertSorted(item, parent) ? 1 : 0;

  CGroupKey key;
  GetGroupOfItem(key, row, GetSortColumn());
  const bool descending = IsSortDescending();
  CRV_RVTLCViewItem* place = nullptr;  // the group the new one goes in front of
  CYVCGroupItem* group = nullptr;
  // An answer of 1 ascending, or -1 descending, means the new key belongs further on; 0 is its own
  // group; any other answer marks the header to go in front of. With headers A and C ascending,
  // key B passes A and stops at C, so its header lands between them.
  for (CRV_RVTLCViewItem* entry = GetFirstChildItem(nullptr); entry; entry = GetNextSiblingItem(entry)) {
    CYVCGroupItem* existing = AsGroup(entry);
    if (!existing) break;
    const int order = CGroupKey::Compare(key, existing->GetGroupKey(), descending ? TRUE : FALSE);
    if (order == (descending ? -1 : 1)) continue;
    if (order == 0)
      group = existing;
    else
      place = existing;
    break;
  }
  bool created = false;
  if (!group) {
    auto* fresh = new CYVCGroupItem(key);
    if (CRV_RVTLCBaseListbox::InsertItemBefore(fresh, nullptr, place)) {
      fresh->AddRef();  // the list's reference
      group = fresh;
      created = true;
    } else {
      // A header that cannot go in is freed, and the row is listed at the top level instead of
      // being lost.
      Discard(fresh);
      return InsertSorted(item, nullptr) ? 1 : 0;
    }
  }
  if (!InsertSorted(item, group)) return 0;
  // Just a new group is opened, once it holds its row; a group that was there before keeps its
  // open or closed state.
  if (created && GetView()) GetView()->ExpandItem(group, true, false);
  return 1;
}

// Leaves m_grouped and the view style alone. Keys come from the sort column in force at the call,
// so a caller that changes the column must do so between taking the groups apart and building
// them.
void CGroupedSortBase::BuildGroups(BOOL on) {
  CRV_RVTLCView* view = GetView();
  CRV_RVTLCViewItem* selected = GetCaretItem();
  if (!selected || !view || !view->IsItemSelected(selected)) selected = GetFirstSelectedItem();

  if (on) {
    std::map<CGroupKey, CYVCGroupItem*, KeyLess> groups;
    const int count = GetItemCount();
    const bool descending = IsSortDescending();
    CRV_RVTLCViewItem* entry = GetFirstChildItem(nullptr);
    for (int n = 0; entry && n < count; ++n) {
      // Fetched before the row moves, because afterwards its next sibling would be one inside its
      // group.
      CRV_RVTLCViewItem* next = GetNextSiblingItem(entry);
      auto* row = dynamic_cast<CYVTessoItem*>(entry);
      if (!row || AsGroup(entry)) {
        entry = next;
        continue;
      }
      CGroupKey key;
      GetGroupOfItem(key, row, GetSortColumn());
      CYVCGroupItem* group = nullptr;
      if (auto found = groups.find(key); found != groups.end()) {
        group = found->second;
      } else {
        CRV_RVTLCViewItem* before = nullptr;
        if (!descending) {
          // With groups A and D, key B finds D as the first greater key and goes in front of it.
          // In a descending list they stand as D, A; the search below finds D too, and its next
          // sibling A becomes the place, giving D, B, A.
          if (auto after = groups.upper_bound(key); after != groups.end()) before = after->second;
        } else {
          // Behind the first group that sorts at or after the new one.
          if (auto at = groups.lower_bound(key); at != groups.end()) before = GetNextSiblingItem(at->second);
        }
        auto* fresh = new CYVCGroupItem(key);
        if (!CRV_RVTLCBaseListbox::InsertItemBefore(fresh, nullptr, before)) {
          Discard(fresh);
          entry = next;
          continue;
        }
        fresh->AddRef();
        group = fresh;
        groups.emplace(key, fresh);
      }
      // The row must come out alive, since it goes straight back in under its header. That insert
      // does not search for a sorted place, so the walk's order decides the order within the
      // group.
      RemoveItem(entry, true);
      CRV_RVTLCBaseListbox::InsertItemBefore(entry, group, nullptr);
      if (view) view->ExpandItem(group, true, false);
      entry = next;
    }
  } else {
    CRV_RVTLCViewItem* entry = GetFirstChildItem(nullptr);
    while (entry) {
      CRV_RVTLCViewItem* next = GetNextSiblingItem(entry);
      if (AsGroup(entry)) {
        std::vector<CRV_RVTLCViewItem*> children;
        // The children are copied out first, since moving one breaks the sibling chain being
        // walked. Inserting each in front of the header keeps their order: header H over a, b
        // becomes a, b, H, and then H is deleted.
        for (CRV_RVTLCViewItem* c = GetFirstChildItem(entry); c; c = GetNextSiblingItem(c)) children.push_back(c);
        for (CRV_RVTLCViewItem* c : children) {
          RemoveItem(c, true);
          CRV_RVTLCBaseListbox::InsertItemBefore(c, nullptr, entry);
        }
        // A header about to be deleted must not be selected again below.
        if (entry == selected) selected = nullptr;
        DeleteItem(entry);
      }
      entry = next;
    }
  }

  if (selected) {
    SelectItem(selected, true, false);
    if (CRV_RVTLCViewItem* parent = GetParentItem(selected)) EnsureItemVisible(parent);
    EnsureItemVisible(selected);
  } else if (CRV_RVTLCViewItem* first = GetFirstChildItem(nullptr)) {
    EnsureItemVisible(first);
  }
}

std::vector<CRV_RVTLCViewItem*> CGroupedSortBase::ListedRows(CRV_RVTLCBaseListbox& list) {
  std::vector<CRV_RVTLCViewItem*> rows;
  for (CRV_RVTLCViewItem* item = list.GetFirstChildItem(nullptr); item; item = list.GetNextSiblingItem(item)) {
    if (!AsGroup(item)) {
      rows.push_back(item);
      continue;
    }
    for (CRV_RVTLCViewItem* row = list.GetFirstChildItem(item); row; row = list.GetNextSiblingItem(row))
      rows.push_back(row);
  }
  return rows;
}

void CGroupedSortBase::SetGrouped(BOOL on) {
  if ((on != 0) == (m_grouped != 0)) return;
  if (on) {
    // Set before the style changes: while m_grouped is 0, SetViewStyle turns
    // kStyleGroupedThumbnail back into kStyleThumbnail. The other branch clears the flag first for
    // the same reason, as a set flag would turn 4 into 8 again.
    m_grouped = 1;
    if (CurrentViewStyle() == kStyleThumbnail) SetViewStyle(kStyleGroupedThumbnail);
    const int style = CurrentViewStyle();
    // In the two styles without groups the flag alone is kept, and SetViewStyle builds the groups
    // when the list leaves them.
    if (style != kStyleNoGroups1 && style != kStyleNoGroups2) BuildGroups(TRUE);
  } else {
    m_grouped = 0;
    if (CurrentViewStyle() == kStyleGroupedThumbnail) SetViewStyle(kStyleThumbnail);
    const int style = CurrentViewStyle();
    if (style != kStyleNoGroups1 && style != kStyleNoGroups2) BuildGroups(FALSE);
  }
}

int CGroupedSortBase::SetViewStyle(int style) {
  const int current = CurrentViewStyle();
  const bool currentFlat = current == kStyleNoGroups1 || current == kStyleNoGroups2;
  if (m_grouped) {
    if (style == kStyleThumbnail) style = kStyleGroupedThumbnail;
    if (style == kStyleNoGroups1 || style == kStyleNoGroups2) {
      // Leaving a style with groups takes the headers away before the style changes; between two
      // flat styles there are none to take.
      if (!currentFlat || !GetView()) BuildGroups(FALSE);
    } else if (currentFlat) {
      // The groups come back around the rows; the view style must already
      // allow them, so it changes first.
      const int result = CTessoBaseListbox::SetViewStyle(style);
      BuildGroups(TRUE);
      if (CRV_RVTLCViewItem* first = GetFirstChildItem(nullptr)) EnsureItemVisible(first);
      return result;
    }
  } else if (style == kStyleGroupedThumbnail) {
    style = kStyleThumbnail;
  }
  return CTessoBaseListbox::SetViewStyle(style);
}

int CGroupedSortBase::AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) {
  // A missing picture leaves the row height as it was rather than nothing.
  if (!m_headerImage.IsEmpty()) CYVCGroupItem::SetGroupRowHeight(static_cast<int>(m_headerImage.GetHeight() * 1.2));
  const int result = CFilesListbox::AttachView(view, controlId, parent);
  LOGFONT font{};
  if (view && view->GetItemFont(&font)) {
    font.lfHeight = m_groupFontHeight;
    font.lfWeight = m_groupFontWeight;
    auto made = std::make_unique<CFont>();
    // The member is replaced on success alone. If no font was ever made, DrawItem uses the one
    // already selected in the device context.
    if (made->CreateFontIndirect(&font)) m_groupFont = std::move(made);
  }
  return result;
}

bool CGroupedSortBase::InsertItemAt(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, int position) {
  // While groups show, the caller's position is ignored, because key and sort order decide the
  // place.
  if (IsGroupingActive()) return InsertItemGrouped(item, parent) != 0;
  return CFilesListbox::InsertItemAt(item, parent, position);
}

bool CGroupedSortBase::InsertItemBefore(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, CRV_RVTLCViewItem* before) {
  if (IsGroupingActive()) return InsertItemGrouped(item, parent) != 0;
  return CFilesListbox::InsertItemBefore(item, parent, before);
}

int CGroupedSortBase::CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) {
  CYVCGroupItem* first = AsGroup(a);
  CYVCGroupItem* second = AsGroup(b);
  if (first && second) return CGroupKey::Compare(first->GetGroupKey(), second->GetGroupKey(), descending);
  return CFilesListbox::CompareItems(a, b, column, descending);
}

void CGroupedSortBase::SetSortColumn(int column, bool descending) {
  // Keys depend on the column, so a new column needs new groups, and the old ones come off while
  // the old column still holds. A change of direction alone keeps the headers.
  const bool regroup = IsGroupingActive() && column != GetSortColumn();
  if (regroup) BuildGroups(FALSE);
  CFilesListbox::SetSortColumn(column, descending);
  if (regroup) BuildGroups(TRUE);
  if (CRV_RVTLCViewItem* selected = GetFirstSelectedItem()) EnsureItemVisible(selected);
}

int CGroupedSortBase::PaintElement(CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item) {
  if (!AsGroup(item) || !dc) return CFilesListbox::PaintElement(dc, rect, flags, item);
  DrawItem(dc, rect, 0, item);
  return 0;
}

void CGroupedSortBase::DrawItem(CDC* dc, const RECT& cell, int column, CRV_RVTLCViewItem* item) {
  CYVCGroupItem* group = AsGroup(item);
  if (!group || !dc) {
    CFilesListbox::DrawItem(dc, cell, column, item);
    return;
  }
  RECT row = cell;
  if (CWnd* control = GetControlWindow()) {
    RECT client{};
    control->GetClientRect(&client);
    // Reaches to the control's right edge instead of the cell's, so that the header spans the
    // columns.
    row.right = client.right;
  }
  dc->SetBkMode(TRANSPARENT);
  m_headerImage.Draw(dc->GetSafeHdc(), row.left, row.top, row.right - row.left, row.bottom - row.top);
  RECT text = row;
  text.left += m_headerImage.GetLeftCap();
  if (GetView()) dc->SetTextColor(GetView()->GetColor(CRV_RVTLCView::kText));
  CFont* previous = m_groupFont ? dc->SelectObject(m_groupFont.get()) : nullptr;
  dc->DrawText(group->GetGroupKey().label, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The group font belongs to this list and must not stay selected in the caller's device context.
  if (previous) dc->SelectObject(previous);
}

void CGroupedSortBase::LoadListState(const char* section, const char* prefix) {
  CFilesListbox::LoadListState(section, prefix);
  if (GetStateSection().empty()) return;
  int grouped = -1;
  CRVIniFile user;
  // -1 stands for no entry, which sends the search on to the skin's Surface.ini and then to 0. A
  // stored 0 therefore wins over a skin that asks for groups.
  if (OpenUserSettings(user)) grouped = user.GetInt(StateKey().c_str(), "SortGrouped", -1);
  if (grouped == -1) {
    grouped = 0;
    const std::string folder = ApplicationCalls().GetSkinFolderPath();
    CRVIniFile skin;
    if (!folder.empty() && skin.CRVIniFileOpen((folder + "Surface.ini").c_str()) && skin.IsOpen())
      grouped = skin.GetInt(GetStateSection().c_str(), "SortGrouped", 0);
  }
  SetGrouped(grouped != 0);
}

void CGroupedSortBase::SaveListState(const char* section, const char* prefix) {
  CFilesListbox::SaveListState(section, prefix);
  CRVIniFile user;
  if (GetStateSection().empty() || !OpenUserSettings(user)) return;
  user.WriteInt(StateKey().c_str(), "SortGrouped", m_grouped ? 1 : 0);
  user.Flush();
}

void CGroupedSortBase::UpdateSortMenu(CRV_Menu* menu) {
  if (!menu) return;
  CFilesListbox::UpdateSortMenu(menu);
  if (m_grouped) menu->CheckMenuItem(kGroupCommand, MF_BYCOMMAND | MF_CHECKED);
  menu->RemoveRedundantSeparators();
}

BOOL CGroupedSortBase::RemoveUnseenItems(CRV_RVTLCViewItem* parent) {
  if (m_grouped) {
    // One seen row is enough to mark its header as seen. This has to happen before the base call,
    // which would otherwise meet the header as an unseen item.
    for (CRV_RVTLCViewItem* entry = GetFirstChildItem(nullptr); entry; entry = GetNextSiblingItem(entry)) {
      CYVCGroupItem* group = AsGroup(entry);
      if (!group) continue;
      for (CRV_RVTLCViewItem* c = GetFirstChildItem(entry); c; c = GetNextSiblingItem(c)) {
        auto* row = dynamic_cast<CYVTessoItem*>(c);
        if (row && row->IsSeen()) {
          group->MarkSeen();
          break;
        }
      }
    }
  }
  const BOOL result = CFilesListbox::RemoveUnseenItems(parent);
  if (result && m_grouped) {
    CRV_RVTLCViewItem* entry = GetFirstChildItem(nullptr);
    while (entry) {
      CRV_RVTLCViewItem* next = GetNextSiblingItem(entry);
      if (!HasChildren(entry)) DeleteItem(entry);
      entry = next;
    }
  }
  return result;
}
