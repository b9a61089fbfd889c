#include "skin/controls/listctrl/CRV_ListCtrl.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CDC.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "skin/controls/hostbars/CRV_HostScrollBar.h"
#include "skin/controls/listctrl/CRV_ListCtrlListener.h"
#include "skin/core/listeners/CRV_Sender.h"

void CRV_ListCtrlListener::OnListCtrlLayerReady(const CRV_Sender&, CRVDCLayer*) {}

CRV_ListCtrlListenerAccu::~CRV_ListCtrlListenerAccu() = default;

void CRV_ListCtrlListenerAccu::FireLayerReady(const CRV_Sender& sender, CRVDCLayer* layer) {
  Notify<CRV_ListCtrlListener>(EVENT_LAYERREADY, m_guard, EVENT_LAYERREADY,
                               [&](CRV_ListCtrlListener* l) { l->OnListCtrlLayerReady(sender, layer); });
}

BEGIN_MESSAGE_MAP(CRV_ListCtrl, CListCtrl)
ON_WM_NCCALCSIZE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_ERASEBKGND()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_INSERTITEM, OnItemsChanged)
ON_NOTIFY_REFLECT(LVN_DELETEITEM, OnItemsChanged)
ON_NOTIFY_REFLECT(LVN_DELETEALLITEMS, OnItemsChanged)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

CRV_ListCtrl::CRV_ListCtrl() = default;

CRV_ListCtrl::~CRV_ListCtrl() {
  if (!(m_options & kVerticalBarNotOwned)) delete m_vBar;
  if (!(m_options & kHorizontalBarNotOwned)) delete m_hBar;
  if (m_header.GetSafeHwnd()) m_header.UnsubclassWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

CRV_Sender CRV_ListCtrl::Sender() const {
  return CRV_Sender(const_cast<CRV_ListCtrl*>(this), GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0);
}

// ---- set-up ---------------------------------------------------------------------------

bool CRV_ListCtrl::AttachHeader() {
  CHeaderCtrl* native = GetHeaderCtrl();
  if (!native || !native->GetSafeHwnd()) return false;
  const HWND window = native->GetSafeHwnd();
  if (CWnd::FromHandlePermanent(window) == native && native != &m_header) native->UnsubclassWindow();
  if (m_header.GetSafeHwnd() != window && !m_header.SubclassWindow(window)) return false;
  m_header.SetLayer(&m_layer);
  m_hasHeader = true;
  return true;
}

void CRV_ListCtrl::SetSkinned(bool skinned) {
  m_skinned = skinned;
  m_header.SetSkinned(skinned);
  if (!skinned || !GetSafeHwnd()) return;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  m_layer.Recreate(dc.GetSafeHdc(), client, 255, false);
}

void CRV_ListCtrl::SetScrollBars(CRV_HostScrollBar* vertical, CRV_HostScrollBar* horizontal) {
  if (m_vBar != vertical && !(m_options & kVerticalBarNotOwned)) delete m_vBar;
  if (m_hBar != horizontal && !(m_options & kHorizontalBarNotOwned)) delete m_hBar;
  m_vBar = vertical;
  m_hBar = horizontal;
  for (CRV_HostScrollBar* bar : {m_vBar, m_hBar})
    if (bar) bar->SetBuddy(this);
}

// ---- rows ------------------------------------------------------------------------------

int CRV_ListCtrl::RowHeight() const {
  RECT cell{};
  if (GetItemCount() == 0 || !GetItemRect(0, &cell, LVIR_BOUNDS)) return 0;
  return cell.bottom - cell.top;
}

bool CRV_ListCtrl::IsRowSelected(int row) const { return GetItemState(row, LVIS_SELECTED) != 0; }

void CRV_ListCtrl::SetRowSelected(int row, bool selected) {
  SetItemState(row, selected ? 0xFF : 0, LVIS_SELECTED);
}

void CRV_ListCtrl::RedrawVisibleItems() {
  const int first = GetTopIndex();
  const int count = GetItemCount();
  const int perPage = GetCountPerPage();
  const int last = first + perPage < count ? first + perPage : count - 1;
  DrawRows(first, last);
}

void CRV_ListCtrl::DrawRows(int first, int last) {
  m_drawing = true;
  for (int row = first; row <= last && row >= 0; ++row) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
    draw.itemID = static_cast<UINT>(row);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = GetItemState(row, LVIS_FOCUSED) ? ODS_FOCUS : 0;
    draw.hwndItem = m_hWnd;
    draw.hDC = m_layer.GetSafeHdc();
    DrawItem(&draw);
  }
  if (HasHeaderWindow()) m_header.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  FireLayerReady(Sender(), &m_layer);
  m_drawing = false;
}

void CRV_ListCtrl::DrawCellText(HDC dc, int row, int column, RECT r, COLORREF colour) {
  char text[256] = {};
  const CString cell = GetItemText(row, column);
  const size_t length = std::min(static_cast<size_t>(cell.GetLength()), sizeof text - 1);
  std::copy_n(cell.GetString(), length, text);
  ::OffsetRect(&r, m_textX, m_textY);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour);
  HGDIOBJ old = m_font.GetSafeHandle() ? ::SelectObject(dc, m_font.GetSafeHandle()) : nullptr;
  ::DrawText(dc, text, -1, &r, 0);
  if (old) ::SelectObject(dc, old);
}

void CRV_ListCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!m_drawing) {
    RedrawVisibleItems();
    return;
  }
  if (!m_skinned || !draw || draw->CtlType != ODT_LISTVIEW || !HasHeaderWindow()) return;
  const int row = static_cast<int>(draw->itemID);
  if (row < 0 || row >= GetItemCount()) return;
  HDC dc = m_layer.GetSafeHdc();
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  const bool selected = IsRowSelected(row);
  const int columns = m_header.GetItemCount();
  for (int i = 0; i < columns; ++i) {
    CRect r, r2;
    if (!GetSubItemRect(row, i, LVIR_BOUNDS, r)) continue;
    if (r.top >= client.bottom) continue;
    const bool haveRemembered = m_rememberedRow >= 0 && m_rememberedRow < GetItemCount() &&
                                GetSubItemRect(m_rememberedRow, i, LVIR_BOUNDS, r2);
    if (!m_background.IsEmpty()) m_background.DrawPart(dc, r.left, r.top, r.Width(), r.Height(), r.left, r.top);
    if (!selected) {
      DrawCellText(dc, row, i, r, 0x8B7D71);
    } else if (row == m_rememberedRow) {
      if (haveRemembered) CDC::FromHandle(dc)->FillSolidRect(&r2, m_rowColour);
      DrawCellText(dc, row, i, r, m_rowTextColour);
    } else {
      CDC::FromHandle(dc)->FillSolidRect(&r, m_rowColour);
      DrawCellText(dc, row, i, r, m_rowTextColour);
      if (haveRemembered) {
        if (!m_background.IsEmpty())
          m_background.DrawPart(dc, r2.left, r2.top, r2.Width(), r2.Height(), r2.left, r2.top);
        DrawCellText(dc, m_rememberedRow, i, r2, m_rowColour);
      }
    }
  }
  if (selected) m_rememberedRow = row;
  if (++m_drawnCount >= GetCountPerPage()) {
    if (HasHeaderWindow()) m_header.Invalidate();
    FireLayerReady(Sender(), &m_layer);
    m_drawnCount = 0;
  }
}

// ---- bars --------------------------------------------------------------------------------

void CRV_ListCtrl::SyncScrollBars(bool clearSuppress) {
  if (clearSuppress) m_syncSuppressed = false;
  if (m_syncSuppressed || !GetSafeHwnd()) return;
  m_busy = true;
  const int count = GetItemCount();
  int h = 0;
  if (count > 0) {
    CRect cell;
    GetSubItemRect(0, 0, LVIR_BOUNDS, cell);
    h = cell.Height();
    const int w = GetColumnWidth(0);
    if (m_rowScrolling && m_vBar) m_vBar->SetLineSteps(POINT{1, h});
    if (m_hBar) m_hBar->SetLineSteps(POINT{w, 1});
  }
  for (int axis = 0; axis < 2; ++axis) {
    CRV_HostScrollBar* bar = axis == 0 ? m_hBar : m_vBar;
    SCROLLINFO info{};
    info.cbSize = 28;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWnd, axis == 0 ? SB_HORZ : SB_VERT, &info);
    if (bar && bar->GetSafeHwnd() && info.nMax != info.nMin) {
      info.fMask = SIF_ALL;
      bar->SetScrollInfo(&info, FALSE);
      (axis == 0 ? m_lastH : m_lastV) = info.nPos;
    }
  }
  const bool both = m_vBar && m_hBar && m_vBar->GetSafeHwnd() && m_hBar->GetSafeHwnd();
  if (both) m_hBar->ShowWindow(SW_HIDE);
  CRect client;
  GetClientRect(&client);
  int headerHeight = 0;
  if (HasHeaderWindow()) {
    CRect header;
    m_header.GetClientRect(&header);
    headerHeight = header.Height();
  }
  const CRect placement(m_placement);
  constexpr UINT kMove = SWP_NOZORDER | SWP_NOACTIVATE;
  if (client.Height() - headerHeight < h * count) {
    if (both) {
      CRect bar;
      m_vBar->GetWindowRect(&bar);
      SetWindowPos(nullptr, placement.left, placement.top, placement.Width() - bar.Width(), placement.Height(), kMove);
      m_vBar->SetWindowPos(nullptr, placement.right - bar.Width(), placement.top, bar.Width(), placement.Height(),
                           kMove);
      m_vBar->ShowWindow(SW_SHOW);
    }
  } else {
    if (!placement.IsRectEmpty())
      SetWindowPos(nullptr, placement.left, placement.top, placement.Width(), placement.Height(), kMove);
    if (m_vBar && m_vBar->GetSafeHwnd()) m_vBar->ShowWindow(SW_HIDE);
  }
  m_busy = false;
}

// ---- messages ----------------------------------------------------------------------------

void CRV_ListCtrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

BOOL CRV_ListCtrl::OnMouseWheel(UINT, short, CPoint) {
  const BOOL result = static_cast<BOOL>(Default());
  SyncScrollBars(false);
  RedrawVisibleItems();
  return result;
}

void CRV_ListCtrl::OnKeyDown(UINT, UINT, UINT) {
  Default();
  SCROLLINFO info{};
  info.cbSize = 28;
  info.fMask = SIF_ALL;
  ::GetScrollInfo(m_hWnd, SB_VERT, &info);
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  if (info.nPos == m_lastV && focused == m_focusedRow) return;
  m_keyScroll = true;
  RedrawVisibleItems();
  SyncScrollBars(false);
  m_lastV = info.nPos;
  m_focusedRow = focused;
}

BOOL CRV_ListCtrl::OnEraseBkgnd(CDC* dc) {
  if (!(m_options & kCustomDraw) || !m_skinned) return CListCtrl::OnEraseBkgnd(dc);
  CRect client;
  GetClientRect(&client);
  int headerHeight = 0;
  if (HasHeaderWindow()) {
    CRect header;
    m_header.GetClientRect(&header);
    headerHeight = header.Height();
  }
  if (m_layer.GetSafeHdc() && !m_background.IsEmpty())
    m_background.DrawPart(m_layer.GetSafeHdc(), 0, headerHeight, client.Width(), client.Height() - headerHeight, 0, 0);
  if (HasHeaderWindow()) m_header.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  if (GetItemCount() == 0) FireLayerReady(Sender(), &m_layer);
  return 1;
}

void CRV_ListCtrl::OnVScroll(UINT, UINT pos, CScrollBar*) {
  Default();
  if (m_keyScroll || m_busy) {
    m_keyScroll = false;
    return;
  }
  const int position = static_cast<int>(pos);
  if (position == m_lastV) return;
  int delta = position - m_lastV;
  if (!m_rowScrolling) delta *= RowHeight();
  SendMessage(LVM_SCROLL, 0, delta);
  RedrawVisibleItems();
  m_lastV = position;
}

void CRV_ListCtrl::OnHScroll(UINT, UINT pos, CScrollBar*) {
  if (!HasHeaderWindow()) return;
  const int position = static_cast<int>(pos);
  if (position == m_lastH) return;
  CRect header;
  m_header.GetClientRect(&header);
  if (position > m_lastH && header.Width() >= m_header.GetTotalWidth()) return;
  SendMessage(LVM_SCROLL, static_cast<WPARAM>(10 * (position - m_lastH)), 0);
  m_lastH = position;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  m_header.SetOffset(-10 * position);
  FireLayerReady(Sender(), &m_layer);
}

void CRV_ListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
  *result = CDRF_DODEFAULT;
  if (!(m_options & kCustomDraw)) return;
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT: {
      const int row = static_cast<int>(draw->nmcd.dwItemSpec);
      m_rowWasSelected = IsRowSelected(row);
      if (m_rowWasSelected) {
        draw->clrText = m_selectedText;
        draw->clrTextBk = m_selectedBack;
      }
      *result = CDRF_NOTIFYPOSTPAINT;
      break;
    }
    case CDDS_ITEMPOSTPAINT:
      if (m_rowWasSelected) SetRowSelected(static_cast<int>(draw->nmcd.dwItemSpec), true);
      *result = 0;
      break;
    default:
      break;
  }
}

void CRV_ListCtrl::OnItemsChanged(NMHDR*, LRESULT* result) {
  SyncScrollBars(false);
  RedrawVisibleItems();
  *result = 0;
}

void CRV_ListCtrl::OnClick(NMHDR* header, LRESULT* result) {
  const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
  if (item->iItem >= 0) SetItemState(item->iItem, LVIS_FOCUSED, LVIS_FOCUSED);
  SyncScrollBars(false);
  RedrawVisibleItems();
  *result = 0;
}
