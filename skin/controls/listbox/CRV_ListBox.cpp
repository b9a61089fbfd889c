#include "skin/controls/listbox/CRV_ListBox.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"
#include "skin/controls/hostbars/CRV_HostScrollBar.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"

BEGIN_MESSAGE_MAP(CRV_ListBox, CListBox)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_NCCALCSIZE()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
LUMIRA_COMMAND_ENTRY(WM_REFLECT_BASE + WM_COMMAND, LBN_SELCHANGE, 0, 0xFFFFFFFF, return self->OnReflectSelChange())
END_MESSAGE_MAP()

CRV_ListBox::CRV_ListBox()
    : m_selectedText(::GetSysColor(COLOR_HIGHLIGHTTEXT)), m_selectedBackground(::GetSysColor(COLOR_HIGHLIGHT)) {}

CRV_ListBox::~CRV_ListBox() {
  m_vBar.reset();
  m_hBar.reset();
  if (GetSafeHwnd()) DestroyWindow();
  if (m_font) ::DeleteObject(m_font);
  if (m_brush) ::DeleteObject(m_brush);
}

void CRV_ListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  ModifyStyle(0, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
}

bool CRV_ListBox::Init(CWnd* parent, int id, const tagsRVListBoxInit* init) {
  if (!parent || !init) return false;
  const DWORD o = init->options;
  if ((o & RVL_OPT_SUBCLASS) && !SubclassDlgItem(static_cast<UINT>(id), parent)) return false;
  if ((o & RVL_OPT_CREATE) && !Create(init->style, init->rect, parent, static_cast<UINT>(id))) return false;
  if (!GetSafeHwnd()) return false;
  if (o & RVL_OPT_INIT) SetListFlags(init->listFlags);
  if (o & RVL_OPT_MOVEWINDOW)
    SetWindowPos(nullptr, init->rect.left, init->rect.top, init->rect.right - init->rect.left,
                 init->rect.bottom - init->rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (o & RVL_OPT_SETCOLOR)
    SetColors(init->textColor, init->backgroundColor, init->selectedTextColor, init->selectedBackgroundColor);
  if (o & RVL_OPT_SETFONT) SetFontIndirect(&init->font);
  if (o & RVL_OPT_SETITEMHEIGHT) SetItemHeight(0, init->itemHeight & 0xFFFF);
  if (o & RVL_OPT_HIDE_SCROLLBARS) HideNativeScrollBars();
  if (o & RVL_OPT_RVSCROLLBARS) {
    if (!CreateScrollBar(true, init->vScrollBar) || !CreateScrollBar(false, init->hScrollBar)) return false;
    // The bars take their strips from the frame computation.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    UpdateScrollBars();
  }
  return true;
}

void CRV_ListBox::SetColors(COLORREF text, COLORREF background, COLORREF selectedText, COLORREF selectedBackground) {
  m_text = text;
  m_background = background;
  m_selectedText = selectedText;
  m_selectedBackground = selectedBackground;
  if (m_brush) ::DeleteObject(m_brush);
  m_brush = nullptr;
  if (GetSafeHwnd()) Invalidate();
}

bool CRV_ListBox::SetFontIndirect(const LOGFONT* font) {
  if (!font) return false;
  HFONT made = ::CreateFontIndirect(font);
  if (!made) return false;
  if (m_font) ::DeleteObject(m_font);
  m_font = made;
  return true;
}

bool CRV_ListBox::SetListFlags(DWORD flags) {
  m_listFlags = flags;
  return true;
}

void CRV_ListBox::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw || static_cast<int>(draw->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  HGDIOBJ oldFont = m_font ? dc->SelectObject(m_font) : nullptr;
  const int index = static_cast<int>(draw->itemID);
  const int length = GetTextLen(index);
  std::vector<char> text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  if (length > 0) GetText(index, text.data());
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  const COLORREF back = selected ? m_selectedBackground : m_background;
  const COLORREF oldText = dc->SetTextColor(selected ? m_selectedText : m_text);
  const COLORREF oldBack = dc->SetBkColor(back);
  dc->FillSolidRect(&draw->rcItem, back);
  RECT r = draw->rcItem;
  dc->DrawText(text.data(), -1, &r, DT_SINGLELINE | DT_VCENTER);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
  if (oldFont) dc->SelectObject(oldFont);
}

HBRUSH CRV_ListBox::CtlColor(CDC* dc, UINT) {
  dc->SetTextColor(m_text);
  dc->SetBkColor(m_background);
  if (!m_brush) m_brush = ::CreateSolidBrush(m_background);
  return m_brush;
}

BOOL CRV_ListBox::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, m_background);
  UpdateScrollBars();
  return TRUE;
}

void CRV_ListBox::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  // With bars of its own the list has neither border nor native bars.
  if (m_listFlags & (RVL_FLG_RV_VSCROLLBAR | RVL_FLG_RV_HSCROLLBAR)) return;
  CListBox::OnNcCalcSize(calcValidRects, params);
}

void CRV_ListBox::OnSize(UINT type, int cx, int cy) {
  for (bool vertical : {true, false}) {
    CRV_HostScrollBar* bar = GetScrollBarObject(vertical);
    if (!bar || !bar->GetSafeHwnd()) continue;
    RECT r;
    GetScrollBarRect(!vertical, &r);
    bar->MoveWindow(&r, TRUE);
  }
  UpdateScrollBars();
  CListBox::OnSize(type, cx, cy);
}

void CRV_ListBox::OnVScroll(UINT, UINT, CScrollBar*) {
  Default();
  UpdateScrollBars();
}

void CRV_ListBox::OnHScroll(UINT, UINT, CScrollBar*) {
  Default();
  UpdateScrollBars();
}

BOOL CRV_ListBox::OnReflectSelChange() {
  UpdateScrollBars();
  return (m_listFlags & RVL_FLG_REFLECT_TO_PARENT) ? TRUE : FALSE;
}

int CRV_ListBox::GetMaxTextWidth() {
  if (!GetSafeHwnd()) return 0;
  CClientDC dc(this);
  if (!dc.GetSafeHdc()) return 0;
  HGDIOBJ old = m_font ? dc.SelectObject(m_font) : nullptr;
  int widest = 0;
  for (int i = 0, n = GetCount(); i < n; ++i) {
    CString text;
    GetText(i, text);
    SIZE size{0, 0};
    ::GetTextExtentPoint32(dc.GetSafeHdc(), text, text.GetLength(), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  if (old) dc.SelectObject(old);
  return widest;
}

void CRV_ListBox::UpdateScrollBars() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if ((m_listFlags & RVL_FLG_RV_VSCROLLBAR) && m_vBar && m_vBar->GetSafeHwnd()) {
    const int count = GetCount();
    const int rowHeight = count > 0 ? GetItemHeight(GetTopIndex()) : 0;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, count - 1, 1, 0, 0};
    if (rowHeight > 0) info.nPage = static_cast<UINT>(client.Height() / rowHeight);
    info.nPos = GetTopIndex();
    m_vBar->SetScrollInfo(&info, TRUE);
  }
  if ((m_listFlags & RVL_FLG_RV_HSCROLLBAR) && m_hBar && m_hBar->GetSafeHwnd()) {
    const int extent = GetMaxTextWidth();
    SetHorizontalExtent(extent);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, extent,
                    static_cast<UINT>(client.Width()), m_hBar->GetScrollPos(), 0};
    m_hBar->SetScrollInfo(&info, TRUE);
  }
}

void CRV_ListBox::GetScrollBarRect(bool horizontal, RECT* out) const {
  if (!out) return;
  *out = RECT{0, 0, 0, 0};
  if (!GetSafeHwnd()) return;
  CRect r;
  GetWindowRect(&r);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
  if (horizontal)
    *out = RECT{r.left, r.bottom, r.right, r.bottom + kBarStrip};
  else
    *out = RECT{r.right, r.top, r.right + kBarStrip, r.bottom};
}

bool CRV_ListBox::CreateScrollBar(bool vertical, const ScrollBarSetup* setup) {
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (!parent || !setup) return false;
  if (!(m_listFlags & (vertical ? RVL_FLG_RV_VSCROLLBAR : RVL_FLG_RV_HSCROLLBAR))) return true;
  ScrollBarSetup copy = *setup;
  copy.options = (copy.options & ~RVSB_OPT_SUBCLASS) | RVSB_OPT_CREATE;
  GetScrollBarRect(!vertical, &copy.rect);
  copy.style = vertical ? (WS_CHILD | WS_VISIBLE | SBS_VERT) : 0x50000002;
  auto bar = std::make_unique<CRV_HostScrollBar>();
  if (!bar->Setup(parent, FindFreeDialogItemId(parent), &copy)) return false;
  bar->SetBuddy(this);
  (vertical ? m_vBar : m_hBar) = std::move(bar);
  return true;
}

bool CRV_ListBox::HideNativeScrollBars() {
  if (!GetSafeHwnd()) return false;
  ::InitializeFlatSB(m_hWnd);
  if (m_listFlags & RVL_FLG_RV_VSCROLLBAR) ::FlatSB_EnableScrollBar(m_hWnd, SB_VERT, ESB_DISABLE_BOTH);
  if (m_listFlags & RVL_FLG_RV_HSCROLLBAR) ::FlatSB_EnableScrollBar(m_hWnd, SB_HORZ, ESB_DISABLE_BOTH);
  return true;
}
