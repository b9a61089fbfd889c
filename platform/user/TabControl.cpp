// The tab control ("SysTabControl32"): a row of tabs, one selected. A
// click asks the parent first (TCN_SELCHANGING may refuse) and tells it
// after (TCN_SELCHANGE); selecting by message tells nobody. Only the tabs
// take the mouse.

#include <algorithm>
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

// The defaults matter: TCM_INSERTITEM applies only the fields its mask names to a fresh Tab, and
// the rest stay as here.
struct Tab {
  std::string text;
  // Index into the image list; a negative one means no picture and no room kept for it.
  int image = -1;
  LPARAM lParam = 0;
  DWORD state = 0;
};

// No tab positions are stored. TabRect measures them anew for painting, hit tests and
// TCM_GETITEMRECT, so these agree and a changed text, image or size needs only a repaint.
class TabControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        window_ = window;
        return 0;
      case WM_GETDLGCODE:
        // Asks the dialog manager to leave the arrow keys to this control; otherwise they would
        // move the focus and never reach WM_KEYDOWN.
        return DLGC_WANTARROWS;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        // The focus rectangle is drawn only while the control has the focus, so both gaining and
        // losing it need a repaint.
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_NCHITTEST: {
        // Off its tabs the control lets the mouse through to what it frames
        // (the pages of a sheet lie beneath it), as the desktop's does.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_NCHITTEST comes in screen coordinates, while TabAt expects client ones.
        ScreenToClient(window, &point);
        if (TabAt(point) < 0) return HTTRANSPARENT;
        return DefWindowProc(window, message, wParam, lParam);
      }
      case WM_LBUTTONDOWN: {
        if (!(StyleOf(window) & TCS_FOCUSNEVER)) SetFocus(window);
        const int tab = TabAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (tab >= 0) UserSelect(tab);
        return 0;
      }
      case WM_KEYDOWN: {
        NMHDR notice{};
        // A nonzero answer from the parent swallows the key, and the selection stays.
        if (Notify(TCN_KEYDOWN, &notice)) return 0;
        if (wParam == VK_LEFT && selected_ > 0) UserSelect(selected_ - 1);
        if (wParam == VK_RIGHT && selected_ + 1 < Count()) UserSelect(selected_ + 1);
        return 0;
      }
      case TCM_GETITEMCOUNT:
        return Count();
      case TCM_INSERTITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item) return -1;
        // An index out of range is not refused: a large one appends, a negative one inserts in
        // front.
        const int at = std::clamp(static_cast<int>(wParam), 0, Count());
        Tab tab;
        Apply(tab, *item);
        tabs_.insert(tabs_.begin() + at, tab);
        // The selection follows its tab, not its number: with tab 1 selected, an insert at 0 makes
        // it 2. The first tab put into an empty control becomes selected, without a notice.
        if (selected_ >= at) ++selected_;
        if (selected_ < 0) selected_ = 0;
        InvalidateRect(window, nullptr, TRUE);
        return at;
      }
      case TCM_SETITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item || !Valid(static_cast<int>(wParam))) return FALSE;
        Apply(tabs_[wParam], *item);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
      }
      case TCM_GETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        if (!item || !Valid(static_cast<int>(wParam))) return FALSE;
        const Tab& tab = tabs_[wParam];
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
          utf8::CopyTerminated(item->pszText, static_cast<size_t>(item->cchTextMax), tab.text.data(), tab.text.size());
        if (item->mask & TCIF_IMAGE) item->iImage = tab.image;
        if (item->mask & TCIF_PARAM) item->lParam = tab.lParam;
        if (item->mask & TCIF_STATE) item->dwState = tab.state & item->dwStateMask;
        return TRUE;
      }
      case TCM_DELETEITEM: {
        const int index = static_cast<int>(wParam);
        if (!Valid(index)) return FALSE;
        tabs_.erase(tabs_.begin() + index);
        // With three tabs and 2 selected, deleting 0 leaves 1 selected, the same tab. Deleting the
        // selected tab 1 keeps the number, which now means the next tab; deleting the selected
        // last one steps back. Deleting the only tab ends at -1.
        if (selected_ > index || selected_ >= Count()) --selected_;
        if (selected_ < 0 && Count() > 0) selected_ = 0;
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
      }
      case TCM_DELETEALLITEMS:
        tabs_.clear();
        selected_ = -1;
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
      case TCM_GETCURSEL:
        return selected_;
      case TCM_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        // A bad index leaves the selection alone, so -1 cannot be used to clear it.
        if (!Valid(index)) return -1;
        const int old = selected_;
        selected_ = index;
        InvalidateRect(window, nullptr, TRUE);
        return old;
      }
      case TCM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !Valid(static_cast<int>(wParam))) return FALSE;
        *r = TabRect(static_cast<int>(wParam));
        return TRUE;
      }
      case TCM_HITTEST: {
        auto* hit = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!hit) return -1;
        const int tab = TabAt(hit->pt);
        hit->flags = tab < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
        return tab;
      }
      case TCM_ADJUSTRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r) return 0;
        // The same height at which Paint starts the page, plus its edge of 2.
        const int top = RowHeight() + 2;
        // Nonzero wParam turns a page area into the control's rectangle, zero the reverse. With
        // rows of 20, a control of (0, 0, 300, 200) has its page at (2, 22, 298, 198), and the
        // other branch leads exactly back.
        if (wParam) {
          r->left -= 2, r->right += 2, r->bottom += 2, r->top -= top;
        } else {
          r->left += 2, r->right -= 2, r->bottom -= 2, r->top += top;
        }
        return 0;
      }
      case TCM_SETITEMSIZE: {
        // The old size is packed before it is overwritten, because it is the return value.
        const LRESULT old = MAKELONG(static_cast<WORD>(fixedWidth_), static_cast<WORD>(fixedHeight_));
        fixedWidth_ = LOWORD(lParam);
        fixedHeight_ = HIWORD(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return old;
      }
      case TCM_SETIMAGELIST: {
        HIMAGELIST old = images_;
        // Only the handle is kept; the control never destroys the list, so it must outlive its use
        // here.
        images_ = reinterpret_cast<HIMAGELIST>(lParam);
        return reinterpret_cast<LRESULT>(old);
      }
      case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(images_);
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  int Count() const { return static_cast<int>(tabs_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  // Fields without their mask bit keep their value, and so does the text when the pointer is null.
  // State changes only under its mask: state 5 with mask 3 and new bits 2 gives 6.
  static void Apply(Tab& tab, const TCITEM& item) {
    if ((item.mask & TCIF_TEXT) && item.pszText) tab.text = item.pszText;
    if (item.mask & TCIF_IMAGE) tab.image = item.iImage;
    if (item.mask & TCIF_PARAM) tab.lParam = item.lParam;
    if (item.mask & TCIF_STATE) tab.state = (tab.state & ~item.dwStateMask) | (item.dwState & item.dwStateMask);
  }

  // Returns the parent's answer. SendMessage waits for it, so callers can keep the header on the
  // stack.
  LRESULT Notify(UINT code, NMHDR* header) {
    header->hwndFrom = window_;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window_));
    header->code = code;
    return SendMessage(GetParent(window_), WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
  }

  void UserSelect(int index) {
    // Picking the tab that is already selected sends no notices at all.
    if (index == selected_) return;
    NMHDR changing{};
    // Sent before selected_ changes, so a parent that asks TCM_GETCURSEL now still gets the old
    // tab, and during TCN_SELCHANGE the new one. A nonzero answer stops here with nothing changed.
    if (Notify(TCN_SELCHANGING, &changing)) return;
    selected_ = index;
    InvalidateRect(window_, nullptr, TRUE);
    NMHDR changed{};
    Notify(TCN_SELCHANGE, &changed);
  }

  // A fixed height applies under any style, while the fixed width needs one of the styles TabWidth
  // tests.
  int RowHeight() const { return fixedHeight_ > 0 ? fixedHeight_ : LineHeight(window_) + 6; }

  int TabWidth(int index) const {
    if ((StyleOf(window_) & (TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED)) && fixedWidth_ > 0) return fixedWidth_;
    HDC hdc = GetDC(window_);
    // The text must be measured in the font Paint draws with, or labels would not fit their tabs.
    HGDIOBJ old = SelectObject(hdc, ControlFont(window_));
    SIZE size{0, 0};
    const std::string& text = tabs_[static_cast<size_t>(index)].text;
    GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(hdc, old);
    ReleaseDC(window_, hdc);
    int cx = 0, cy = 0;
    if (images_ && tabs_[static_cast<size_t>(index)].image >= 0) ImageList_GetIconSize(images_, &cx, &cy);
    // 6 on each side of the text, and a picture adds its width and a gap of 4: text 40 wide with a
    // picture of 16 gives 72.
    return size.cx + 12 + (cx ? cx + 4 : 0);
  }

  // Tabs stand in one row from x = 2: with widths 50 and 60, tab 1 runs from 52 to 112. Each call
  // measures all tabs up to the index.
  RECT TabRect(int index) const {
    int x = 2;
    for (int i = 0; i < index; ++i) x += TabWidth(i);
    return RECT{x, 2, x + TabWidth(index), 2 + RowHeight()};
  }

  int TabAt(POINT p) const {
    for (int i = 0; i < Count(); ++i) {
      const RECT r = TabRect(i);
      // PtInRect leaves out the right and bottom edges, so an x shared by two neighbours belongs
      // to the right one only.
      if (PtInRect(&r, p)) return i;
    }
    return -1;
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    // Asks for the dialog's colour, so that the control blends with the dialog around it; the
    // button face stands in when no brush comes back.
    HBRUSH background = ControlColors(window_, hdc, WM_CTLCOLORDLG);
    FillRect(hdc, &client, background ? background : GetSysColorBrush(COLOR_BTNFACE));
    // The page frame is painted before the tabs, so that the selected tab, grown by 2, can cover
    // the frame's top edge.
    RECT page{client.left, client.top + 2 + RowHeight(), client.right, client.bottom};
    DrawEdge(hdc, &page, EDGE_RAISED, BF_RECT);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(window_));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < Count(); ++i) {
      RECT r = TabRect(i);
      const bool selected = i == selected_;
      if (selected) InflateRect(&r, 2, 2);
      if (StyleOf(window_) & TCS_OWNERDRAWFIXED) {
        DRAWITEMSTRUCT draw{ODT_TAB, static_cast<UINT>(GetDlgCtrlID(window_)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                            selected ? ODS_SELECTED : 0u, window_, hdc, r,
                            static_cast<ULONG_PTR>(tabs_[static_cast<size_t>(i)].lParam)};
        SendMessage(GetParent(window_), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        // The owner paints the whole tab: no face, label or focus rectangle is added.
        continue;
      }
      RECT face = r;
      FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
      // The selected tab has no bottom edge and so opens into the page.
      DrawEdge(hdc, &face, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | (selected ? 0 : BF_BOTTOM));
      RECT label = r;
      if (images_ && tabs_[static_cast<size_t>(i)].image >= 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images_, &cx, &cy);
        ImageList_Draw(images_, tabs_[static_cast<size_t>(i)].image, hdc, label.left + 6, (label.top + label.bottom - cy) / 2,
                       ILD_TRANSPARENT);
        // The label is centred in what the picture leaves, the same cx + 4 that TabWidth adds.
        label.left += cx + 4;
      }
      const std::string& text = tabs_[static_cast<size_t>(i)].text;
      DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &label,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (selected && GetFocus() == window_) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(hdc, &focus);
      }
    }
    SelectObject(hdc, oldFont);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  std::vector<Tab> tabs_;
  // -1 only while there are no tabs; inserting, deleting and selecting all keep it a valid index
  // otherwise.
  int selected_ = -1;
  // Zero, here and in fixedHeight_, means measured from the text and font.
  int fixedWidth_ = 0;
  int fixedHeight_ = 0;
  HIMAGELIST images_ = nullptr;
};

}  // namespace

bool RegisterTabClass() { return RegisterControlClass(WC_TABCONTROL, &ControlProc<TabControl>, IDC_ARROW); }

}  // namespace lumira::user
