// The header control ("SysHeader32"): a row of column items with texts,
// widths and formats, shown in their display order. Dividers are dragged
// to resize items, items dragged to reorder them (HDS_DRAGDROP); the
// parent hears it all through WM_NOTIFY and can refuse the start of a
// resize or a drag and the end of a drag.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"

namespace lumira::user {

namespace {

constexpr int kDividerSlop = 4;  // pixels either side of a divider that grab it

// Columns are kept by item index; where an item appears on screen is decided by `order_` alone.
struct Column {
  std::string text;
  int width = 0;
  int format = HDF_LEFT | HDF_STRING;
  LPARAM lParam = 0;
  // Negative means no image; Paint tests for it.
  int image = -1;
  HBITMAP bitmap = nullptr;
};

// Sets one mask bit, so Apply leaves the other fields of the column alone.
HDITEM WidthItem(int width) {
  HDITEM item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  return item;
}

HDITEM OrderItem(int order) {
  HDITEM item{};
  item.mask = HDI_ORDER;
  item.iOrder = order;
  return item;
}

// Keeps two views of the items: `columns_` by index, and `order_`, which lists those indexes by
// display position. `order_` must stay a permutation of 0 to Count() - 1, because painting and hit
// testing index `columns_` with its entries unchecked. Mouse work is a state machine in `mode_`: a
// press leads to Pressed or Tracking, enough movement turns Pressed into Dragging, and release,
// refusal or loss of capture returns to None.
class HeaderControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        window_ = window;
        return 0;
      case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing beforehand would just flicker.
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_LBUTTONDOWN:
        MouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      // The second press of a double click arrives here instead of as WM_LBUTTONDOWN, so it starts
      // neither a press nor a resize.
      case WM_LBUTTONDBLCLK: {
        HDHITTESTINFO hit{POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0, -1};
        HitTest(hit);
        if (hit.flags & HHT_ONDIVIDER) Notify(HDN_DIVIDERDBLCLICK, hit.iItem, nullptr);
        else if (hit.flags & HHT_ONHEADER) Notify(HDN_ITEMDBLCLICK, hit.iItem, nullptr);
        return 0;
      }
      case WM_MOUSEMOVE:
        MouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_LBUTTONUP:
        MouseUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_CAPTURECHANGED:
        // Another window has taken the mouse, so the release will not arrive here and the gesture
        // must end now.
        if (mode_ != Mode::None && reinterpret_cast<HWND>(lParam) != window) Cancel();
        return 0;
      case WM_SETCURSOR: {
        POINT p;
        // The message carries no position, so the pointer is asked for it.
        GetCursorPos(&p);
        ScreenToClient(window, &p);
        HDHITTESTINFO hit{p, 0, -1};
        HitTest(hit);
        if (LOWORD(lParam) == HTCLIENT && (hit.flags & HHT_ONDIVIDER)) {
          SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
          return TRUE;
        }
        return DefWindowProc(window, message, wParam, lParam);
      }
      case HDM_GETITEMCOUNT:
        return static_cast<LRESULT>(columns_.size());
      case HDM_INSERTITEM:
        return Insert(static_cast<int>(wParam), reinterpret_cast<const HDITEM*>(lParam));
      case HDM_DELETEITEM:
        return Delete(static_cast<int>(wParam)) ? TRUE : FALSE;
      case HDM_GETITEM:
        return Get(static_cast<int>(wParam), reinterpret_cast<HDITEM*>(lParam)) ? TRUE : FALSE;
      case HDM_SETITEM:
        return Set(static_cast<int>(wParam), reinterpret_cast<const HDITEM*>(lParam)) ? TRUE : FALSE;
      case HDM_LAYOUT:
        return Layout(reinterpret_cast<HDLAYOUT*>(lParam)) ? TRUE : FALSE;
      case HDM_HITTEST: {
        auto* hit = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!hit) return -1;
        HitTest(*hit);
        return hit->iItem;
      }
      case HDM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !Valid(static_cast<int>(wParam))) return FALSE;
        *r = ItemRect(static_cast<int>(wParam));
        return TRUE;
      }
      case HDM_SETIMAGELIST: {
        HIMAGELIST old = images_;
        images_ = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(window, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(old);
      }
      case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(images_);
      case HDM_ORDERTOINDEX:
        // A position out of range comes back unchanged.
        return static_cast<int>(wParam) >= 0 && wParam < order_.size() ? order_[wParam] : static_cast<int>(wParam);
      case HDM_GETORDERARRAY: {
        auto* out = reinterpret_cast<int*>(lParam);
        // The count must match exactly, since the copy writes one int for each item into the
        // caller's array.
        if (!out || wParam != order_.size()) return FALSE;
        std::copy(order_.begin(), order_.end(), out);
        return TRUE;
      }
      case HDM_SETORDERARRAY: {
        const auto* in = reinterpret_cast<const int*>(lParam);
        if (!in || wParam != order_.size()) return FALSE;
        std::vector<int> next(in, in + wParam);
        // A valid order sorts to 0, 1, 2 and so on: {2, 0, 1} passes, while {0, 0, 2} has 0 in the
        // second place and is refused with the old order kept.
        std::vector<int> sorted = next;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < sorted.size(); ++i)
          if (sorted[i] != static_cast<int>(i)) return FALSE;  // not a permutation
        order_ = next;
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
      }
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  enum class Mode { None, Pressed, Dragging, Tracking };

  DWORD Style() const { return StyleOf(window_); }
  int Count() const { return static_cast<int>(columns_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  // The inverse of `order_`: with {2, 0, 1}, item 0 is at position 1.
  int OrderOf(int index) const {
    return static_cast<int>(std::find(order_.begin(), order_.end(), index) - order_.begin());
  }

  // Sends an HDN_ notice; its answer (non-zero refuses where that counts).
  LRESULT Notify(UINT code, int item, HDITEM* values, int button = 0) {
    // The send is synchronous and passes `values` by address, so callers can read back what the
    // parent changed in it.
    NMHEADER notice{{window_, static_cast<UINT_PTR>(GetDlgCtrlID(window_)), code}, item, button, values};
    return SendMessage(GetParent(window_), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
  }

  // Adds up the widths of the items displayed before this one. With widths 50, 80, 30 and order
  // {2, 0, 1}, item 1 runs from 80 to 160. The index must be valid.
  RECT ItemRect(int index) const {
    RECT client;
    GetClientRect(window_, &client);
    int x = 0;
    for (int shown : order_) {
      if (shown == index) break;
      x += columns_[static_cast<size_t>(shown)].width;
    }
    return RECT{x, 0, x + columns_[static_cast<size_t>(index)].width, client.bottom};
  }

  void HitTest(HDHITTESTINFO& hit) const {
    RECT client;
    GetClientRect(window_, &client);
    hit.iItem = -1;
    hit.flags = 0;
    const POINT p = hit.pt;
    if (p.y < 0) hit.flags |= HHT_ABOVE;
    if (p.y >= client.bottom) hit.flags |= HHT_BELOW;
    if (p.x < 0) hit.flags |= HHT_TOLEFT;
    if (p.x >= client.right) hit.flags |= HHT_TORIGHT;
    // Outside the client area the flags may combine, such as above and to the left, and no item is
    // reported.
    if (hit.flags) return;
    int x = 0;
    // A divider belongs to the item on its left; a zero-width item behind it opens from it.
    for (size_t n = 0; n < order_.size(); ++n) {
      const int index = order_[n];
      const int right = x + columns_[static_cast<size_t>(index)].width;
      // Tested before the item's interior, and in display order, so the strip around a divider
      // goes to the item on its left. With a first item 100 wide, x from 96 to 103 is its divider.
      if (p.x >= right - kDividerSlop && p.x < right + kDividerSlop) {
        hit.iItem = index;
        hit.flags = HHT_ONDIVIDER;
        return;
      }
      if (p.x >= x && p.x < right) {
        hit.iItem = index;
        hit.flags = HHT_ONHEADER;
        return;
      }
      x = right;
    }
    hit.flags = HHT_NOWHERE;
  }

  LRESULT Insert(int index, const HDITEM* item) {
    if (!item) return -1;
    index = std::clamp(index, 0, Count());
    columns_.insert(columns_.begin() + index, Column{});
    // The items from `index` on have moved up by one. This must run before the new index is added,
    // or that would be shifted as well: inserting at 1 turns {1, 0} into {2, 0}, then {2, 0, 1}.
    for (int& shown : order_)
      if (shown >= index) ++shown;
    // Count() already includes the new column while `order_` does not, so this is the end of
    // `order_`.
    int orderAt = Count() - 1;
    if ((item->mask & HDI_ORDER) && item->iOrder >= 0) orderAt = std::min(item->iOrder, Count() - 1);
    order_.insert(order_.begin() + orderAt, index);
    HDITEM values = *item;
    values.mask &= ~HDI_ORDER;
    Apply(columns_[static_cast<size_t>(index)], values);
    InvalidateRect(window_, nullptr, FALSE);
    return index;
  }

  bool Delete(int index) {
    if (!Valid(index)) return false;
    columns_.erase(columns_.begin() + index);
    // The entry goes first, then the higher indexes close the gap: deleting item 0 from {2, 0, 1}
    // leaves {2, 1}, which becomes {1, 0}.
    order_.erase(std::find(order_.begin(), order_.end(), index));
    for (int& shown : order_)
      if (shown > index) --shown;
    InvalidateRect(window_, nullptr, FALSE);
    return true;
  }

  // Copies the fields named in the mask and sends no notices. A display order is left to Insert
  // and Set, a negative width becomes 0, and null text keeps the old text. Image and bitmap are
  // stored as references; this class does not free them.
  static void Apply(Column& column, const HDITEM& item) {
    if (item.mask & HDI_WIDTH) column.width = std::max(0, item.cxy);
    if ((item.mask & HDI_TEXT) && item.pszText) column.text = item.pszText;
    if (item.mask & HDI_FORMAT) column.format = item.fmt;
    if (item.mask & HDI_LPARAM) column.lParam = item.lParam;
    if (item.mask & HDI_IMAGE) column.image = item.iImage;
    if (item.mask & HDI_BITMAP) column.bitmap = item.hbm;
  }

  bool Get(int index, HDITEM* item) const {
    if (!item || !Valid(index)) return false;
    const Column& c = columns_[static_cast<size_t>(index)];
    if (item->mask & HDI_WIDTH) item->cxy = c.width;
    if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0)
      utf8::CopyTerminated(item->pszText, static_cast<size_t>(item->cchTextMax), c.text.data(), c.text.size());
    if (item->mask & HDI_FORMAT) item->fmt = c.format;
    if (item->mask & HDI_LPARAM) item->lParam = c.lParam;
    if (item->mask & HDI_IMAGE) item->iImage = c.image;
    if (item->mask & HDI_BITMAP) item->hbm = c.bitmap;
    if (item->mask & HDI_ORDER) item->iOrder = OrderOf(index);
    return true;
  }

  // Changes an item as the program or the user asks, with HDN_ITEMCHANGING
  // (which may refuse) and HDN_ITEMCHANGED.
  bool Set(int index, const HDITEM* item) {
    if (!item || !Valid(index)) return false;
    // A copy, so the parent can adjust the values during HDN_ITEMCHANGING without altering the
    // caller's structure.
    HDITEM values = *item;
    if (Notify(HDN_ITEMCHANGING, index, &values)) return false;
    Apply(columns_[static_cast<size_t>(index)], values);
    if ((values.mask & HDI_ORDER) && values.iOrder >= 0) MoveToOrder(index, values.iOrder);
    InvalidateRect(window_, nullptr, FALSE);
    Notify(HDN_ITEMCHANGED, index, &values);
    return true;
  }

  void MoveToOrder(int index, int order) {
    // Count() - 1 is the end of `order_` once the item is taken out: moving item 0 to position 2
    // in {0, 1, 2} gives {1, 2} and then {1, 2, 0}.
    order = std::clamp(order, 0, Count() - 1);
    order_.erase(std::find(order_.begin(), order_.end(), index));
    order_.insert(order_.begin() + order, index);
  }

  // Takes a strip off the top of the caller's area: `pwpos` receives the header's place, and the
  // area shrinks by the same height. A line height of 14 gives a strip of 20; a hidden header
  // takes nothing.
  bool Layout(HDLAYOUT* layout) {
    if (!layout || !layout->prc || !layout->pwpos) return false;
    RECT& area = *layout->prc;
    const int height = (Style() & HDS_HIDDEN) ? 0 : LineHeight(window_) + 6;
    *layout->pwpos = WINDOWPOS{window_, nullptr, area.left, area.top, area.right - area.left, height, SWP_NOZORDER};
    area.top += height;
    return true;
  }

  void MouseDown(POINT p) {
    HDHITTESTINFO hit{p, 0, -1};
    HitTest(hit);
    if (hit.iItem < 0) return;
    if (hit.flags & HHT_ONDIVIDER) {
      HDITEM values = WidthItem(columns_[static_cast<size_t>(hit.iItem)].width);
      if (Notify(HDN_BEGINTRACK, hit.iItem, &values)) return;
      mode_ = Mode::Tracking;
      item_ = hit.iItem;
      start_ = p;
      startWidth_ = columns_[static_cast<size_t>(hit.iItem)].width;
      SetCapture(window_);
      return;
    }
    // Without HDS_BUTTONS an item cannot be pressed, and so neither clicked nor dragged.
    if (!(Style() & HDS_BUTTONS)) return;
    mode_ = Mode::Pressed;
    item_ = hit.iItem;
    start_ = p;
    SetCapture(window_);
    InvalidateRect(window_, nullptr, FALSE);
  }

  void MouseMove(POINT p) {
    if (mode_ == Mode::Tracking) {
      // Measured from the start of the press, not from the last move, so clamping does not add up.
      // A width of 80 pressed at x = 200 gives 50 at x = 170 and 0 at x = 100.
      const int width = std::max(0, startWidth_ + static_cast<int>(p.x - start_.x));
      HDITEM values = WidthItem(width);
      if (Notify(HDN_TRACK, item_, &values)) return;
      // Read back after the notice, as the parent may have limited the width.
      trackWidth_ = values.cxy;
      if (Style() & HDS_FULLDRAG) {
        HDITEM change = WidthItem(trackWidth_);
        Set(item_, &change);
        // Repaints at once so that the column keeps up with the pointer.
        UpdateWindow(window_);
      }
      return;
    }
    if (mode_ == Mode::Pressed && (Style() & HDS_DRAGDROP) &&
        std::abs(p.x - start_.x) > GetSystemMetrics(SM_CXDRAG)) {
      HDITEM values = OrderItem(OrderOf(item_));
      if (Notify(HDN_BEGINDRAG, item_, &values)) {
        // Refused: the press stays a press that no longer clicks.
        mode_ = Mode::None;
        if (GetCapture() == window_) ReleaseCapture();
        InvalidateRect(window_, nullptr, FALSE);
        return;
      }
      mode_ = Mode::Dragging;
    }
    if (mode_ == Mode::Dragging) {
      // Kept for Paint, which draws the landing mark from it.
      dragAt_ = p;
      InvalidateRect(window_, nullptr, FALSE);
    }
  }

  // The display order a dragged item dropped at `p` takes.
  int DropOrder(POINT p) const {
    // Counts the items whose middle the pointer has reached. With widths 50, 80, 30 the middles
    // are 25, 90 and 145, so x = 100 gives order 2. Past the last middle the result is the last
    // position.
    int x = 0, order = 0;
    for (int index : order_) {
      const int width = columns_[static_cast<size_t>(index)].width;
      if (p.x < x + width / 2) return order;
      x += width;
      ++order;
    }
    return Count() - 1;
  }

  void MouseUp(POINT p) {
    // The mode is saved and cleared before the capture goes, because ReleaseCapture causes
    // WM_CAPTURECHANGED, which would otherwise run Cancel on a gesture that is ending normally.
    const Mode mode = mode_;
    mode_ = Mode::None;
    if (GetCapture() == window_) ReleaseCapture();
    InvalidateRect(window_, nullptr, FALSE);
    if (mode == Mode::Tracking) {
      HDITEM values = WidthItem(std::max(0, startWidth_ + static_cast<int>(p.x - start_.x)));
      // With full dragging the width was applied during the moves, so the parent is told the width
      // the column really has.
      if (Style() & HDS_FULLDRAG) values.cxy = columns_[static_cast<size_t>(item_)].width;
      Notify(HDN_ENDTRACK, item_, &values);
      // Without full dragging the new width takes effect here, and an unchanged one sends no
      // change notices.
      if (!(Style() & HDS_FULLDRAG) && values.cxy != columns_[static_cast<size_t>(item_)].width)
        Set(item_, &values);
      return;
    }
    if (mode == Mode::Dragging) {
      int order = DropOrder(p);
      if (order > OrderOf(item_)) order = std::max(0, order);
      HDITEM values = OrderItem(std::clamp(order, 0, Count() - 1));
      if (Notify(HDN_ENDDRAG, item_, &values)) return;  // refused: the order stays
      // Uses the order as the parent left it in the notice.
      HDITEM change = OrderItem(values.iOrder);
      Set(item_, &change);
      return;
    }
    if (mode == Mode::Pressed) {
      HDHITTESTINFO hit{p, 0, -1};
      HitTest(hit);
      // Releasing over another item or on a divider is not a click.
      if (hit.iItem == item_ && (hit.flags & HHT_ONHEADER)) Notify(HDN_ITEMCLICK, item_, nullptr);
    }
  }

  // Leaves the capture alone, since it is already gone. Widths applied so far by full dragging
  // stay.
  void Cancel() {
    mode_ = Mode::None;
    InvalidateRect(window_, nullptr, FALSE);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(window_));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    for (int index : order_) {
      RECT r = ItemRect(index);
      const Column& c = columns_[static_cast<size_t>(index)];
      const bool pushed = mode_ == Mode::Pressed && item_ == index;
      // The parent draws the whole item, edge included, so the standard drawing is skipped.
      if (c.format & HDF_OWNERDRAW) {
        DRAWITEMSTRUCT draw{ODT_HEADER, static_cast<UINT>(GetDlgCtrlID(window_)), static_cast<UINT>(index),
                            ODA_DRAWENTIRE, pushed ? ODS_SELECTED : 0u, window_, hdc, r,
                            static_cast<ULONG_PTR>(c.lParam)};
        SendMessage(GetParent(window_), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        continue;
      }
      RECT face = r;
      DrawEdge(hdc, &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
      RECT text{r.left + 6, r.top, r.right - 6, r.bottom};
      if (pushed) OffsetRect(&text, 1, 1);
      if ((c.format & HDF_IMAGE) && images_ && c.image >= 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images_, &cx, &cy);
        ImageList_Draw(images_, c.image, hdc, text.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
        text.left += cx + 4;
      }
      const int justify = c.format & HDF_JUSTIFYMASK;
      const UINT align = justify == HDF_RIGHT ? DT_RIGHT : justify == HDF_CENTER ? DT_CENTER : DT_LEFT;
      // Room for the sort arrow is taken before the text is drawn, so the ellipsis ends in front
      // of it.
      if (c.format & (HDF_SORTUP | HDF_SORTDOWN)) text.right -= 12;
      DrawText(hdc, c.text.c_str(), static_cast<int>(c.text.size()), &text,
               align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
      if (c.format & (HDF_SORTUP | HDF_SORTDOWN)) {
        const bool up = (c.format & HDF_SORTUP) != 0;
        // The middle of that room: for an item ending at 100, `text.right` is 82 and the arrow
        // spans 84 to 92 around 88.
        const int cx = text.right + 6, cy = (r.top + r.bottom) / 2;
        POINT arrow[3] = {{cx - 4, up ? cy + 2 : cy - 2}, {cx + 4, up ? cy + 2 : cy - 2}, {cx, up ? cy - 2 : cy + 2}};
        HGDIOBJ oldBrush = SelectObject(hdc, GetSysColorBrush(COLOR_BTNSHADOW));
        // Without a pen, Polygon fills the arrow and draws no outline.
        HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
        Polygon(hdc, arrow, 3);
        SelectObject(hdc, oldPen);
        SelectObject(hdc, oldBrush);
      }
    }
    if (mode_ == Mode::Dragging) {
      // Where the dragged item would land.
      const int order = DropOrder(dragAt_);
      int x = 0;
      // The widths before the landing position give its left edge, and the mark is two pixels wide
      // around it.
      for (int n = 0; n < order && n < Count(); ++n) x += columns_[static_cast<size_t>(order_[static_cast<size_t>(n)])].width;
      RECT mark{x - 1, client.top, x + 1, client.bottom};
      FillRect(hdc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    // The font goes back before EndPaint gives up the device context.
    SelectObject(hdc, oldFont);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  std::vector<Column> columns_;
  std::vector<int> order_;  // item indexes in display order
  HIMAGELIST images_ = nullptr;
  Mode mode_ = Mode::None;
  // The item of the current gesture; it has meaning while `mode_` is not None.
  int item_ = -1;
  POINT start_{0, 0};
  POINT dragAt_{0, 0};
  int startWidth_ = 0;
  int trackWidth_ = 0;
};

}  // namespace

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and the double-click notices would
// not be sent.
bool RegisterHeaderClass() { return RegisterControlClass(WC_HEADER, &ControlProc<HeaderControl>, IDC_ARROW, CS_DBLCLKS); }

}  // namespace lumira::user
