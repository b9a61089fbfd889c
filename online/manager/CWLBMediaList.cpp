/*
 * Shows media as a grid of fixed-size cells that it paints itself, and turns mouse and keyboard
 * input into selection changes and notifications to the parent. Input enters through WindowProc,
 * which updates the selected flags kept in the items, invalidates the window and sends a code with
 * Notify; Paint later draws from the same rows. Painting, hit testing and the scroll range share
 * Columns and m_scroll, so a new cell layout has to reach all three. Keyboard moves and Shift
 * clicks start from m_anchor, -1 when there is none.
 */
#include "online/manager/CWLBMediaList.h"

#include <algorithm>
#include <string>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "gfx/dib/CRV_DIBBase.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kSelected = RGB(186, 212, 245);
constexpr COLORREF kPlaceholder = RGB(224, 224, 224);
constexpr COLORREF kText = RGB(0, 0, 0);

}  // namespace

// The constructor and destructor are defined here because the header only forward declares
// CRV_DIBBase, and the rows' unique_ptr needs the complete type to delete a preview.
CWLBMediaList::CWLBMediaList() = default;
CWLBMediaList::~CWLBMediaList() = default;

BOOL CWLBMediaList::CreateList(CWnd* parent, UINT id, const RECT& rect) {
  const char* windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return windowClass && CWnd::CreateEx(WS_EX_CLIENTEDGE, windowClass, "",
                                       WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, rect, parent, id, nullptr);
}

void CWLBMediaList::Append(std::unique_ptr<CYVWLBMediaItem> item) {
  m_rows.push_back(Row{std::move(item), nullptr});
  UpdateScrollBar();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CWLBMediaList::DeleteAllItems() {
  m_rows.clear();
  m_anchor = -1;
  m_scroll = 0;
  UpdateScrollBar();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CWLBMediaList::DeleteSelected() {
  m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.item->IsSelected(); }),
               m_rows.end());
  // Indexes shift when rows go, so the old anchor could name another item or lie past the end. The
  // parent is not notified, and pointers to the erased items are dead from here on.
  m_anchor = -1;
  UpdateScrollBar();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

CYVWLBMediaItem* CWLBMediaList::Item(size_t index) const {
  return index < m_rows.size() ? m_rows[index].item.get() : nullptr;
}

CYVWLBMediaItem* CWLBMediaList::FindById(int32_t mediaId) const {
  for (const Row& row : m_rows)
    if (row.item->GetId() == mediaId) return row.item.get();
  return nullptr;
}

std::vector<CYVWLBMediaItem*> CWLBMediaList::Selected() const {
  std::vector<CYVWLBMediaItem*> selected;
  for (const Row& row : m_rows)
    if (row.item->IsSelected()) selected.push_back(row.item.get());
  return selected;
}

CYVWLBMediaItem* CWLBMediaList::FirstSelected() const {
  for (const Row& row : m_rows)
    if (row.item->IsSelected()) return row.item.get();
  return nullptr;
}

void CWLBMediaList::SelectAll() {
  for (Row& row : m_rows) row.item->SetSelected(true);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CWLBMediaList::Select(size_t index, bool add) {
  if (index >= m_rows.size()) return;
  if (!add)
    for (Row& row : m_rows) row.item->SetSelected(false);
  m_rows[index].item->SetSelected(true);
  m_anchor = static_cast<int>(index);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Finds the row by the item's address, so an item that is not in this list is left unchanged. The
// path is stored even when the JPEG fails to load; the row then has no picture and Paint draws the
// placeholder.
void CWLBMediaList::LoadPreview(CYVWLBMediaItem& item, const std::string& path) {
  for (Row& row : m_rows) {
    if (row.item.get() != &item) continue;
    item.SetPreviewPath(path);
    row.preview.reset();
    if (!path.empty()) {
      auto picture = std::make_unique<CRV_DIBBase>();
      if (picture->LoadJPG(platform::ToDrivePath(path).c_str())) row.preview = std::move(picture);
    }
    if (GetSafeHwnd()) Invalidate(FALSE);
    return;
  }
}

int CWLBMediaList::Columns() const {
  CRect client;
  GetClientRect(&client);
  // At least one column, because callers divide by this number. A client width of 500 gives 500 /
  // 124 = 4; a width of 100 would give 0.
  return std::max(1, client.Width() / kCellWidth);
}

int CWLBMediaList::HitTest(POINT point) const {
  const int column = point.x / kCellWidth;
  // The strip right of the last column belongs to no cell; without this test it would hit the
  // first cell of the next row.
  if (column >= Columns()) return -1;
  // With 4 columns and m_scroll at 132, a click at (130, 10) falls in column 1 and row (10 + 132)
  // / 132 = 1, so the index is 5.
  const int index = ((point.y + m_scroll) / kCellHeight) * Columns() + column;
  return index >= 0 && index < static_cast<int>(m_rows.size()) ? index : -1;
}

// SendMessage returns after the parent has handled the code, and the handler may change the rows,
// so callers do not touch m_rows after this call.
void CWLBMediaList::Notify(WORD code) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CWLBMediaList::UpdateScrollBar() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int rows = (static_cast<int>(m_rows.size()) + Columns() - 1) / Columns();
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // nMax is inclusive, hence the -1: 3 rows are 396 pixels, positions 0 to 395. In a client 300
  // high the clamp below then allows m_scroll up to 96, which is also the last position the bar
  // can reach.
  info.nMax = std::max(0, rows * kCellHeight - 1);
  info.nPage = static_cast<UINT>(std::max(1, client.Height()));
  m_scroll = std::clamp(m_scroll, 0, std::max(0, rows * kCellHeight - client.Height()));
  info.nPos = m_scroll;
  ::SetScrollInfo(GetSafeHwnd(), SB_VERT, &info, TRUE);
}

// Takes any offset; UpdateScrollBar clamps it before the next paint, so callers do not check the
// limits.
void CWLBMediaList::ScrollTo(int offset) {
  m_scroll = offset;
  UpdateScrollBar();
  Invalidate(FALSE);
}

void CWLBMediaList::Move(int delta, bool extend) {
  if (m_rows.empty()) return;
  const int count = static_cast<int>(m_rows.size());
  int next = m_anchor < 0 ? 0 : m_anchor + delta;
  // Past either end the movement wraps round, as in the album tree.
  if (next < 0) next = count - 1;
  if (next >= count) next = 0;
  Select(static_cast<size_t>(next), extend);
  CRect client;
  GetClientRect(&client);
  const int top = (next / Columns()) * kCellHeight;
  if (top < m_scroll) ScrollTo(top);
  if (top + kCellHeight > m_scroll + client.Height()) ScrollTo(top + kCellHeight - client.Height());
  Notify(kSelectionChanged);
}

void CWLBMediaList::Paint() {
  CPaintDC paint(this);
  const HDC dc = paint.GetSafeHdc();
  CRect client;
  GetClientRect(&client);
  const HBRUSH background = ::CreateSolidBrush(kBackground);
  ::FillRect(dc, &client, background);
  ::DeleteObject(background);
  HFONT font = reinterpret_cast<HFONT>(GetParent() ? GetParent()->SendMessage(WM_GETFONT, 0, 0) : 0);
  HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, kText);
  const int columns = Columns();
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const Row& row = m_rows[i];
    const int x = static_cast<int>(i % static_cast<size_t>(columns)) * kCellWidth;
    const int y = static_cast<int>(i / static_cast<size_t>(columns)) * kCellHeight - m_scroll;
    if (y + kCellHeight < 0 || y > client.bottom) continue;
    RECT cell{x + 2, y + 2, x + kCellWidth - 2, y + kCellHeight - 2};
    if (row.item->IsSelected()) {
      const HBRUSH brush = ::CreateSolidBrush(kSelected);
      ::FillRect(dc, &cell, brush);
      ::DeleteObject(brush);
    }
    const int left = x + (kCellWidth - kPreviewEdge) / 2;
    const int top = y + 6;
    if (row.preview && !row.preview->IsEmpty()) {
      const int width = row.preview->GetWidth();
      const int height = row.preview->GetHeight();
      // The smaller ratio keeps the proportions inside the square: 400 by 200 gives 0.25 and draws
      // 100 by 50. Pictures smaller than the square are enlarged. The lower limit of 1 below keeps
      // a very thin picture, say 1000 by 4, from shrinking to height 0.
      const double scale = std::min(static_cast<double>(kPreviewEdge) / width, static_cast<double>(kPreviewEdge) / height);
      const int w = std::max(1, static_cast<int>(width * scale));
      const int h = std::max(1, static_cast<int>(height * scale));
      row.preview->StretchDraw(dc, left + (kPreviewEdge - w) / 2, top + (kPreviewEdge - h) / 2, w, h, 0, 0, width,
                               height);
    } else {
      RECT box{left, top, left + kPreviewEdge, top + kPreviewEdge};
      const HBRUSH brush = ::CreateSolidBrush(kPlaceholder);
      ::FillRect(dc, &box, brush);
      ::DeleteObject(brush);
      // Without a preview the media shows the desktop's icon of its type.
      CShellIcon* icon = GetShellIconForPath((std::string("media") + row.item->GetIconExtension()).c_str(), true,
                                             false, false);
      if (icon && icon->GetIcon() && icon->GetSize() > 0) {
        const int edge = icon->GetSize();
        ::DrawIconEx(dc, left + (kPreviewEdge - edge) / 2, top + (kPreviewEdge - edge) / 2, icon->GetIcon(), edge, edge,
                     0, nullptr, DI_NORMAL);
      } else {
        ::DrawText(dc, row.item->GetIconExtension(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      if (icon) icon->Release();
    }
    RECT label{x + 4, top + kPreviewEdge + 4, x + kCellWidth - 4, y + kCellHeight - 4};
    ::DrawText(dc, row.item->GetText().c_str(), -1, &label, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  if (oldFont) ::SelectObject(dc, oldFont);
}

LRESULT CWLBMediaList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the erase is done. Paint covers the whole client area, so erasing first would only
      // flicker.
      return 1;
    case WM_SIZE:
      UpdateScrollBar();
      break;
    case WM_GETDLGCODE:
      // Without DLGC_WANTARROWS the dialog would take the arrow keys to move the focus.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      SetFocus();
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const int hit = HitTest(point);
      const bool control = (wParam & MK_CONTROL) != 0;
      if (hit < 0) {
        if (!control && message == WM_LBUTTONDOWN)
          for (Row& row : m_rows) row.item->SetSelected(false);
      } else if (control && message == WM_LBUTTONDOWN) {
        m_rows[static_cast<size_t>(hit)].item->SetSelected(!m_rows[static_cast<size_t>(hit)].item->IsSelected());
        m_anchor = hit;
      } else if ((wParam & MK_SHIFT) && m_anchor >= 0 && message == WM_LBUTTONDOWN) {
        // Adds the range between anchor and hit in either direction and leaves the anchor, so a
        // further Shift click measures from the same item.
        for (int i = std::min(hit, m_anchor); i <= std::max(hit, m_anchor); ++i)
          m_rows[static_cast<size_t>(i)].item->SetSelected(true);
      } else if (!(m_rows[static_cast<size_t>(hit)].item->IsSelected())) {
        // Reached for an unselected item only. A plain press on a selected one keeps the whole
        // selection, so that several items can be dragged or given one context menu.
        Select(static_cast<size_t>(hit), false);
      }
      if (message == WM_LBUTTONDOWN && hit >= 0 && m_rows[static_cast<size_t>(hit)].item->IsSelected()) {
        // The capture taken here keeps mouse moves coming after the pointer has left the list,
        // which is what starts the drag.
        m_pressed = true;
        m_pressPoint = point;
        ::SetCapture(GetSafeHwnd());
      }
      Invalidate(FALSE);
      Notify(kSelectionChanged);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!m_pressed) break;
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      CRect client;
      GetClientRect(&client);
      // The drag begins once the pointer leaves the list.
      if (!client.PtInRect(point)) {
        // The press is ended before the notification, because the parent handles it inside the
        // call and may run a drag loop there; it also makes one press report one drag at most.
        m_pressed = false;
        ::ReleaseCapture();
        Notify(kDragOut);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      if (m_pressed) {
        m_pressed = false;
        ::ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (HitTest(point) >= 0) Notify(kActivated);
      return 0;
    }
    case WM_CONTEXTMENU:
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), lParam);
      return 0;
    case WM_KEYDOWN: {
      const bool shift = ::GetKeyState(VK_SHIFT) < 0;
      switch (wParam) {
        case VK_UP:
        case VK_LEFT:
        case VK_PRIOR: Move(-1, shift); return 0;
        case VK_DOWN:
        case VK_RIGHT:
        case VK_NEXT: Move(1, shift); return 0;
        case VK_HOME: Move(-m_anchor, shift); return 0;
        case VK_END: Move(static_cast<int>(m_rows.size()) - 1 - m_anchor, shift); return 0;
        case VK_DELETE:
          // The low word is the repeat count; a message that merges several repeats is not passed
          // on.
          if ((lParam & 0xFFFF) == 1) Notify(kDeleteKey);
          return 0;
        default: break;
      }
      break;
    }
    case WM_KEYUP:
      // Sent on release, so a key held down reports once however often it repeats.
      if (wParam == VK_INSERT) Notify(kInsertKey);
      if (wParam == VK_RETURN) Notify(kActivated);
      if (wParam == VK_INSERT || wParam == VK_RETURN) return 0;
      break;
    case WM_MOUSEWHEEL:
      // One wheel notch is 120, which scrolls 132 / 2 = 66 pixels; a positive value, the wheel
      // turned away from the user, moves towards the top.
      ScrollTo(m_scroll - static_cast<short>(HIWORD(wParam)) / 120 * kCellHeight / 2);
      return 0;
    case WM_VSCROLL: {
      CRect client;
      GetClientRect(&client);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: ScrollTo(m_scroll - kCellHeight / 4); break;
        case SB_LINEDOWN: ScrollTo(m_scroll + kCellHeight / 4); break;
        case SB_PAGEUP: ScrollTo(m_scroll - client.Height()); break;
        case SB_PAGEDOWN: ScrollTo(m_scroll + client.Height()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo(static_cast<short>(HIWORD(wParam))); break;
        default: break;
      }
      return 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
