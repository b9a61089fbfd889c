// The "ComboBox" control: a selection field (drawn, or an "Edit" child with
// id 1001 for CBS_DROPDOWN) and a drop button over a "ComboLBox" pop-up
// list, which is the list box control driven by the combo box.

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/RectFunctions.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Controls.h"
#include "platform/user/ListBoxControl.h"
#include "platform/user/Monitors.h"
#include "platform/user/ScrollBarParts.h"

namespace lumira::user {

namespace {

// The items a dropped list shows at least, however short its template.
constexpr int kMinVisibleItems = 30;

// Keeps a committed choice in selection_ and leaves the items themselves in the list window, which
// is asked through LB_ messages. While the list is open, its own LB_GETCURSEL is the lit item and
// may differ from selection_; Close either commits it or puts the list back. Changes made by a
// program go through SetSelection, changes made by the user through UserSelect or Close, which add
// the CBN_ notices. Many branches turn on edit_, which is null when the field is drawn by Paint.
class ComboBoxControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_NCCREATE:
        // The scroll styles of a combo box are meant for its list (which has
        // its own): on the field they would cover the drop button.
        SetWindowLong(window, GWL_STYLE, static_cast<LONG>(StyleOf(window) & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProc(window, message, wParam, lParam);
      case WM_CREATE:
        return Create(window, *reinterpret_cast<const CREATESTRUCT*>(lParam));
      case WM_DESTROY:
        // The list is a pop-up and not a child, so it is destroyed here by hand. IsWindow passes
        // over a handle that is null or whose window has already gone.
        if (IsWindow(list_)) DestroyWindow(list_);
        list_ = nullptr;
        return 0;
      case WM_SIZE:
        // Also reached from within FitField, whose SetWindowPos changes the size; PlaceEdit does
        // nothing as long as there is no edit field.
        PlaceEdit();
        return 0;
      case WM_SETFONT:
        DefWindowProc(window, message, wParam, lParam);
        if (list_) SendMessage(list_, WM_SETFONT, wParam, lParam);
        if (edit_) SendMessage(edit_, WM_SETFONT, wParam, lParam);
        return 0;
      case WM_GETDLGCODE: {
        // Enter and Escape on the open list take or drop its lit item; the
        // dialog's OK and Cancel hear them only once the list is closed.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        // lParam is null when the question is not about one particular key, and then only arrows
        // and characters are claimed.
        const bool listKey =
            dropped_ && key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE);
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (listKey ? DLGC_WANTALLKEYS : 0);
      }
      case WM_ERASEBKGND:
        // Paint fills the client area itself, so an erase before it would only add flicker.
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_ENABLE:
        // The edit field is a window with an enabled state of its own, which has to follow the
        // combo box's.
        if (edit_) EnableWindow(edit_, static_cast<BOOL>(wParam));
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      case WM_SETFOCUS:
        // With an edit field the focus moves on to it, and CBN_SETFOCUS follows from its
        // EN_SETFOCUS in FromChild. Without one this window keeps the focus and reports it
        // directly.
        if (edit_) {
          SetFocus(edit_);
          SendMessage(edit_, EM_SETSEL, 0, -1);
        } else {
          FocusGained();
        }
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_KILLFOCUS:
        // wParam is the window that gets the focus. Handing it to the own edit field, as
        // WM_SETFOCUS does, is not a loss.
        if (!edit_ || reinterpret_cast<HWND>(wParam) != edit_) FocusLost(reinterpret_cast<HWND>(wParam));
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (!edit_) SetFocus(window);
        RECT button = ButtonRect();
        // A drawn field opens or closes the list wherever it is clicked. With an edit field only
        // the button does, since clicks elsewhere belong to the text.
        if (!edit_ || PtInRect(&button, p)) {
          if (dropped_)
            Close(false);
          else
            Drop();
        }
        return 0;
      }
      case WM_KEYDOWN:
        Key(static_cast<int>(wParam));
        return 0;
      case WM_SYSKEYDOWN:
        // Alt with an up or down arrow toggles the list, and closing it this way takes the lit
        // item. Other system keys must reach DefWindowProc, or Alt and F10 would lose their usual
        // effect.
        if (wParam == VK_DOWN || wParam == VK_UP) {
          dropped_ ? Close(true) : Drop();
          return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
      case WM_CHAR:
        Char(static_cast<char32_t>(wParam));
        return 0;
      case WM_COMMAND:
        // lParam is passed twice because its meaning depends on the code: a window handle for
        // ordinary notices, an item index for kComboListChosen.
        FromChild(reinterpret_cast<HWND>(lParam), HIWORD(wParam), lParam);
        return 0;
      case WM_MEASUREITEM:
      case WM_DRAWITEM:
      case WM_DELETEITEM:
        return ForwardOwnerDrawing(message, wParam, lParam);
      case WM_GETTEXT:
      case WM_GETTEXTLENGTH:
        if (edit_) return SendMessage(edit_, message, wParam, lParam);
        return SelectionText(message, wParam, lParam);
      case WM_SETTEXT:
        if (edit_) return SendMessage(edit_, message, wParam, lParam);
        {
          // Without an edit field, setting the text means selecting the item with exactly that
          // text. If there is none, the selection stays as it was.
          const LRESULT found =
              SendMessage(list_, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
          if (found == LB_ERR) return CB_ERR;
          SetSelection(static_cast<int>(found));
          return TRUE;
        }
      case CB_ADDSTRING: return SendMessage(list_, LB_ADDSTRING, wParam, lParam);
      case CB_INSERTSTRING: return SendMessage(list_, LB_INSERTSTRING, wParam, lParam);
      case CB_DELETESTRING: {
        const LRESULT left = SendMessage(list_, LB_DELETESTRING, wParam, lParam);
        // Keeps selection_ on the same item. With item 5 selected, deleting item 2 makes it 4, and
        // deleting item 5 clears the selection and any edit text. A deletion that failed changes
        // nothing.
        if (left != LB_ERR && static_cast<int>(wParam) == selection_) SetSelection(-1);
        else if (left != LB_ERR && static_cast<int>(wParam) < selection_) --selection_;
        return left;
      }
      case CB_RESETCONTENT:
        SendMessage(list_, LB_RESETCONTENT, 0, 0);
        selection_ = -1;
        if (edit_) SetWindowText(edit_, "");
        InvalidateRect(window, nullptr, FALSE);
        return CB_OKAY;
      case CB_GETCOUNT: return SendMessage(list_, LB_GETCOUNT, 0, 0);
      case CB_GETLBTEXT: return SendMessage(list_, LB_GETTEXT, wParam, lParam);
      case CB_GETLBTEXTLEN: return SendMessage(list_, LB_GETTEXTLEN, wParam, lParam);
      case CB_SETITEMDATA: return SendMessage(list_, LB_SETITEMDATA, wParam, lParam);
      case CB_GETITEMDATA: return SendMessage(list_, LB_GETITEMDATA, wParam, lParam);
      case CB_FINDSTRING: return SendMessage(list_, LB_FINDSTRING, wParam, lParam);
      case CB_FINDSTRINGEXACT: return SendMessage(list_, LB_FINDSTRINGEXACT, wParam, lParam);
      case CB_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        // -1 is let through to clear the selection, yet answers CB_ERR just as a bad index does;
        // only the bad index leaves the selection alone. UserSelect is not used, so no
        // CBN_SELCHANGE goes out.
        if (index < -1 || index >= Count()) return CB_ERR;
        SetSelection(index);
        return index < 0 ? CB_ERR : index;
      }
      case CB_GETCURSEL:
        // The committed choice, even while another item is lit in the open list.
        return selection_;
      case CB_SELECTSTRING: {
        const LRESULT found = SendMessage(list_, LB_FINDSTRING, wParam, lParam);
        if (found == LB_ERR) return CB_ERR;
        SetSelection(static_cast<int>(found));
        return found;
      }
      case CB_SHOWDROPDOWN:
        if (wParam && !dropped_) Drop();
        // Closing by message drops the lit item, as Escape does.
        if (!wParam && dropped_) Close(false);
        return TRUE;
      case CB_GETDROPPEDSTATE:
        return dropped_ ? TRUE : FALSE;
      case CB_GETDROPPEDCONTROLRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r) return CB_ERR;
        *r = DroppedRect();
        return TRUE;
      }
      case CB_SETITEMHEIGHT:
        // Item -1 stands for the selection field, whose height also sets the control's own: a
        // value of 20 makes the window 26 high through FitField. Other indexes concern the list's
        // items.
        if (static_cast<int>(wParam) == -1) {
          fieldHeight_ = LOWORD(lParam);
          FitField();
          return CB_OKAY;
        }
        return SendMessage(list_, LB_SETITEMHEIGHT, wParam, lParam);
      case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1) return fieldHeight_;
        return SendMessage(list_, LB_GETITEMHEIGHT, wParam, lParam);
      case CB_LIMITTEXT:
        if (edit_) SendMessage(edit_, EM_LIMITTEXT, wParam, 0);
        return edit_ ? TRUE : FALSE;
      case CB_GETEDITSEL:
        return edit_ ? SendMessage(edit_, EM_GETSEL, wParam, lParam) : CB_ERR;
      case CB_SETEDITSEL:
        if (!edit_) return CB_ERR;
        // Both ends arrive as 16-bit halves of lParam. Going through SHORT keeps the sign, so
        // 0xFFFF reaches the edit field as -1 and not as 65535.
        SendMessage(edit_, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                    static_cast<SHORT>(HIWORD(lParam)));
        return TRUE;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  DWORD Style() const { return StyleOf(window_); }
  bool OwnerDrawn() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
  // An owner-drawn combo box without CBS_HASSTRINGS has only item data, so there are no texts to
  // show or search.
  bool HasStrings() const { return !OwnerDrawn() || (Style() & CBS_HASSTRINGS); }
  int Count() const { return static_cast<int>(SendMessage(list_, LB_GETCOUNT, 0, 0)); }
  int Id() const { return GetDlgCtrlID(window_); }

  void Notify(WORD code) { NotifyParent(window_, code); }

  // window_ has to be set first, because Style and Id read it. The field height must be known
  // before FitField, and the list must exist before anything asks for items. The edit field comes
  // last and gets its place from FitField.
  LRESULT Create(HWND window, const CREATESTRUCT& create) {
    window_ = window;
    const DWORD style = static_cast<DWORD>(create.style);
    // The height asked for at creation covers field and list together; it is saved here because
    // FitField soon shrinks the window to the field alone.
    droppedHeight_ = std::max(create.cy, 0);
    // LBS_NOINTEGRALHEIGHT keeps the list at exactly the height DroppedRect works out, with no
    // rounding to whole items.
    DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (style & CBS_SORT) listStyle |= LBS_SORT;
    if (style & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
    fieldHeight_ = LineHeight(window) + 2;
    if (OwnerDrawn()) {
      // Item -1 is the selection field.
      MEASUREITEMSTRUCT measure{ODT_COMBOBOX, static_cast<UINT>(Id()), static_cast<UINT>(-1), 0,
                                static_cast<UINT>(fieldHeight_), 0};
      SendMessage(GetParent(window), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
      // The structure goes out with the default height filled in, so a parent that does not answer
      // leaves it standing, and an answer of 0 is ignored.
      if (measure.itemHeight > 0) fieldHeight_ = static_cast<int>(measure.itemHeight);
    }
    // The list hears its combo box from its first message on (the combo box
    // is its creation parameter), so that owner-drawn items are measured
    // through it.
    list_ = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", listStyle, 0, 0, create.cx,
                           std::max(1, droppedHeight_), window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id())),
                           create.hInstance, window);
    // -1 from WM_CREATE makes the creation of the combo box fail; nearly every other message
    // relies on the list.
    if (!list_) return -1;
    // The low two style bits are one number and not separate flags: CBS_SIMPLE is 1, CBS_DROPDOWN
    // 2 and CBS_DROPDOWNLIST 3. Testing CBS_DROPDOWN as a flag would also match the drop-down
    // list, which has no edit field.
    if ((style & 3) == CBS_DROPDOWN || (style & 3) == CBS_SIMPLE) {
      edit_ = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 1, 1, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboEditId)), create.hInstance, nullptr);
    }
    FitField();
    return 0;
  }

  // The control's own height is the selection field's; the height it was
  // made with is what the dropped list may take.
  void FitField() {
    RECT r;
    GetWindowRect(window_, &r);
    // Only the height changes: the width is read back from the window, and SWP_NOMOVE makes the
    // zero position meaningless.
    SetWindowPos(window_, nullptr, 0, 0, r.right - r.left, fieldHeight_ + 6,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Called outright because a SetWindowPos that leaves the size as it was brings no WM_SIZE.
    PlaceEdit();
  }

  RECT ButtonRect() const {
    RECT client;
    GetClientRect(window_, &client);
    return RECT{client.right - GetSystemMetrics(SM_CXVSCROLL), client.top, client.right, client.bottom};
  }

  // Leaves two pixels for the sunken edge and one before the button. A client area of 100 by 20
  // with a scroll bar width of 16 has its button from 84 to 100 and its field from (2, 2) to (83,
  // 18).
  RECT FieldRect() const {
    RECT client;
    GetClientRect(window_, &client);
    RECT field{client.left + 2, client.top + 2, ButtonRect().left - 1, client.bottom - 2};
    return field;
  }

  void PlaceEdit() {
    if (!edit_) return;
    const RECT field = FieldRect();
    MoveWindow(edit_, field.left, field.top, field.right - field.left, field.bottom - field.top, TRUE);
  }

  // Takes the height of item 0 for every item, and an empty list counts as one item. With items 13
  // high, a field of 19 and a creation height of 19, 5 items give 5 * 13 + 2 = 67, and 100 items
  // stop at 30 * 13 + 2 = 392. A creation height of 500 would let the 100 items have 481.
  RECT DroppedRect() const {
    RECT r;
    GetWindowRect(window_, &r);
    const int itemHeight = std::max(1, static_cast<int>(SendMessage(list_, LB_GETITEMHEIGHT, 0, 0)));
    const int wanted = std::max(1, Count()) * itemHeight + 2;
    // A template made only as tall as the field still drops a list that
    // shows its items, up to a screenful of them, as the system's lists do
    // (their minimum of visible items); a taller template may show more.
    const int fewest = std::min(std::max(1, Count()), kMinVisibleItems) * itemHeight + 2;
    const int room = std::max(fewest, droppedHeight_ - static_cast<int>(r.bottom - r.top));
    const int height = std::min(wanted, room);
    const int top = DroppedTop(r.top, r.bottom, height);
    return RECT{r.left, top, r.right, top + height};
  }

  std::string ItemText(int index) const {
    if (index < 0 || !HasStrings()) return {};
    // An LB_ERR length counts as 0, and the extra byte is for the terminator that LB_GETTEXT
    // writes; the resize below cuts it off again.
    std::string text(static_cast<size_t>(std::max<LRESULT>(0, SendMessage(list_, LB_GETTEXTLEN, index, 0))) + 1, '\0');
    SendMessage(list_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
  }

  LRESULT SelectionText(UINT message, WPARAM wParam, LPARAM lParam) const {
    const std::string text = ItemText(selection_);
    if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
    auto* out = reinterpret_cast<char*>(lParam);
    if (!out || wParam == 0) return 0;
    // wParam counts the terminator too: a buffer of 5 gets "Hell" from "Hello" and the answer is
    // 4.
    const size_t n = std::min<size_t>(wParam - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
  }

  // Makes `index` the selection without telling anyone.
  void SetSelection(int index) {
    // Stored before the edit text changes, so that a parent told of that change already reads the
    // new index.
    selection_ = index;
    SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (edit_) {
      const std::string text = ItemText(index);
      SetWindowText(edit_, text.c_str());
      SendMessage(edit_, EM_SETSEL, 0, -1);
    }
    InvalidateRect(window_, nullptr, FALSE);
  }

  // A change the user made: CBN_SELENDOK, the new selection, CBN_SELCHANGE.
  void UserSelect(int index) {
    if (index < 0 || index >= Count()) return;
    // The owner reads the new selection already at CBN_SELENDOK.
    const bool changed = index != selection_;
    SetSelection(index);
    Notify(CBN_SELENDOK);
    // CBN_SELENDOK is sent even when the same item was picked again, CBN_SELCHANGE only for a
    // different one.
    if (changed) Notify(CBN_SELCHANGE);
  }

  void Drop() {
    if (dropped_ || !list_) return;
    // Sent before the list is measured, so a parent that fills the list in answer to it gets a
    // list sized for the new items.
    Notify(CBN_DROPDOWN);
    const RECT r = DroppedRect();
    SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(selection_), 0);
    // The list is shown without being activated, so the keyboard stays with the combo box, which
    // passes keys on in Key.
    SetWindowPos(list_, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    dropped_ = true;
    // With the capture, the list hears of clicks outside it as well.
    SetCapture(list_);
    InvalidateRect(window_, nullptr, FALSE);
  }

  void Close(bool accept) {
    if (!dropped_) return;
    // Cleared before any message goes out: releasing the capture or notifying the parent can lead
    // back here, and the second call must end at the test above.
    dropped_ = false;
    // Read before SetSelection or the cancel branch moves the list's cursor.
    const int chosen = static_cast<int>(SendMessage(list_, LB_GETCURSEL, 0, 0));
    if (GetCapture() == list_) ReleaseCapture();
    SetWindowPos(list_, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, FALSE);
    // Accepting with no item lit counts as a cancel. The order of notices is CBN_SELENDOK,
    // CBN_CLOSEUP, CBN_SELCHANGE on one path and CBN_SELENDCANCEL, CBN_CLOSEUP on the other;
    // selection_ is already final at the first of them.
    if (accept && chosen >= 0) {
      const bool changed = chosen != selection_;
      SetSelection(chosen);
      Notify(CBN_SELENDOK);
      Notify(CBN_CLOSEUP);
      if (changed) Notify(CBN_SELCHANGE);
    } else {
      Notify(CBN_SELENDCANCEL);
      SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(selection_), 0);
      Notify(CBN_CLOSEUP);
    }
  }

  void FocusGained() {
    // focused_ makes CBN_SETFOCUS and CBN_KILLFOCUS come in pairs, however often the focus moves
    // among the control's own windows.
    if (focused_) return;
    focused_ = true;
    Notify(CBN_SETFOCUS);
  }

  void FocusLost(HWND next) {
    // The field, its edit child and the list count as one control, so a move between them is not
    // reported.
    if (next && (next == window_ || next == edit_ || next == list_)) return;
    if (!focused_) return;
    // The list is closed first, so its cancel and close-up notices come before CBN_KILLFOCUS.
    if (dropped_) Close(false);
    focused_ = false;
    Notify(CBN_KILLFOCUS);
  }

  void FromChild(HWND child, WORD code, LPARAM lParam) {
    // The list's two private codes are tested before the child is, because lParam then need not be
    // a window: for kComboListChosen it is the index of the item.
    if (code == kComboListChosen) {
      SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(lParam), 0);
      Close(true);
      return;
    }
    if (code == kComboListDismissed) {
      Close(false);
      return;
    }
    // Other notices of the list end here; the parent hears of a choice only through Close.
    if (child == list_) return;
    if (child == edit_ && edit_) {
      switch (code) {
        case EN_CHANGE: Notify(CBN_EDITCHANGE); break;
        case EN_UPDATE: Notify(CBN_EDITUPDATE); break;
        case EN_SETFOCUS: FocusGained(); break;
        // The notice does not say where the focus went, so it is asked for; a move to another part
        // of this control is then recognised.
        case EN_KILLFOCUS: FocusLost(GetFocus()); break;
        default: break;
      }
    }
  }

  // The list's owner drawing goes to the combo box's parent as the combo
  // box's own.
  LRESULT ForwardOwnerDrawing(UINT message, WPARAM, LPARAM lParam) {
    HWND parent = GetParent(window_);
    if (message == WM_MEASUREITEM) {
      // The list's own structure is changed in place, so the height the parent writes into it
      // reaches the list.
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measure->CtlType = ODT_COMBOBOX;
      measure->CtlID = static_cast<UINT>(Id());
    } else if (message == WM_DRAWITEM) {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      draw->CtlType = ODT_COMBOBOX;
      draw->CtlID = static_cast<UINT>(Id());
    } else {
      auto* deleted = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      deleted->CtlType = ODT_COMBOBOX;
      deleted->CtlID = static_cast<UINT>(Id());
      deleted->hwndItem = window_;
    }
    return SendMessage(parent, message, static_cast<WPARAM>(Id()), lParam);
  }

  void Key(int key) {
    if (key == VK_F4) {
      dropped_ ? Close(true) : Drop();
      return;
    }
    if (dropped_) {
      if (key == VK_RETURN) {
        Close(true);
        return;
      }
      if (key == VK_ESCAPE) {
        Close(false);
        return;
      }
      // Moves only the lit item in the list; selection_ waits for Close(true).
      SendMessage(list_, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
      return;
    }
    const int count = Count();
    if (count == 0) return;
    int to = selection_;
    switch (key) {
      case VK_UP: case VK_LEFT: to = std::max(0, selection_ - 1); break;
      case VK_DOWN: case VK_RIGHT: to = std::min(count - 1, selection_ + 1); break;
      case VK_HOME: to = 0; break;
      case VK_END: to = count - 1; break;
      // A page is 8 items whatever the list's height. From item 5 of 10, Page Down aims at 13 and
      // stops at 9, the last.
      case VK_PRIOR: to = std::max(0, selection_ - 8); break;
      case VK_NEXT: to = std::min(count - 1, selection_ + 8); break;
      default: return;
    }
    // With nothing selected, any of these keys picks the first item, End included.
    if (selection_ < 0) to = 0;
    if (to != selection_) UserSelect(to);
  }

  void Char(char32_t ch) {
    // An edit field handles its own typing, and codes below 0x20 are control characters such as
    // Enter and Tab.
    if (edit_ || ch < 0x20) return;
    int found = -1;
    if (OwnerDrawn()) {
      // An owner-drawn combo box is asked first: -2 keeps the selection,
      // -1 leaves the lookup to the texts, an index chooses that item.
      const LRESULT answer = SendMessage(GetParent(window_), WM_CHARTOITEM,
                                         MAKEWPARAM(static_cast<WORD>(ch), static_cast<WORD>(selection_)),
                                         reinterpret_cast<LPARAM>(window_));
      if (answer == -2) return;
      if (answer >= 0) found = static_cast<int>(answer);
    }
    if (found < 0 && HasStrings()) {
      std::string prefix;
      utf8::Append(prefix, ch);
      // The search starts after the selection and wraps round, so typing a letter again steps
      // through the items that begin with it. With such items at 2 and 4 and item 2 selected, it
      // goes to 4 and then back to 2.
      const LRESULT at = SendMessage(list_, LB_FINDSTRING, static_cast<WPARAM>(selection_),
                                     reinterpret_cast<LPARAM>(prefix.c_str()));
      if (at != LB_ERR) found = static_cast<int>(at);
    }
    if (found < 0) return;
    // In an open list typing only moves the lit item, and nothing is announced until it closes.
    if (dropped_) {
      SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
      return;
    }
    if (found != selection_) UserSelect(found);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    HBRUSH background = ControlColors(window_, hdc, WM_CTLCOLOREDIT);
    if (background) FillRect(hdc, &client, background);
    RECT frame = client;
    DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT);
    if (!edit_) {
      const RECT field = FieldRect();
      // While the list is open the highlight belongs to its lit item, so the field is drawn plain.
      const bool focused = GetFocus() == window_ && !dropped_;
      if (OwnerDrawn()) {
        const UINT state = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0u) |
                           (IsWindowEnabled(window_) ? 0u : ODS_DISABLED);
        // With no selection the item number becomes the largest UINT and the data 0; the parent
        // has to expect that and draw an empty field.
        DRAWITEMSTRUCT draw{ODT_COMBOBOX, static_cast<UINT>(Id()), static_cast<UINT>(selection_), ODA_DRAWENTIRE,
                            state, window_, hdc, field,
                            selection_ >= 0 ? static_cast<ULONG_PTR>(SendMessage(list_, LB_GETITEMDATA,
                                                                                  static_cast<WPARAM>(selection_), 0))
                                            : 0};
        SendMessage(GetParent(window_), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
      } else {
        HGDIOBJ oldFont = SelectObject(hdc, ControlFont(window_));
        SetBkMode(hdc, TRANSPARENT);
        if (focused) {
          FillRect(hdc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
          SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else if (!IsWindowEnabled(window_)) {
          SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        }
        // A copy is inset for the text, so the focus rectangle below still follows the whole
        // field.
        RECT text = field;
        text.left += 2;
        const std::string label = ItemText(selection_);
        DrawText(hdc, label.c_str(), static_cast<int>(label.size()), &text,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (focused) DrawFocusRect(hdc, &field);
        SelectObject(hdc, oldFont);
      }
    }
    // The drop button is the down arrow of a scroll bar.
    RECT button = ButtonRect();
    InflateRect(&button, 0, -1);
    button.right -= 1;
    PaintArrowButton(hdc, button, true, false, dropped_, IsWindowEnabled(window_) != FALSE);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  HWND list_ = nullptr;
  HWND edit_ = nullptr;
  // -1 means no selection; otherwise an index into the list's items.
  int selection_ = -1;
  int droppedHeight_ = 0;
  // Excludes the 6 pixels FitField adds; the starting value lasts only until Create measures the
  // font.
  int fieldHeight_ = 13;
  bool dropped_ = false;
  bool focused_ = false;
};

}  // namespace

bool RegisterComboBoxClass() {
  // With CS_DBLCLKS the second of two quick clicks arrives as WM_LBUTTONDBLCLK, which Handle
  // treats like the first, so the list still toggles on each click.
  return RegisterControlClass("ComboBox", &ControlProc<ComboBoxControl>, IDC_ARROW, CS_DBLCLKS);
}

}  // namespace lumira::user
