// The "ListBox" control, and the list a combo box drops down ("ComboLBox"):
// items with texts and data, single, multiple and extended selection,
// owner-drawn items, keyboard lookup and a vertical bar.

#include "platform/user/ListBoxControl.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Controls.h"

namespace lumira::user {

namespace {

// Runs a list box from its window messages: Handle dispatches them, and the private methods work
// on one shared item vector, a top item, a caret and an anchor. Key presses and button presses end
// in UserMove or Toggle, which apply the selection rules of the style and then tell the owner; LB_
// requests change the selection silently. The owner is the parent for a plain list and the combo
// box for a dropped one. Painting and hit testing both measure rows downwards from the top item,
// and changes to the count, the heights or the top item are followed by UpdateBar.
struct Item {
  std::string text;
  // In an owner-drawn list without strings this holds the value given on insertion, and Find
  // compares it instead of the text.
  ULONG_PTR data = 0;
  bool selected = false;
  // Zero means the item has no height of its own, and HeightOf then falls back to the shared row
  // height.
  int height = 0;
};

class ListBoxControl {
 public:
  // The private helpers read window_, which is set in WM_CREATE, so that message has to arrive
  // before any other that reaches them. Messages not handled here go to DefWindowProc.
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE: {
        window_ = window;
        char name[16] = "";
        GetClassName(window, name, sizeof name);
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The class name decides the role of the list. This has to be settled before Owner() is
        // used for WM_MEASUREITEM below, or the parent would be asked instead of the combo box.
        if (utf8::CompareNoCase(name, "ComboLBox") == 0) combo_ = static_cast<HWND>(create->lpCreateParams);
        itemHeight_ = LineHeight(window);
        // With fixed-height owner drawing one height is asked for here, with the line height as
        // the starting value. A variable-height list is left out because Insert asks for each item
        // it adds.
        if (OwnerDrawn() && !(Style() & LBS_OWNERDRAWVARIABLE)) {
          MEASUREITEMSTRUCT measure{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(window)), 0, 0,
                                    static_cast<UINT>(itemHeight_), 0};
          SendMessage(Owner(), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
          if (measure.itemHeight > 0) itemHeight_ = static_cast<int>(measure.itemHeight);
        }
        UpdateBar();
        return 0;
      }
      case WM_SETFONT:
        // The default handling comes first, so the line height is measured after the new font has
        // been delivered. An owner-drawn list keeps the height its owner gave.
        DefWindowProc(window, message, wParam, lParam);
        if (!OwnerDrawn()) itemHeight_ = LineHeight(window);
        UpdateBar();
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
        return 0;
      case WM_SIZE:
        UpdateBar();
        return 0;
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_ERASEBKGND:
        // Claims the background is erased, because Paint fills the client area itself and a
        // separate erase would flicker.
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        focused_ = message == WM_SETFOCUS;
        InvalidateRect(window, nullptr, FALSE);
        Notify(focused_ ? LBN_SETFOCUS : LBN_KILLFOCUS, true);
        return 0;
      case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      case WM_MOUSEACTIVATE:
        // A dropped-down list never takes the activation from its dialog.
        if (combo_) return MA_NOACTIVATE;
        return DefWindowProc(window, message, wParam, lParam);
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        MouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_LBUTTONDBLCLK);
        return 0;
      case WM_MOUSEMOVE:
        MouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_LBUTTONUP:
        MouseUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_CAPTURECHANGED:
        // Ends the drag when another window takes the capture, and also runs when MouseUp releases
        // it.
        dragging_ = false;
        return 0;
      case WM_MOUSEWHEEL:
        // Multiplying before dividing keeps parts of a notch: a delta of 120 moves 3 items up, 40
        // moves 1 up, and -120 moves 3 down.
        SetTop(top_ - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
      case WM_VSCROLL:
        VScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        return 0;
      case WM_HSCROLL:
        HScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        return 0;
      case WM_KEYDOWN:
        Key(static_cast<int>(wParam));
        return 0;
      case WM_CHAR:
        Char(static_cast<char32_t>(wParam));
        return 0;
      case LB_ADDSTRING:
      case LB_INSERTSTRING:
        // LB_ADDSTRING passes -1 for the end and lets LBS_SORT choose the place, while
        // LB_INSERTSTRING keeps the caller's position even in a sorted list.
        return Insert(message == LB_ADDSTRING ? -1 : static_cast<int>(wParam), lParam, message == LB_ADDSTRING);
      case LB_DELETESTRING:
        return Delete(static_cast<int>(wParam));
      case LB_RESETCONTENT:
        Reset();
        return LB_OKAY;
      case LB_GETCOUNT:
        return Count();
      case LB_GETTEXT: {
        if (!Valid(static_cast<int>(wParam)) || !lParam) return LB_ERR;
        const Item& item = items_[wParam];
        // Without strings the buffer receives the pointer-sized data value, and the answer is its
        // size, not a text length.
        if (!HasStrings()) {
          std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
          return sizeof item.data;
        }
        // The terminating null is copied too, so the caller's buffer needs one byte more than
        // LB_GETTEXTLEN reports.
        std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
        return static_cast<LRESULT>(item.text.size());
      }
      case LB_GETTEXTLEN:
        if (!Valid(static_cast<int>(wParam))) return LB_ERR;
        return HasStrings() ? static_cast<LRESULT>(items_[wParam].text.size()) : sizeof(ULONG_PTR);
      case LB_SETITEMDATA:
        if (!Valid(static_cast<int>(wParam))) return LB_ERR;
        items_[wParam].data = static_cast<ULONG_PTR>(lParam);
        return LB_OKAY;
      case LB_GETITEMDATA:
        if (!Valid(static_cast<int>(wParam))) return LB_ERR;
        return static_cast<LRESULT>(items_[wParam].data);
      case LB_SETCURSEL: {
        if (Multiple()) return LB_ERR;
        const int index = static_cast<int>(wParam);
        if (!Valid(index)) {
          // -1 clears the selection and, as documented, answers LB_ERR too.
          if (index == -1) SelectOnly(-1, false);
          return LB_ERR;
        }
        SelectOnly(index, false);
        EnsureVisible(index);
        return index;
      }
      case LB_GETCURSEL:
        // With multiple selection the answer is the caret's item, whether or not it is selected.
        if (Multiple()) return Valid(caret_) ? caret_ : LB_ERR;
        return Selected();
      case LB_SETSEL: {
        if (!Multiple()) return LB_ERR;
        // The item comes in lParam and the wanted state in wParam. An index of -1 applies the
        // state to the whole list and leaves the caret where it is; a single index takes the caret
        // along.
        const int index = static_cast<int>(lParam);
        if (index == -1) {
          for (Item& item : items_) item.selected = wParam != 0;
        } else if (Valid(index)) {
          items_[static_cast<size_t>(index)].selected = wParam != 0;
          caret_ = index;
        } else {
          return LB_ERR;
        }
        InvalidateRect(window, nullptr, FALSE);
        return LB_OKAY;
      }
      case LB_GETSEL:
        if (!Valid(static_cast<int>(wParam))) return LB_ERR;
        return items_[wParam].selected ? 1 : 0;
      case LB_GETSELCOUNT:
        if (!Multiple()) return LB_ERR;
        return std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; });
      case LB_GETSELITEMS: {
        if (!Multiple()) return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        // wParam is the room in the buffer: with 5 selected items and room for 3, the first 3
        // indices are written and the answer is 3. A null buffer gives 0.
        for (int i = 0; i < Count() && out && n < static_cast<int>(wParam); ++i)
          if (items_[static_cast<size_t>(i)].selected) out[n++] = i;
        return n;
      }
      case LB_GETTOPINDEX:
        return top_;
      case LB_SETTOPINDEX:
        // Index 0 is accepted for an empty list, although Valid refuses it there.
        if (!Valid(static_cast<int>(wParam)) && !(wParam == 0 && items_.empty())) return LB_ERR;
        SetTop(static_cast<int>(wParam));
        return LB_OKAY;
      case LB_SETITEMHEIGHT: {
        const int height = LOWORD(lParam);
        if (height <= 0 || height > 255) return LB_ERR;
        // Only a variable-height list keeps heights per item. In other lists the index is ignored
        // and the height applies to all rows.
        if ((Style() & LBS_OWNERDRAWVARIABLE) && Valid(static_cast<int>(wParam)))
          items_[wParam].height = height;
        else
          itemHeight_ = height;
        UpdateBar();
        InvalidateRect(window, nullptr, TRUE);
        return LB_OKAY;
      }
      case LB_GETITEMHEIGHT:
        if ((Style() & LBS_OWNERDRAWVARIABLE) && Valid(static_cast<int>(wParam)))
          return HeightOf(static_cast<int>(wParam));
        return itemHeight_;
      case LB_SETHORIZONTALEXTENT:
        extent_ = static_cast<int>(wParam);
        UpdateBar();
        return 0;
      case LB_GETHORIZONTALEXTENT:
        return extent_;
      case LB_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !Valid(static_cast<int>(wParam))) return LB_ERR;
        *r = ItemRect(static_cast<int>(wParam));
        return LB_OKAY;
      }
      case LB_FINDSTRING:
      case LB_FINDSTRINGEXACT:
        return Find(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam), message == LB_FINDSTRINGEXACT);
      case LB_SELECTSTRING: {
        if (Multiple()) return LB_ERR;
        const int found = Find(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam), false);
        if (found == LB_ERR) return LB_ERR;
        SelectOnly(found, false);
        EnsureVisible(found);
        return found;
      }
      case LB_SETCARETINDEX:
        if (!Valid(static_cast<int>(wParam))) return LB_ERR;
        caret_ = static_cast<int>(wParam);
        EnsureVisible(caret_);
        InvalidateRect(window, nullptr, FALSE);
        return LB_OKAY;
      case LB_GETCARETINDEX:
        return caret_ >= 0 ? caret_ : 0;
      case LB_ITEMFROMPOINT: {
        const int index = IndexAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        RECT client;
        GetClientRect(window, &client);
        // IndexAt ignores x and answers the last item for a point below the list, so the client
        // rectangle is tested separately to fill the high word.
        const bool outside = !PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) || index < 0;
        return MAKELRESULT(static_cast<WORD>(std::max(0, index)), outside ? 1 : 0);
      }
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  DWORD Style() const { return StyleOf(window_); }
  bool OwnerDrawn() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  // A list that draws its own items has strings in any case; an owner-drawn one needs
  // LBS_HASSTRINGS. The answer decides whether lParam of the insert and find requests is read as
  // text or as a bare value.
  bool HasStrings() const { return !OwnerDrawn() || (Style() & LBS_HASSTRINGS); }
  bool Multiple() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  // Who hears notifications and owner-drawing requests.
  HWND Owner() const { return combo_ ? combo_ : GetParent(window_); }

  // A plain list stays silent without LBS_NOTIFY, except for focus changes, which pass `always`. A
  // combo box hears its list regardless of the style. SendMessage returns only after the owner has
  // reacted, so the list may have changed by then.
  void Notify(WORD code, bool always = false) {
    if (!always && !combo_ && !(Style() & LBS_NOTIFY)) return;
    HWND owner = Owner();
    if (owner)
      SendMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window_)), code),
                  reinterpret_cast<LPARAM>(window_));
  }

  // Gives the first selected item, which in a single-selection list is the only one, or LB_ERR
  // (-1) when there is none.
  int Selected() const {
    for (int i = 0; i < Count(); ++i)
      if (items_[static_cast<size_t>(i)].selected) return i;
    return LB_ERR;
  }

  int HeightOf(int index) const {
    if ((Style() & LBS_OWNERDRAWVARIABLE) && Valid(index) && items_[static_cast<size_t>(index)].height > 0)
      return items_[static_cast<size_t>(index)].height;
    return itemHeight_;
  }

  // Counts whole rows from the top item down. In a client area 50 high with rows of 16, the sums
  // 16, 32 and 48 fit and 64 does not, so the answer is 3.
  int VisibleCount() const {
    RECT client;
    GetClientRect(window_, &client);
    int used = 0, n = 0;
    for (int i = top_; i < Count(); ++i) {
      used += HeightOf(i);
      if (used > client.bottom) break;
      ++n;
    }
    // Nothing was counted when the list is empty or its top row is taller than the window. The
    // shared height then gives an estimate, and the answer stays at least 1 for callers that use
    // it as a page.
    if (n == 0) n = std::max(1, static_cast<int>(client.bottom / std::max(1, itemHeight_)));
    return std::max(1, n);
  }

  // Adds up heights from the top item, since rows may differ; an item above the top gets a
  // negative y. With a client width of 100, an extent of 160 and an offset of 30, the rectangle
  // runs from -30 to 130.
  RECT ItemRect(int index) const {
    RECT client;
    GetClientRect(window_, &client);
    int y = 0;
    if (index >= top_) {
      for (int i = top_; i < index; ++i) y += HeightOf(i);
    } else {
      for (int i = index; i < top_; ++i) y -= HeightOf(i);
    }
    const int width = std::max(static_cast<int>(client.right), extent_);
    return RECT{-xOffset_, y, width - xOffset_, y + HeightOf(index)};
  }

  // A point above the client area answers the item just before the top, so dragging upwards
  // scrolls. The walk does not stop at the bottom edge either, so a point below reaches hidden
  // items, and past the end it stays on the last. Only an empty list gives -1.
  int IndexAt(POINT p) const {
    if (p.y < 0) return top_ > 0 ? top_ - 1 : (items_.empty() ? -1 : 0);
    int y = 0;
    for (int i = top_; i < Count(); ++i) {
      y += HeightOf(i);
      if (p.y < y) return i;
    }
    return items_.empty() ? -1 : Count() - 1;
  }

  int Compare(const std::string& a, const std::string& b) const {
    return utf8::CompareNoCase(a.c_str(), b.c_str());
  }

  LRESULT Insert(int index, LPARAM value, bool add) {
    // An index equal to the count is allowed and appends; a negative one appends too.
    if (index > Count()) return LB_ERR;
    Item item;
    if (HasStrings()) {
      item.text = value ? reinterpret_cast<const char*>(value) : "";
    } else {
      item.data = static_cast<ULONG_PTR>(value);
    }
    if (index < 0) index = Count();
    if (add && (Style() & LBS_SORT) && HasStrings()) {
      // upper_bound places a new item after those that compare equal, ignoring case: adding "b" to
      // "a", "B", "c" gives index 2. The search relies on the items already being in this order.
      index = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), item,
                                                [this](const Item& a, const Item& b) {
                                                  return Compare(a.text, b.text) < 0;
                                                }) -
                               items_.begin());
    }
    items_.insert(items_.begin() + index, item);
    // The height is asked for after the insertion, so the item index sent to the owner already
    // exists in the list. An answer of zero makes HeightOf use the shared height.
    if (Style() & LBS_OWNERDRAWVARIABLE) {
      MEASUREITEMSTRUCT measure{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(window_)), static_cast<UINT>(index), 0,
                                static_cast<UINT>(itemHeight_), static_cast<ULONG_PTR>(HasStrings() ? 0 : value)};
      SendMessage(Owner(), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
      items_[static_cast<size_t>(index)].height = static_cast<int>(measure.itemHeight);
    }
    // Keeps the caret on the same item when the new one lands at or before it; a caret of -1 is
    // left alone.
    if (caret_ >= index) ++caret_;
    UpdateBar();
    InvalidateRect(window_, nullptr, FALSE);
    return index;
  }

  // Must run while the item is still in the vector, because the message carries its index and
  // data. Lists that are not owner-drawn send nothing.
  void TellDeleted(int index) {
    if (!OwnerDrawn()) return;
    DELETEITEMSTRUCT deleted{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(window_)), static_cast<UINT>(index), window_,
              items_[static_cast<size_t>(index)].data};
    SendMessage(Owner(), WM_DELETEITEM, deleted.CtlID, reinterpret_cast<LPARAM>(&deleted));
  }

  LRESULT Delete(int index) {
    if (!Valid(index)) return LB_ERR;
    TellDeleted(index);
    items_.erase(items_.begin() + index);
    // The caret follows its item down by one. If the caret stood on the deleted last item it moves
    // to the new last one, and when the list becomes empty it ends at -1.
    if (caret_ > index || caret_ >= Count()) --caret_;
    if (anchor_ >= Count()) anchor_ = Count() - 1;
    top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
    UpdateBar();
    InvalidateRect(window_, nullptr, TRUE);
    return Count();
  }

  void Reset() {
    // Goes from the last item to the first and clears the vector only afterwards, so each index
    // told to the owner is still valid.
    for (int i = Count(); i-- > 0;) TellDeleted(i);
    items_.clear();
    caret_ = anchor_ = -1;
    top_ = 0;
    UpdateBar();
    InvalidateRect(window_, nullptr, TRUE);
  }

  // Starts after the given item, wraps round and tests that item last: with 5 items and `after` 3
  // the order is 4, 0, 1, 2, 3. An index out of range starts from the first item.
  int Find(int after, const char* text, bool exact) const {
    if (items_.empty() || !text) return LB_ERR;
    const size_t length = std::strlen(text);
    const int start = (after < -1 || after >= Count()) ? -1 : after;
    for (int n = 1; n <= Count(); ++n) {
      const int i = (start + n) % Count();
      const Item& item = items_[static_cast<size_t>(i)];
      if (!HasStrings()) {
        // Without strings the pointer itself is the value sought and is not read as text.
        if (item.data == reinterpret_cast<ULONG_PTR>(text)) return i;
        continue;
      }
      if (exact ? Compare(item.text, text) == 0 : utf8::CompareNoCase(item.text.c_str(), text, length) == 0)
        return i;
    }
    return LB_ERR;
  }

  // An index of -1 clears the selection but keeps the caret and the anchor. Repainting and
  // notification are skipped when no item changed its state.
  void SelectOnly(int index, bool notify) {
    bool changed = false;
    for (int i = 0; i < Count(); ++i) {
      const bool want = i == index;
      changed = changed || items_[static_cast<size_t>(i)].selected != want;
      items_[static_cast<size_t>(i)].selected = want;
    }
    if (index >= 0) caret_ = anchor_ = index;
    if (!changed) return;
    InvalidateRect(window_, nullptr, FALSE);
    if (notify) Notify(LBN_SELCHANGE);
  }

  // Both ends are included and may come in either order. With keepOthers, items outside the range
  // keep their state, so a second range adds to the first.
  void SelectRange(int from, int to, bool keepOthers) {
    const int lo = std::min(from, to), hi = std::max(from, to);
    for (int i = 0; i < Count(); ++i) {
      if (i >= lo && i <= hi)
        items_[static_cast<size_t>(i)].selected = true;
      else if (!keepOthers)
        items_[static_cast<size_t>(i)].selected = false;
    }
    InvalidateRect(window_, nullptr, FALSE);
  }

  // Moves the caret to `index` as the user did, with the selection rules of
  // the list's kind.
  void UserMove(int index, bool shift, bool control) {
    // A list with LBS_NOSEL does not follow the keyboard or plain clicks.
    if (!Valid(index) || (Style() & LBS_NOSEL)) return;
    const DWORD style = Style();
    if (style & LBS_EXTENDEDSEL) {
      // The anchor stays put here, so further Shift moves grow or shrink the range from the same
      // item. From anchor 4, moves to 7 and then 5 leave 4 and 5 selected. Ctrl together with
      // Shift keeps earlier selections.
      if (shift && Valid(anchor_)) {
        SelectRange(anchor_, index, control);
      } else if (control) {
        // Ctrl moves the caret only; Space or a click toggles.
      } else {
        for (Item& item : items_) item.selected = false;
        items_[static_cast<size_t>(index)].selected = true;
        // A plain move starts a new selection, and its item is the fixed end of the next Shift
        // range.
        anchor_ = index;
      }
      caret_ = index;
      InvalidateRect(window_, nullptr, FALSE);
      EnsureVisible(index);
      Notify(LBN_SELCHANGE);
      return;
    }
    // In this style the arrow keys move the caret only; the selection changes through Toggle, by
    // Space or a click.
    if (style & LBS_MULTIPLESEL) {
      caret_ = index;
      InvalidateRect(window_, nullptr, FALSE);
      EnsureVisible(index);
      return;
    }
    // Taken before SelectOnly so that the owner hears LBN_SELCHANGE only when the selected item is
    // a different one.
    const int before = Selected();
    SelectOnly(index, false);
    EnsureVisible(index);
    if (before != index) Notify(LBN_SELCHANGE);
  }

  // Also makes the item the anchor, so a Shift move after a Ctrl click extends from it.
  void Toggle(int index) {
    if (!Valid(index)) return;
    items_[static_cast<size_t>(index)].selected = !items_[static_cast<size_t>(index)].selected;
    caret_ = anchor_ = index;
    InvalidateRect(window_, nullptr, FALSE);
    Notify(LBN_SELCHANGE);
  }

  void MouseDown(POINT p, bool doubleClick) {
    RECT client;
    GetClientRect(window_, &client);
    // A press outside the dropped list closes it. The point is turned into screen coordinates
    // because the combo box has a different client origin.
    if (combo_ && !PtInRect(&client, p)) {
      ClientToScreen(window_, &p);
      SendMessage(combo_, WM_COMMAND, MAKEWPARAM(0, kComboListDismissed), MAKELPARAM(p.x, p.y));
      return;
    }
    // A dropped list leaves the focus where it is.
    if (!combo_) SetFocus(window_);
    const int index = IndexAt(p);
    if (index < 0) return;
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    // With LBS_MULTIPLESEL any click toggles. With extended selection only Ctrl without Shift
    // does, since Shift asks for a range.
    if ((Style() & LBS_MULTIPLESEL) || ((Style() & LBS_EXTENDEDSEL) && control && !shift)) {
      Toggle(index);
    } else {
      UserMove(index, shift, control);
    }
    // The capture keeps moves and the release coming when the pointer leaves the window. A dropped
    // list does not take it here, nor does it use dragging_.
    if (!combo_) {
      SetCapture(window_);
      dragging_ = true;
    }
    // Sent after the selection is updated, so the owner can ask for the current item while
    // handling it.
    if (doubleClick) Notify(LBN_DBLCLK);
  }

  void MouseMove(POINT p) {
    RECT client;
    GetClientRect(window_, &client);
    if (combo_) {
      // The dropped list follows the pointer without telling anyone.
      if (PtInRect(&client, p)) {
        const int index = IndexAt(p);
        if (index != Selected() && Valid(index)) SelectOnly(index, false);
      }
      return;
    }
    // With LBS_MULTIPLESEL a drag does nothing, because the press has already toggled its item.
    if (!dragging_ || GetCapture() != window_ || (Style() & LBS_MULTIPLESEL)) return;
    const int index = IndexAt(p);
    // Passing Shift for an extended list makes the drag extend the range from the anchor set by
    // the press. Comparing with the caret avoids a notification for each move within one item.
    if (Valid(index) && index != caret_) UserMove(index, (Style() & LBS_EXTENDEDSEL) != 0, false);
  }

  void MouseUp(POINT p) {
    if (combo_) {
      RECT client;
      GetClientRect(window_, &client);
      // The choice is reported on release, and only inside the list, so letting go elsewhere
      // chooses nothing.
      if (PtInRect(&client, p) && Valid(IndexAt(p)))
        SendMessage(combo_, WM_COMMAND, MAKEWPARAM(0, kComboListChosen), IndexAt(p));
      return;
    }
    if (dragging_ && GetCapture() == window_) ReleaseCapture();
    dragging_ = false;
  }

  void Key(int key) {
    if (Style() & LBS_WANTKEYBOARDINPUT) {
      const LRESULT answer = SendMessage(Owner(), WM_VKEYTOITEM, MAKEWPARAM(static_cast<WORD>(key), caret_),
                                         reinterpret_cast<LPARAM>(window_));
      // The owner answers -2 when it has dealt with the key, an index to move to that item, or -1
      // to let the normal handling below go on.
      if (answer == -2) return;
      if (answer >= 0) {
        UserMove(static_cast<int>(answer), false, false);
        return;
      }
    }
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    // Without a caret, a multiple-selection list starts from item 0 and a single-selection list
    // from its selected item, which may be -1.
    const int from = Valid(caret_) ? caret_ : (Multiple() ? 0 : Selected());
    int to = from;
    switch (key) {
      case VK_UP: to = from - 1; break;
      case VK_DOWN: to = from + 1; break;
      // A page is one item less than what fits, so one item stays in view: with 10 visible the
      // caret moves by 9.
      case VK_PRIOR: to = from - (VisibleCount() - 1); break;
      case VK_NEXT: to = from + (VisibleCount() - 1); break;
      case VK_HOME: to = 0; break;
      case VK_END: to = Count() - 1; break;
      case VK_SPACE:
        if (Multiple()) Toggle(from);
        return;
      default: return;
    }
    // With neither a caret nor a selection, a movement key goes to the first item, whichever
    // direction it asks for.
    if (from < 0) to = 0;
    to = std::clamp(to, 0, Count() - 1);
    if (Count() > 0) UserMove(to, shift, control);
  }

  void Char(char32_t ch) {
    // Control characters such as Enter, Escape and Backspace are no lookup text.
    if (ch < 0x20) return;
    if (OwnerDrawn() && !HasStrings()) {
      // The owner finds the item for a character: -2 handled, -1 nothing.
      const LRESULT answer = SendMessage(Owner(), WM_CHARTOITEM, MAKEWPARAM(static_cast<WORD>(ch), caret_),
                                         reinterpret_cast<LPARAM>(window_));
      if (answer >= 0) UserMove(static_cast<int>(answer), false, false);
      return;
    }
    if (Style() & LBS_WANTKEYBOARDINPUT) {
      const LRESULT answer = SendMessage(Owner(), WM_CHARTOITEM, MAKEWPARAM(static_cast<WORD>(ch), caret_),
                                         reinterpret_cast<LPARAM>(window_));
      if (answer == -2) return;
      if (answer >= 0) {
        UserMove(static_cast<int>(answer), false, false);
        return;
      }
    }
    std::string prefix;
    utf8::Append(prefix, ch);
    // The search begins after the caret, so pressing the same letter again steps through the items
    // that start with it and then wraps round.
    const int found = Find(Valid(caret_) ? caret_ : -1, prefix.c_str(), false);
    if (found != LB_ERR) UserMove(found, false, false);
  }

  // Scrolling down goes one item at a time because rows can differ in height, so the number that
  // fits has to be counted again from each new top. It stops at the latest when the item itself is
  // at the top.
  void EnsureVisible(int index) {
    if (!Valid(index)) return;
    if (index < top_) {
      SetTop(index);
      return;
    }
    while (index >= top_ + VisibleCount() && top_ < index) SetTop(top_ + 1);
  }

  void SetTop(int top) {
    // The furthest top is the one that still fills the window to the end: with 20 items of which
    // the last 6 fit, it is 14. An empty list gives 0.
    const int last = std::max(0, Count() - VisibleCountFrom(Count() - 1));
    top = std::clamp(top, 0, last);
    if (top == top_) return;
    top_ = top;
    UpdateBar();
    InvalidateRect(window_, nullptr, FALSE);
  }

  // How many items fit when the list ends with `last`.
  int VisibleCountFrom(int last) const {
    RECT client;
    GetClientRect(window_, &client);
    // Counts upwards from `last`, since with varying heights the rows at the end may fit in a
    // different number than those at the top.
    int used = 0, n = 0;
    for (int i = last; i >= 0; --i) {
      used += HeightOf(i);
      if (used > client.bottom) break;
      ++n;
    }
    return std::max(1, n);
  }

  void VScroll(int code, int pos) {
    switch (code) {
      case SB_LINEUP: SetTop(top_ - 1); break;
      case SB_LINEDOWN: SetTop(top_ + 1); break;
      case SB_PAGEUP: SetTop(top_ - std::max(1, VisibleCount() - 1)); break;
      case SB_PAGEDOWN: SetTop(top_ + std::max(1, VisibleCount() - 1)); break;
      case SB_TOP: SetTop(0); break;
      // The count lies past the furthest top, and SetTop brings it back.
      case SB_BOTTOM: SetTop(Count()); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: SetTop(pos); break;
      default: break;
    }
  }

  void HScroll(int code, int pos) {
    RECT client;
    GetClientRect(window_, &client);
    int next = xOffset_;
    switch (code) {
      case SB_LINELEFT: next -= 8; break;
      case SB_LINERIGHT: next += 8; break;
      case SB_PAGELEFT: next -= client.right; break;
      case SB_PAGERIGHT: next += client.right; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: next = pos; break;
      default: return;
    }
    // The offset stops where the right edge of the extent meets the window: an extent of 300 in a
    // width of 200 allows 0 to 100. An extent that fits gives 0 only.
    next = std::clamp(next, 0, std::max(0, extent_ - static_cast<int>(client.right)));
    if (next == xOffset_) return;
    xOffset_ = next;
    UpdateBar();
    InvalidateRect(window_, nullptr, FALSE);
  }

  void UpdateBar() {
    const DWORD style = Style();
    if (style & WS_VSCROLL) {
      // With a range of 0 to count - 1 and the visible items as the page, the thumb's last
      // position is count - page, for instance 20 - 6 = 14, which matches the limit in SetTop.
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, Count() - 1),
                      static_cast<UINT>(VisibleCount()), top_, 0};
      if (style & LBS_DISABLENOSCROLL) info.fMask |= SIF_DISABLENOSCROLL;
      SetScrollInfo(window_, SB_VERT, &info, TRUE);
    }
    if (style & WS_HSCROLL) {
      RECT client;
      GetClientRect(window_, &client);
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, extent_ - 1),
                      static_cast<UINT>(std::max<LONG>(1, client.right)), xOffset_, 0};
      SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    }
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    HBRUSH background = ControlColors(window_, hdc, WM_CTLCOLORLISTBOX);
    if (background) FillRect(hdc, &client, background);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(window_));
    SetBkMode(hdc, TRANSPARENT);
    // Read after ControlColors has had the device context, so a text colour set there is used for
    // unselected items.
    const COLORREF text = GetTextColor(hdc);
    const bool enabled = IsWindowEnabled(window_) != FALSE;
    for (int i = top_; i < Count(); ++i) {
      RECT r = ItemRect(i);
      // A row that is only partly visible is still drawn; the loop ends at the first one wholly
      // below the window.
      if (r.top >= client.bottom) break;
      const Item& item = items_[static_cast<size_t>(i)];
      const bool focus = focused_ && i == caret_;
      if (OwnerDrawn()) {
        const UINT state = (item.selected ? ODS_SELECTED : 0u) | (focus ? ODS_FOCUS : 0u) |
                           (enabled ? 0u : ODS_DISABLED);
        DRAWITEMSTRUCT draw{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(window_)), static_cast<UINT>(i),
                            ODA_DRAWENTIRE, state, window_, hdc, r, item.data};
        SendMessage(Owner(), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        // The owner draws the whole item, including the highlight and focus marks, from the state
        // bits it was given.
        continue;
      }
      if (item.selected) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      } else {
        // The colour is set again for each item because a selected one before it has changed it.
        SetTextColor(hdc, enabled ? text : GetSysColor(COLOR_GRAYTEXT));
      }
      RECT label = r;
      label.left += 2;
      DrawText(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &label,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | ((Style() & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0));
      if (focus) DrawFocusRect(hdc, &r);
    }
    // An empty list has no caret item to frame, so the focus is shown on the place of the first
    // row.
    if (focused_ && items_.empty()) {
      RECT r{0, 0, client.right, itemHeight_};
      DrawFocusRect(hdc, &r);
    }
    // The old font goes back before EndPaint, so the device context is not returned with the
    // control's font in it.
    SelectObject(hdc, oldFont);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  // Set only for a "ComboLBox" list. Besides choosing the owner, a value here switches the mouse
  // handling to that of a dropped list.
  HWND combo_ = nullptr;
  std::vector<Item> items_;
  int itemHeight_ = 13;
  // Index of the first item shown, not a pixel offset. SetTop keeps it within the range that fills
  // the window.
  int top_ = 0;
  // The item with the focus, or -1 for none. In multiple and extended selection it can differ from
  // the selected items.
  int caret_ = -1;
  // The fixed end of a Shift range, or -1 before there is one.
  int anchor_ = -1;
  // Width of the content in pixels as told by LB_SETHORIZONTALEXTENT; it is not measured from the
  // texts.
  int extent_ = 0;
  int xOffset_ = 0;
  bool focused_ = false;
  bool dragging_ = false;
};

}  // namespace

// Both names share one procedure, and WM_CREATE tells them apart. CS_DBLCLKS is needed to receive
// WM_LBUTTONDBLCLK. The second class is registered even if the first fails, and the answer is true
// only if both succeed.
bool RegisterListBoxClass() {
  const bool list = RegisterControlClass("ListBox", &ControlProc<ListBoxControl>, IDC_ARROW, CS_DBLCLKS);
  const bool dropped = RegisterControlClass("ComboLBox", &ControlProc<ListBoxControl>, IDC_ARROW, CS_DBLCLKS);
  return list && dropped;
}

}  // namespace lumira::user
