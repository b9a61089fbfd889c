// The tree-list control's side of its column header: creation, columns,
// header colours and fonts, and the header's notifications. The first two
// columns stay in place: the tree column and the label column.

#include <algorithm>
#include <cstring>

#include "platform/mfc/CFont.h"
#include "platform/user/User.h"
#include "skin/treelist/CHeadCtrlEx.h"
#include "skin/treelist/CRVTreeListCtrl.h"

// Keeps one child header window behind m_header, which stays null until creation has succeeded and
// is null again after teardown. Column and style calls go through that pointer, and those that
// change the columns also invalidate the layout, because the list takes its widths from the
// header. Settings travel in a record whose flags choose the fields; two of its colours live in
// the control itself, so they work without a header. Notifications from the header come back
// through one handler, which can refuse a drag or a resize through its result.
void CRVTreeListCtrl::CreateHeader() {
  if (m_header || !GetSafeHwnd()) return;
  auto* header = new CHeadCtrlEx;
  // On failure m_header is left null, so a later call may try again.
  if (!header->Create(0x100000C7, m_parts[TLCP_HEADER], this, kHeaderId)) {
    delete header;
    return;
  }
  m_header = header;
  HDITEM item{};
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
  // The item's text field is a writable char pointer, hence the cast; inserting only reads the
  // text.
  item.pszText = const_cast<char*>("Hierarchie");
  item.cxy = 200;
  item.fmt = 0x4002;
  item.lParam = 0;
  m_header->InsertItem(0, &item);
  // HideHeader may have been called before there was a window, so the remembered flag is applied
  // here.
  if (m_headerHidden) m_header->ShowWindow(SW_HIDE);
  PositionHeader();
  InvalidateLayout();
}

void CRVTreeListCtrl::DestroyHeader() {
  if (!m_header) return;
  delete m_header;
  // CreateHeader returns early on a non-null pointer, so without this reset the header could not
  // be built again.
  m_header = nullptr;
  InvalidateLayout();
}

// The width grows by the same offset, which keeps the right edge in place: a header area from 0 to
// 300 scrolled by 40 puts the window at -40 with width 340, ending at 300.
void CRVTreeListCtrl::PositionHeader() {
  if (!m_header || !m_header->GetSafeHwnd()) return;
  const RECT& r = m_parts[TLCP_HEADER];
  // Columns scroll with the content: the header slides left by the offset,
  // and is drawn again there (its old picture would keep the old titles).
  ::MoveWindow(m_header->GetSafeHwnd(), r.left - m_actual.x, r.top, r.right - r.left + m_actual.x, r.bottom - r.top,
               TRUE);
}

int CRVTreeListCtrl::InsertColumn(int index, int key) {
  if (!(m_style & TLCS_HEADER) || !m_header) return 0;
  HDITEM item{};
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
  item.pszText = const_cast<char*>("");
  item.cxy = 100;
  item.fmt = 0x4002;
  // The caller's key travels in lParam, so it stays with the column when columns are reordered.
  item.lParam = key;
  m_header->InsertItem(index, &item);
  InvalidateLayout();
  return 1;
}

// Adds up the widths of the first n columns in display order, without the scroll offset. With
// widths 200, 100 and 50 shown in the order 0, 2, 1, n = 2 gives the header's left plus 250. An n
// past the end gives the right edge of the last column.
int CRVTreeListCtrl::GetColumnOffset(int n) {
  if (!m_header || n <= 0) return 0;
  const int count = m_header->GetItemCount();
  std::vector<int> order(static_cast<size_t>(std::max(0, count)));
  // Dragging changes a column's position but not its index, so positions must be translated before
  // the widths are read.
  if (count > 0) m_header->GetOrderArray(order.data(), count);
  int x = m_parts[TLCP_HEADER].left;
  for (int i = 0; i < n && i < count; ++i) {
    HDITEM item{};
    item.mask = HDI_WIDTH;
    m_header->GetItem(order[static_cast<size_t>(i)], &item);
    x += item.cxy;
  }
  return x;
}

CHeaderCtrl* CRVTreeListCtrl::GetHeader() { return m_header && m_header->GetSafeHwnd() ? m_header : nullptr; }

// Returns the former state, 1 for hidden, and remembers the new one even while no header exists.
int CRVTreeListCtrl::HideHeader(int hide) {
  const int old = m_headerHidden ? 1 : 0;
  m_headerHidden = hide != 0;
  if (m_header && m_header->GetSafeHwnd()) m_header->ShowWindow(hide ? SW_HIDE : SW_SHOW);
  return old;
}

void CRVTreeListCtrl::SetHeaderTextColor(COLORREF colour) {
  if (m_header) m_header->SetTextColour(colour);
}

// Fields whose flag is clear are left alone. A wrong size is refused before any other field is
// read.
int CRVTreeListCtrl::SetHeaderInfo(const tagsTLCHeaderInfo* info) {
  if (!info) {
    RecordError(E_POINTER);
    return 0;
  }
  if (info->size != TLC_HEADERINFO_SIZE) {
    RecordError(E_INVALIDARG);
    return 0;
  }
  if (m_header) {
    if (info->flags & 0x1) m_header->SetLineColours(info->headerLineColor, info->headerLineColor);
    if (info->flags & 0x2) m_header->SetTextColour(info->headerTextColor);
    if (info->flags & 0x4) {
      m_header->SetShadow(info->headerShadow);
      m_header->SetShadowColor(info->headerShadowColor);
    }
    if (info->flags & 0x8) m_header->SetHeaderValue(info->headerValue);
    if (info->flags & 0x100) {
      // A font that could not be created is freed here, and the header keeps the one it has.
      auto* font = new CFont;
      if (font->CreateFontIndirect(&info->headerFont))
        m_header->SetFont(font);
      else
        delete font;
    }
  }
  if (info->flags & 0x20) m_lineColour = info->lineColor;
  if (info->flags & 0x40) m_insertMarkColour = info->insertMarkColor;
  InvalidateList();
  return 1;
}

// Fills the flagged fields only; without a header, the fields that come from it keep the caller's
// values.
int CRVTreeListCtrl::GetHeaderInfo(tagsTLCHeaderInfo* info) {
  if (!info) {
    RecordError(E_POINTER);
    return 0;
  }
  if (info->size != TLC_HEADERINFO_SIZE) {
    RecordError(E_INVALIDARG);
    return 0;
  }
  if (m_header) {
    if (info->flags & 0x1) info->headerLineColor = m_header->GetSeparatorColour();
    if (info->flags & 0x2) info->headerTextColor = m_header->GetTextColour();
    if (info->flags & 0x4) {
      info->headerShadow = m_header->GetShadow();
      info->headerShadowColor = m_header->GetShadowColor();
    }
    if (info->flags & 0x8) info->headerValue = m_header->GetHeaderValue();
  }
  if (info->flags & 0x20) info->lineColor = m_lineColour;
  if (info->flags & 0x40) info->insertMarkColor = m_insertMarkColour;
  // These are constant answers rather than stored state; SetHeaderInfo does not act on this flag.
  if (info->flags & 0x80) {
    info->markerColor = 0x6464FF;
    info->markerSize = 0;
    info->markerExtra = 0;
  }
  return 1;
}

// False leaves the notification to the caller; a nonzero *result refuses the action the header
// announced.
bool CRVTreeListCtrl::OnHeaderNotify(LPARAM lParam, LRESULT* result) {
  const auto* notice = reinterpret_cast<const NMHEADER*>(lParam);
  if (!notice || notice->hdr.idFrom != kHeaderId) return false;
  // Notifications carry the item index, while the fixed places are about display position.
  auto orderOf = [this](int index) {
    HDITEM item{};
    item.mask = HDI_ORDER;
    m_header->GetItem(index, &item);
    return item.iOrder;
  };
  *result = 0;
  switch (notice->hdr.code) {
    case HDN_BEGINDRAG:
      *result = orderOf(notice->iItem) <= 1 ? 1 : 0;
      return true;
    case HDN_ENDDRAG:
      Invalidate(FALSE);
      InvalidateLayout();
      // Also refuses dropping another column into the first two places: moving position 3 to
      // position 1 has iOrder 1 and is cancelled.
      if (orderOf(notice->iItem) <= 1 || (notice->pitem && notice->pitem->iOrder <= 1)) *result = 1;
      return true;
    case HDN_BEGINTRACK:
      *result = orderOf(notice->iItem) == 0 ? 1 : 0;
      return true;
    case HDN_ITEMCLICK:
      Notify(TLCN_COLUMNCLICK, notice->iItem);
      return true;
    case HDN_ITEMCHANGED:
      Invalidate(TRUE);
      InvalidateLayout();
      return true;
    case HDN_TRACK:
      InvalidateList();
      return true;
    default:
      return false;
  }
}
