/*
 * Draws a column header from a bitmap strip, in the system's colours or as plain lines. Mouse
 * messages update the hot and pressed items, and changes of look invalidate the header's area in
 * the parent. WM_PAINT itself draws nothing: the owner calls Paint with its own device context.
 * Paint walks the columns in display order and hands each to DrawItem, which gets the state from
 * DrawState, has DrawItemBackground fill the area and then adds marker, text and arrow.
 */
#include "skin/treelist/CHeadCtrlEx.h"

#include <algorithm>
#include <cstring>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CFont.h"
#include "platform/user/User.h"

namespace {

// A copy of a packed bitmap the GDI can stretch from.
HBITMAP CopyBitmap(const BITMAPINFO* info, const void* bits, SIZE* size) {
  const int width = info->bmiHeader.biWidth;
  // The height of a top-down bitmap is negative; only its magnitude counts here.
  const int height = std::abs(static_cast<int>(info->bmiHeader.biHeight));
  if (width <= 0 || height <= 0) return nullptr;
  HBITMAP bitmap = ::CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
  if (bitmap) *size = SIZE{width, height};
  return bitmap;
}

}  // namespace

CHeadCtrlEx::CHeadCtrlEx() {
  LOGFONT font{};
  font.lfHeight = 16;
  font.lfWeight = FW_NORMAL;
  std::strcpy(font.lfFaceName, "Arial");
  m_font = new CFont;
  m_font->CreateFontIndirect(&font);
}

CHeadCtrlEx::~CHeadCtrlEx() {
  delete m_font;
  if (m_bitmap) ::DeleteObject(m_bitmap);
  if (GetSafeHwnd()) DestroyWindow();
}

int CHeadCtrlEx::SetFont(CFont* font) {
  if (!font) return 0;
  // The header takes ownership: the font must come from new and the caller must not delete it.
  // Passing the current font again keeps it, and null is refused above.
  if (font != m_font) delete m_font;
  m_font = font;
  return 1;
}

HFONT CHeadCtrlEx::GetItemFont() const { return m_font ? static_cast<HFONT>(m_font->GetSafeHandle()) : nullptr; }

int CHeadCtrlEx::GetTotalWidth() {
  if (!GetSafeHwnd()) return 0;
  const int count = GetItemCount();
  // The count is -1 when the control reports a failure.
  if (count < 0) return 0;
  int total = 0;
  for (int i = 0; i < count; ++i) {
    HDITEM item{};
    item.mask = HDI_WIDTH;
    if (GetItem(i, &item)) total += item.cxy;
  }
  return total;
}

BOOL CHeadCtrlEx::SetBackgroundBitmapFile(const char* fileName, int leftEdge, int rightEdge, int stateCount) {
  CRV_DIB dib;
  if (!fileName || !dib.LoadBMP(fileName)) return FALSE;
  // The callee makes its own copy of the pixels, so the local image may go at return.
  return SetBackgroundBitmap(dib.GetHeader(), dib.GetBits(), leftEdge, rightEdge, stateCount);
}

BOOL CHeadCtrlEx::SetBackgroundBitmap(const BITMAPINFO* info, const void* bits, int leftEdge, int rightEdge,
                                      int stateCount) {
  if (stateCount <= 0) return FALSE;
  if (info && bits) {
    // At least one column of pixels must remain between the edges to be stretched: with a width of
    // 10, edges 4 and 5 pass, 5 and 5 do not.
    if (leftEdge < 0 || rightEdge < 0 || leftEdge + rightEdge >= info->bmiHeader.biWidth) return FALSE;
    SIZE size{0, 0};
    // Copied before the old bitmap is deleted, so a failure leaves the present look intact.
    HBITMAP copy = CopyBitmap(info, bits, &size);
    if (!copy) return FALSE;
    if (m_bitmap) ::DeleteObject(m_bitmap);
    m_bitmap = copy;
    m_bitmapSize = size;
    m_systemLook = false;
    m_leftEdge = leftEdge;
    m_rightEdge = rightEdge;
    m_stateCount = stateCount;
  } else {
    // Without a bitmap the header returns to the system look, whose three states are plain, arrow
    // down and arrow up.
    if (m_bitmap) ::DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_systemLook = true;
    m_leftEdge = m_rightEdge = 2;
    m_stateCount = 3;
  }
  return TRUE;
}

void CHeadCtrlEx::SetItemState(int index, int state, int stateForAll) {
  const int count = GetSafeHwnd() ? GetItemCount() : 0;
  if (index < 0 || index >= count) return;
  // States are stored only once one is set; columns added since then start at 0.
  if (static_cast<int>(m_states.size()) < count) m_states.resize(static_cast<size_t>(count), 0);
  // A negative stateForAll leaves the other columns alone. Otherwise all are reset before the one
  // is set, so index 2, state 1 and stateForAll 0 leave only column 2 in state 1.
  if (stateForAll >= 0) {
    std::fill(m_states.begin(), m_states.end(), stateForAll);
    InvalidateHeader();
  }
  if (m_states[static_cast<size_t>(index)] != state) {
    m_states[static_cast<size_t>(index)] = state;
    InvalidateHeader();
  }
}

int CHeadCtrlEx::DrawState(int index) const {
  int state = 0;
  // The stored state is limited when used, not when set, because the number of states can change
  // in between: with three states, a stored 7 draws as 2.
  if (index >= 0 && index < static_cast<int>(m_states.size()))
    state = std::clamp(m_states[static_cast<size_t>(index)], 0, std::max(0, m_stateCount - 1));
  // While an item is pressed no item shows the hot state. A hot or pressed state of -1 means that
  // the item keeps its own.
  if (m_pressedItem < 0) {
    if (index == m_hotItem && m_hotState != -1) state = m_hotState;
  } else if (index == m_pressedItem && m_pressedState != -1) {
    state = m_pressedState;
  }
  return state;
}

void CHeadCtrlEx::InvalidateHeader() {
  CWnd* parent = GetParent();
  if (!GetSafeHwnd() || !parent) return;
  // The area is invalidated in the parent, in the parent's coordinates, because the header's
  // pixels are drawn there.
  RECT r;
  CWnd::GetWindowRect(&r);
  parent->ScreenToClient(&r);
  ::InvalidateRect(parent->GetSafeHwnd(), &r, FALSE);
}

void CHeadCtrlEx::Paint(HDC dc, int xOffset, int yOffset) {
  POINT cursor;
  ::GetCursorPos(&cursor);
  RECT self;
  CWnd::GetWindowRect(&self);
  // Mouse moves normally stop arriving once the cursor has left the window, so a stale hot item is
  // dropped here.
  if (!::PtInRect(&self, cursor)) m_hotItem = -1;
  const int count = GetItemCount();
  // The display order can differ from the index order once columns have been moved.
  std::vector<int> order(static_cast<size_t>(std::max(0, count)));
  if (count > 0) GetOrderArray(order.data(), count);
  RECT clip{0, 0, 0, 0};
  ::GetClipBox(dc, &clip);
  int rightmost = xOffset;
  for (int index : order) {
    RECT r;
    if (!GetItemRect(index, &r)) continue;
    ::OffsetRect(&r, xOffset, yOffset);
    // Taken before the clip test, so that columns outside the clip still keep the rest area to
    // their right.
    rightmost = std::max(rightmost, static_cast<int>(r.right));
    RECT visible;
    if (!::IntersectRect(&visible, &r, &clip)) continue;
    DRAWITEMSTRUCT draw{ODT_HEADER, static_cast<UINT>(GetDlgCtrlID()), static_cast<UINT>(index), ODA_DRAWENTIRE,
                        0, GetSafeHwnd(), dc, r, 0};
    DrawItem(&draw);
  }
  RECT client;
  GetClientRect(&client);
  // The area right of the last column is painted in state 0; without columns this is the whole
  // client width.
  if (m_fillRest && rightmost < xOffset + client.right) {
    const RECT rest{rightmost, yOffset, xOffset + client.right, yOffset + client.bottom};
    DrawItemBackground(dc, rest, 0);
  }
}

void CHeadCtrlEx::DrawItem(LPDRAWITEMSTRUCT draw) {
  const int index = static_cast<int>(draw->itemID);
  if (index < 0 || index >= GetItemCount()) return;
  // One byte longer than the size given to the control and zeroed, so the text stays terminated.
  char text[257] = {};
  HDITEM item{};
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = 256;
  GetItem(index, &item);
  HDC dc = draw->hDC;
  const RECT& r = draw->rcItem;
  const int state = DrawState(index);
  DrawItemBackground(dc, r, state);
  // Inverting works on the pixels already there, so the marker has to follow the background.
  if (index == m_markerItem) {
    const RECT marker{r.right - 2, r.top, r.right, r.bottom};
    ::InvertRect(dc, &marker);
  }
  // Columns of up to 10 pixels get no text. Returning here is harmless to the device context, as
  // nothing has been selected yet.
  if (r.right - r.left <= 10) return;
  RECT textRect{r.left + m_leftEdge, r.top, r.right - m_rightEdge, r.bottom};
  // Keeps 10 pixels free for the arrow, which starts 2 pixels after the text and is 8 wide.
  if (m_systemLook && (state == 1 || state == 2)) textRect.right -= 10;
  HGDIOBJ oldFont = ::SelectObject(dc, GetItemFont());
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const int length = static_cast<int>(std::strlen(text));
  // The shadow goes first, one pixel right and down, so that the text covers it.
  if (m_shadow) {
    RECT shadow = textRect;
    ::OffsetRect(&shadow, 1, 1);
    ::SetTextColor(dc, m_shadowColour);
    ::DrawText(dc, text, length, &shadow, m_textFormat);
  }
  ::SetTextColor(dc, m_textColour);
  ::DrawText(dc, text, length, &textRect, m_textFormat);
  if (m_systemLook && (state == 1 || state == 2)) {
    SIZE extent{0, 0};
    ::GetTextExtentPoint32(dc, text, length, &extent);
    // The arrow follows the text but stays in the column. With edges of 2 and a column from 0 to
    // 100, the text area is 2 to 88: a text 50 wide puts the arrow at 54, one 200 wide at 90.
    const int x = std::min(static_cast<int>(textRect.left + extent.cx + 2), static_cast<int>(textRect.right + 2));
    const int y = (r.top + r.bottom) / 2 - 2;
    const POINT down[] = {{x, y}, {x + 8, y}, {x + 4, y + 4}};
    const POINT up[] = {{x, y + 4}, {x + 8, y + 4}, {x + 4, y}};
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    // The previous objects are kept to be selected back, since a brush or pen must not be deleted
    // while it is selected.
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    ::Polygon(dc, state == 1 ? down : up, 3);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
  }
  ::SetBkMode(dc, oldMode);
  ::SelectObject(dc, oldFont);
}

void CHeadCtrlEx::DrawItemBackground(HDC dc, const RECT& rect, int state) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (m_bitmap) {
    const int stripHeight = m_bitmapSize.cy / std::max(1, m_stateCount);
    // The states lie one below the other in the bitmap: at a height of 60 with three states, state
    // 1 starts at row 20.
    const int top = std::clamp(state, 0, m_stateCount - 1) * stripHeight;
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, m_bitmap);
    const int middle = m_bitmapSize.cx - m_leftEdge - m_rightEdge;
    // The edges keep their width and only the middle stretches: at a width of 100 with edges 4 and
    // 6, the middle fills 90.
    if (m_leftEdge + m_rightEdge < width) {
      ::StretchBlt(dc, rect.left, rect.top, m_leftEdge, height, source, 0, top, m_leftEdge, stripHeight, SRCCOPY);
      ::StretchBlt(dc, rect.right - m_rightEdge, rect.top, m_rightEdge, height, source, m_bitmapSize.cx - m_rightEdge,
                   top, m_rightEdge, stripHeight, SRCCOPY);
      ::StretchBlt(dc, rect.left + m_leftEdge, rect.top, width - m_leftEdge - m_rightEdge, height, source, m_leftEdge,
                   top, middle, stripHeight, SRCCOPY);
    } else {
      // Too narrow for both edges, so they share the width in proportion: a width of 5 with edges
      // 4 and 6 gives 2 and 3. The lower bound of 1 prevents a division by zero when both edges
      // are 0.
      const int edges = std::max(1, m_leftEdge + m_rightEdge);
      const int left = width * m_leftEdge / edges;
      ::StretchBlt(dc, rect.left, rect.top, left, height, source, 0, top, m_leftEdge, stripHeight, SRCCOPY);
      ::StretchBlt(dc, rect.left + left, rect.top, width - left, height, source, m_bitmapSize.cx - m_rightEdge, top,
                   m_rightEdge, stripHeight, SRCCOPY);
    }
    ::SelectObject(source, old);
    ::DeleteDC(source);
  } else if (m_systemLook) {
    RECT face = rect;
    ::FillRect(dc, &face, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &face, EDGE_RAISED, BF_RECT);
  } else {
    // With neither bitmap nor system look, only a line at the right and one at the bottom are
    // drawn; the rest of the background stays as it was.
    HPEN separator = ::CreatePen(PS_SOLID, 1, m_separatorColour);
    HPEN bottom = ::CreatePen(PS_SOLID, 1, m_bottomColour);
    HGDIOBJ old = ::SelectObject(dc, separator);
    ::MoveToEx(dc, rect.right - 1, rect.top, nullptr);
    ::LineTo(dc, rect.right - 1, rect.bottom);
    ::SelectObject(dc, bottom);
    ::MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    ::LineTo(dc, rect.right, rect.bottom - 1);
    ::SelectObject(dc, old);
    ::DeleteObject(separator);
    ::DeleteObject(bottom);
  }
}

LRESULT CHeadCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // The press is not hit-tested itself; it takes the item found by the last mouse move.
      m_pressedItem = m_hotItem;
      break;
    case WM_LBUTTONUP:
      m_pressedItem = -1;
      break;
    case WM_MOUSEMOVE: {
      HDHITTESTINFO hit{};
      hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      HitTest(&hit);
      // Over the divider of a zero-width column no item counts as hot, and a miss gives -1 as
      // well.
      const int hot = (hit.flags & HHT_ONDIVOPEN) ? -1 : hit.iItem;
      if (hot != m_hotItem) {
        m_hotItem = hot;
        InvalidateHeader();
      }
      break;
    }
    case WM_RBUTTONUP: {
      CWnd* parent = GetParent();
      if (!parent) return 0;
      // The parent receives the click in its own client coordinates, and the header's default
      // handling is skipped.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(&p);
      parent->ScreenToClient(&p);
      return parent->SendMessage(WM_RBUTTONUP, wParam, MAKELPARAM(p.x, p.y));
    }
    // The window must still be validated, or Windows would go on sending this message.
    case WM_PAINT: {
      // Drawn only by the control's paint, into its off-screen surface.
      InvalidateHeader();
      ::ValidateRect(GetSafeHwnd(), nullptr);
      return 0;
    }
    default:
      break;
  }
  // The mouse messages noted above still reach the base class, so the control's own dragging and
  // sizing keep working.
  return CHeadCtrlBase::WindowProc(message, wParam, lParam);
}
