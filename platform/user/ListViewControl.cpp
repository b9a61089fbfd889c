// The list view control ("SysListView32") in its report view: rows of
// items with sub-item texts under a header child, selection and focus
// states, owner or custom drawing, label editing in an "Edit" child, and
// the LVN_/NM_ notifications the owner hears through WM_NOTIFY.

#include <algorithm>
#include <cstring>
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

// Keeps the rows of a report view and turns messages into changes, notifications and repaints. The
// columns live in a header child window: widths, order and formats are asked from it each time,
// while the rows hold only texts by sub-item. State changes made by messages, clicks and keys pass
// through ChangeState, where the owner may refuse them. Scrolling shifts a top row index and a
// horizontal pixel offset, which the header, painting and hit testing share. Label editing runs in
// a temporary child whose procedure posts its end back to the list.
constexpr int kHeaderId = 0;
constexpr int kEditId = 1;
// lParam carries the edit's handle, so the list can tell a late message of an edit that is already
// gone.
constexpr UINT kEndEdit = WM_USER + 0x7F0;  // from the label edit: wParam 1 keeps the text, 0 cancels
// Window property under which the edit keeps its original procedure for LabelEditProc to call.
constexpr LPCSTR kEditOwnerProp = "LumiraListViewEditProc";

struct Row {
  // May be shorter than the number of columns; TextOf answers an empty text for the missing ones.
  std::vector<std::string> texts;  // by sub-item
  // LVIS_ bits. LVIS_FOCUSED here and focus_ in the control describe the same thing, and
  // ChangeState updates both.
  UINT state = 0;
  // Index into the small image list; a negative value draws no icon.
  int image = -1;
  // The owner's value, passed back in notifications and given to the sort callback in place of the
  // row index.
  LPARAM lParam = 0;
  int indent = 0;
};

// The label edit keeps its own procedure; Enter, Escape and the loss of
// the focus end the edit in the list view.
LRESULT CALLBACK LabelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // Fetched before the switch because WM_NCDESTROY removes the property and still needs the
  // procedure afterwards.
  auto old = reinterpret_cast<WNDPROC>(GetProp(edit, kEditOwnerProp));
  HWND list = GetParent(edit);
  switch (message) {
    case WM_GETDLGCODE:
      // Asks for all keys, since a dialog would otherwise take Enter and Escape for its own
      // buttons.
      return DLGC_WANTALLKEYS | CallWindowProc(old, edit, message, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // Posted, not sent: ending the edit destroys this window, which must not happen while its
        // own procedure is still running.
        PostMessage(list, kEndEdit, wParam == VK_RETURN ? 1 : 0, reinterpret_cast<LPARAM>(edit));
        return 0;
      }
      break;
    case WM_CHAR:
      // The characters that follow the Enter and Escape key presses are swallowed, so the edit
      // does not act on them.
      if (wParam == '\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS:
      // The edit finishes its own focus handling first. Losing the focus then counts as accepting
      // the text, the same as Enter.
      CallWindowProc(old, edit, message, wParam, lParam);
      PostMessage(list, kEndEdit, 1, reinterpret_cast<LPARAM>(edit));
      return 0;
    case WM_NCDESTROY:
      RemoveProp(edit, kEditOwnerProp);
      // Puts the original procedure back before the last message goes to it, so that this one is
      // no longer attached while the window is torn down.
      SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      return CallWindowProc(old, edit, message, wParam, lParam);
    default:
      break;
  }
  return CallWindowProc(old, edit, message, wParam, lParam);
}

class ListViewControl {
 public:
  // Create sets window_ and header_, on which the other cases depend. Most LVM_ cases only unpack
  // their parameters, check the index and pass on to a method below.
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        return Create(window);
      case WM_SIZE:
        LayoutHeader();
        UpdateBars();
        return 0;
      case WM_SETFONT:
        DefWindowProc(window, message, wParam, lParam);
        if (header_) SendMessage(header_, WM_SETFONT, wParam, lParam);
        // The row height only grows here: a smaller font keeps the present rows, so a height given
        // by the owner or needed earlier is not reduced.
        rowHeight_ = std::max(rowHeight_, LineHeight(window) + 2);
        LayoutHeader();
        return 0;
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_ERASEBKGND:
        // Paint fills the client area itself, so erasing separately would flicker.
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        focused_ = message == WM_SETFOCUS;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_NOTIFY:
        return FromHeader(reinterpret_cast<const NMHEADER*>(lParam));
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
        Click(message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, static_cast<UINT>(wParam));
        return 0;
      case WM_KEYDOWN:
        Key(static_cast<int>(wParam));
        return 0;
      case WM_VSCROLL:
        VScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        return 0;
      case WM_HSCROLL:
        HScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        return 0;
      case WM_MOUSEWHEEL:
        // One notch of 120 scrolls 3 rows; multiplying first lets a delta of 40 still scroll 1.
        SetTop(top_ - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
      case kEndEdit:
        // One edit can post this twice, for example for Enter and then for the focus lost as it
        // closes. By the second time edit_ is null or another window, so the message is dropped.
        if (reinterpret_cast<HWND>(lParam) == edit_) EndEdit(wParam != 0);
        return 0;
      case LVM_GETITEMCOUNT:
        return Count();
      case LVM_INSERTITEM:
        return Insert(reinterpret_cast<const LVITEM*>(lParam));
      case LVM_SETITEM:
        return SetItem(reinterpret_cast<const LVITEM*>(lParam)) ? TRUE : FALSE;
      case LVM_GETITEM:
        return GetItem(reinterpret_cast<LVITEM*>(lParam)) ? TRUE : FALSE;
      case LVM_DELETEITEM:
        return Delete(static_cast<int>(wParam)) ? TRUE : FALSE;
      case LVM_DELETEALLITEMS:
        DeleteAll();
        return TRUE;
      case LVM_SETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (!item) return FALSE;
        // Works on a copy, so the caller's structure keeps its mask and index. Only iSubItem and
        // pszText of the original matter.
        LVITEM change = *item;
        change.mask = LVIF_TEXT;
        change.iItem = static_cast<int>(wParam);
        return SetItem(&change) ? TRUE : FALSE;
      }
      case LVM_GETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (!item || !Valid(static_cast<int>(wParam)) || !item->pszText || item->cchTextMax <= 0) return 0;
        const std::string& text = TextOf(static_cast<int>(wParam), item->iSubItem);
        utf8::CopyTerminated(item->pszText, static_cast<size_t>(item->cchTextMax), text.data(), text.size());
        // Measures the copied text, so the answer is the shortened length when the buffer was too
        // small.
        return static_cast<LRESULT>(std::strlen(item->pszText));
      }
      case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item) return FALSE;
        const int index = static_cast<int>(wParam);
        // An index of -1 applies the change to each row in turn. The answer is TRUE even if the
        // owner refuses some of them.
        if (index == -1) {
          for (int i = 0; i < Count(); ++i) ChangeState(i, item->state, item->stateMask);
          return TRUE;
        }
        return Valid(index) && ChangeState(index, item->state, item->stateMask) ? TRUE : FALSE;
      }
      case LVM_GETITEMSTATE:
        return Valid(static_cast<int>(wParam)) ? rows_[wParam].state & static_cast<UINT>(lParam) : 0;
      case LVM_GETNEXTITEM:
        return NextItem(static_cast<int>(wParam), LOWORD(lParam));
      case LVM_GETSELECTEDCOUNT:
        return std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
      case LVM_GETSELECTIONMARK:
        return mark_;
      case LVM_SETSELECTIONMARK: {
        const int old = mark_;
        mark_ = static_cast<int>(lParam);
        return old;
      }
      case LVM_INSERTCOLUMN:
        return InsertColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
      case LVM_DELETECOLUMN:
        return DeleteColumn(static_cast<int>(wParam)) ? TRUE : FALSE;
      case LVM_SETCOLUMN:
        return SetColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam)) ? TRUE : FALSE;
      case LVM_GETCOLUMN:
        return GetColumn(static_cast<int>(wParam), reinterpret_cast<LVCOLUMN*>(lParam)) ? TRUE : FALSE;
      case LVM_GETCOLUMNWIDTH:
        return ColumnWidth(static_cast<int>(wParam));
      case LVM_SETCOLUMNWIDTH: {
        // Goes through SetColumn with only the width marked, so the text, format and order stay as
        // they are.
        LVCOLUMN column{};
        column.mask = LVCF_WIDTH;
        column.cx = static_cast<SHORT>(LOWORD(lParam));
        return SetColumn(static_cast<int>(wParam), &column) ? TRUE : FALSE;
      }
      case LVM_GETCOLUMNORDERARRAY:
        return SendMessage(header_, HDM_GETORDERARRAY, wParam, lParam);
      case LVM_SETCOLUMNORDERARRAY: {
        const LRESULT done = SendMessage(header_, HDM_SETORDERARRAY, wParam, lParam);
        InvalidateRect(window, nullptr, FALSE);
        return done;
      }
      case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(header_);
      case LVM_GETTOPINDEX:
        return top_;
      case LVM_GETCOUNTPERPAGE:
        return PerPage();
      case LVM_ENSUREVISIBLE:
        EnsureVisible(static_cast<int>(wParam));
        return TRUE;
      case LVM_SCROLL:
        // Both distances are in pixels. The vertical one is turned into whole rows: with rows of
        // 16, a value of 40 scrolls 2 rows and 10 scrolls none.
        if (wParam) HScroll(SB_THUMBPOSITION, xOffset_ + static_cast<int>(wParam));
        SetTop(top_ + static_cast<int>(lParam) / std::max(1, rowHeight_));
        return TRUE;
      case LVM_REDRAWITEMS:
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
      case LVM_GETITEMRECT: {
        // On entry the left field holds the wanted part, an LVIR_ code, which is read before the
        // rectangle is overwritten.
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !Valid(static_cast<int>(wParam))) return FALSE;
        *r = ItemRect(static_cast<int>(wParam), r->left);
        return TRUE;
      }
      case LVM_GETSUBITEMRECT: {
        // On entry top holds the sub-item and left the LVIR_ part, so both are checked or read
        // before the answer replaces them.
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !Valid(static_cast<int>(wParam)) || r->top < 0 || r->top >= ColumnCount()) return FALSE;
        *r = SubItemRect(static_cast<int>(wParam), r->top, r->left);
        return TRUE;
      }
      case LVM_HITTEST:
      case LVM_SUBITEMHITTEST: {
        auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!hit) return -1;
        HitTest(*hit);
        return hit->iItem;
      }
      case LVM_EDITLABEL:
        return reinterpret_cast<LRESULT>(BeginEdit(static_cast<int>(wParam)));
      case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(edit_);
      case LVM_SORTITEMS:
        Sort(lParam ? reinterpret_cast<PFNLVCOMPARE>(lParam) : nullptr, static_cast<LPARAM>(wParam));
        return TRUE;
      case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = exStyle_;
        // A mask of zero means all bits. Otherwise only masked bits change: with styles 0x21, mask
        // 0x20 and value 0, the result is 0x01.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        exStyle_ = (exStyle_ & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if (header_) {
          // The header decides itself whether its items can be dragged, so its style has to follow
          // the list's extended style.
          const DWORD style = StyleOf(header_);
          SetWindowLongPtr(header_, GWL_STYLE,
                           static_cast<LONG_PTR>((exStyle_ & LVS_EX_HEADERDRAGDROP) ? style | HDS_DRAGDROP
                                                                                    : style & ~HDS_DRAGDROP));
        }
        InvalidateRect(window, nullptr, FALSE);
        return old;
      }
      case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return exStyle_;
      case LVM_SETIMAGELIST: {
        if (wParam > 2) return 0;
        // The handle is only stored, and the previous one goes back to the caller. The control
        // does not destroy either of them.
        HIMAGELIST old = images_[wParam];
        images_[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(window, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(old);
      }
      case LVM_GETIMAGELIST:
        return wParam <= 2 ? reinterpret_cast<LRESULT>(images_[wParam]) : 0;
      case LVM_SETBKCOLOR:
        background_ = static_cast<COLORREF>(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
      case LVM_GETBKCOLOR:
        return background_;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  DWORD Style() const { return StyleOf(window_); }
  int Count() const { return static_cast<int>(rows_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  // Asked from the header each time, so the two cannot disagree. It costs a message per call.
  int ColumnCount() const { return static_cast<int>(SendMessage(header_, HDM_GETITEMCOUNT, 0, 0)); }

  // Fills in the common header fields and returns the parent's answer, which several callers treat
  // as a refusal or an acceptance. The header has to be the first member of the structure sent.
  LRESULT Notify(UINT code, NMHDR* header) {
    header->hwndFrom = window_;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window_));
    header->code = code;
    return SendMessage(GetParent(window_), WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
  }

  LRESULT NotifyItem(UINT code, int item, UINT newState = 0, UINT oldState = 0, UINT changed = 0) {
    NMLISTVIEW notice{};
    notice.iItem = item;
    notice.uNewState = newState;
    notice.uOldState = oldState;
    notice.uChanged = changed;
    // An index of -1, as used for the whole list, leaves lParam at zero. For a row about to be
    // deleted the call must come before the removal, or the owner gets the wrong value.
    if (Valid(item)) notice.lParam = rows_[static_cast<size_t>(item)].lParam;
    return Notify(code, &notice.hdr);
  }

  LRESULT Create(HWND window) {
    window_ = window;
    rowHeight_ = LineHeight(window) + 2;
    // The owner is asked once, with the line height plus 2 as the starting value. An answer of
    // zero keeps that value.
    if (Style() & LVS_OWNERDRAWFIXED) {
      MEASUREITEMSTRUCT measure{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(window)), 0, 0,
                                static_cast<UINT>(rowHeight_), 0};
      SendMessage(GetParent(window), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
      if (measure.itemHeight > 0) rowHeight_ = static_cast<int>(measure.itemHeight);
    }
    DWORD headerStyle = WS_CHILD | HDS_HORZ | ((Style() & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
    if (!(Style() & LVS_NOCOLUMNHEADER)) headerStyle |= WS_VISIBLE;
    header_ = CreateWindowEx(0, WC_HEADER, "", headerStyle, 0, 0, 0, 0, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHeaderId)), nullptr, nullptr);
    // Answering -1 to WM_CREATE makes the window creation fail, so a list is not left running
    // without its header.
    if (!header_) return -1;
    LayoutHeader();
    return 0;
  }

  // Called when the size, the font, the columns or the horizontal offset change. HDM_LAYOUT fills
  // `pos` with the place the header wants at the top of the client area.
  void LayoutHeader() {
    if (!header_) return;
    RECT client;
    GetClientRect(window_, &client);
    WINDOWPOS pos{};
    HDLAYOUT layout{&client, &pos};
    SendMessage(header_, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    // Without a visible header the rows start at the top, so its height must not count in row
    // positions.
    headerHeight_ = (Style() & LVS_NOCOLUMNHEADER) ? 0 : pos.cy;
    // The header spans the visible width plus what is scrolled away on the
    // left, so its client width tells an owner whether columns lie beyond
    // the right edge.
    SetWindowPos(header_, nullptr, -xOffset_, 0, pos.cx + xOffset_, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  int TotalWidth() const {
    int total = 0;
    for (int i = 0; i < ColumnCount(); ++i) total += ColumnWidth(i);
    return total;
  }

  // Answers 0 when the header does not know the column, so a wrong index adds nothing to a sum.
  int ColumnWidth(int column) const {
    HDITEM item{};
    item.mask = HDI_WIDTH;
    if (!SendMessage(header_, HDM_GETITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item))) return 0;
    return item.cxy;
  }

  LRESULT InsertColumn(int index, const LVCOLUMN* column) {
    if (!column) return -1;
    HDITEM item{};
    item.mask = HDI_FORMAT;
    // Only the alignment bits are taken from the list's format, and HDF_STRING is added because
    // the header draws the column title as text.
    item.fmt = HDF_STRING | (column->mask & LVCF_FMT ? column->fmt & LVCFMT_JUSTIFYMASK : 0);
    if (column->mask & LVCF_WIDTH) item.mask |= HDI_WIDTH, item.cxy = column->cx;
    if ((column->mask & LVCF_TEXT) && column->pszText) item.mask |= HDI_TEXT, item.pszText = column->pszText;
    if (column->mask & LVCF_ORDER) item.mask |= HDI_ORDER, item.iOrder = column->iOrder;
    // A negative index becomes 0. The header answers with the place it really used, and the row
    // texts below follow that answer, not the request.
    const auto at = static_cast<int>(SendMessage(header_, HDM_INSERTITEM, static_cast<WPARAM>(std::max(0, index)),
                                                 reinterpret_cast<LPARAM>(&item)));
    if (at < 0) return -1;
    // An empty text is put in at the new position so the later texts stay with their own columns:
    // inserting at 1 turns "a", "b" into "a", "", "b". Rows too short to reach the position need
    // nothing.
    for (Row& row : rows_)
      if (static_cast<int>(row.texts.size()) > at) row.texts.insert(row.texts.begin() + at, std::string());
    LayoutHeader();
    UpdateBars();
    InvalidateRect(window_, nullptr, FALSE);
    return at;
  }

  bool DeleteColumn(int index) {
    // The header goes first and its refusal ends the call, so the row texts are removed only
    // together with a column that existed.
    if (!SendMessage(header_, HDM_DELETEITEM, static_cast<WPARAM>(index), 0)) return false;
    for (Row& row : rows_)
      if (static_cast<int>(row.texts.size()) > index) row.texts.erase(row.texts.begin() + index);
    LayoutHeader();
    InvalidateRect(window_, nullptr, FALSE);
    return true;
  }

  bool SetColumn(int index, const LVCOLUMN* column) {
    if (!column) return false;
    // The mask starts empty and gains a bit only for what the caller marked, so the header leaves
    // the rest of the column unchanged.
    HDITEM item{};
    if (column->mask & LVCF_WIDTH) item.mask |= HDI_WIDTH, item.cxy = column->cx;
    if ((column->mask & LVCF_TEXT) && column->pszText) item.mask |= HDI_TEXT, item.pszText = column->pszText;
    if (column->mask & LVCF_FMT) item.mask |= HDI_FORMAT, item.fmt = HDF_STRING | (column->fmt & LVCFMT_JUSTIFYMASK);
    if (column->mask & LVCF_ORDER) item.mask |= HDI_ORDER, item.iOrder = column->iOrder;
    const bool done = SendMessage(header_, HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    LayoutHeader();
    UpdateBars();
    InvalidateRect(window_, nullptr, FALSE);
    return done;
  }

  bool GetColumn(int index, LVCOLUMN* column) const {
    if (!column) return false;
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_FORMAT | HDI_ORDER;
    // The caller's buffer is handed to the header for it to fill, so the text needs no copy here.
    // Without a buffer the text is left out of the request.
    if ((column->mask & LVCF_TEXT) && column->pszText) {
      item.mask |= HDI_TEXT;
      item.pszText = column->pszText;
      item.cchTextMax = column->cchTextMax;
    }
    if (!SendMessage(header_, HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item))) return false;
    if (column->mask & LVCF_WIDTH) column->cx = item.cxy;
    // Keeps the alignment bits only, because the header's own flags mean nothing in a list column.
    if (column->mask & LVCF_FMT) column->fmt = item.fmt & HDF_JUSTIFYMASK;
    if (column->mask & LVCF_ORDER) column->iOrder = item.iOrder;
    if (column->mask & LVCF_SUBITEM) column->iSubItem = index;
    return true;
  }

  // The row index must be valid; only the sub-item is checked. The answer is a reference into the
  // row or to a shared empty text, so it must not be used after the row changes or is removed.
  const std::string& TextOf(int item, int sub) const {
    static const std::string empty;
    const Row& row = rows_[static_cast<size_t>(item)];
    return sub >= 0 && sub < static_cast<int>(row.texts.size()) ? row.texts[static_cast<size_t>(sub)] : empty;
  }

  LRESULT Insert(const LVITEM* item) {
    // A row is created through its first sub-item; other texts are added later with SetItem.
    if (!item || item->iSubItem != 0) return -1;
    Row row;
    row.texts.assign(static_cast<size_t>(std::max(1, ColumnCount())), std::string());
    if ((item->mask & LVIF_TEXT) && item->pszText) row.texts[0] = item->pszText;
    if (item->mask & LVIF_IMAGE) row.image = item->iImage;
    if (item->mask & LVIF_PARAM) row.lParam = item->lParam;
    if (item->mask & LVIF_INDENT) row.indent = item->iIndent;
    if (item->mask & LVIF_STATE) row.state = item->state & item->stateMask;
    // Out-of-range positions are moved to the nearest end, so a very large index appends.
    int index = std::clamp(item->iItem, 0, Count());
    // With a sort style the requested index is ignored. The walk passes rows that compare equal,
    // so a new "b" among "a", "B", "c" gets index 2 ascending, and equal texts keep the order in
    // which they were added.
    if (Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
      const bool down = (Style() & LVS_SORTDESCENDING) != 0;
      index = 0;
      while (index < Count() &&
             (down ? utf8::CompareNoCase(rows_[static_cast<size_t>(index)].texts[0].c_str(), row.texts[0].c_str()) >= 0
                   : utf8::CompareNoCase(rows_[static_cast<size_t>(index)].texts[0].c_str(), row.texts[0].c_str()) <= 0))
        ++index;
    }
    rows_.insert(rows_.begin() + index, std::move(row));
    // Focus and selection mark follow their rows when the new one lands at or before them; -1
    // stays -1.
    if (focus_ >= index) ++focus_;
    if (mark_ >= index) ++mark_;
    UpdateBars();
    InvalidateRect(window_, nullptr, FALSE);
    // Sent after the insertion, so the notice carries the new row's lParam and the owner can
    // already query it.
    NotifyItem(LVN_INSERTITEM, index);
    return index;
  }

  bool SetItem(const LVITEM* item) {
    if (!item || !Valid(item->iItem) || item->iSubItem < 0) return false;
    Row& row = rows_[static_cast<size_t>(item->iItem)];
    if ((item->mask & LVIF_TEXT)) {
      // Rows may have fewer texts than the sub-item asked for, so the vector grows to reach it and
      // the gap is filled with empty texts.
      if (item->iSubItem >= static_cast<int>(row.texts.size())) row.texts.resize(static_cast<size_t>(item->iSubItem) + 1);
      row.texts[static_cast<size_t>(item->iSubItem)] = item->pszText ? item->pszText : "";
    }
    // Image, data, indent and state belong to the row as a whole, so they are accepted only with
    // sub-item 0.
    if (item->iSubItem == 0) {
      if (item->mask & LVIF_IMAGE) row.image = item->iImage;
      if (item->mask & LVIF_PARAM) row.lParam = item->lParam;
      if (item->mask & LVIF_INDENT) row.indent = item->iIndent;
      // The state goes through ChangeState and not straight into the row, so the owner is asked
      // and focus_ stays right.
      if (item->mask & LVIF_STATE) ChangeState(item->iItem, item->state, item->stateMask);
    }
    InvalidateRect(window_, nullptr, FALSE);
    return true;
  }

  bool GetItem(LVITEM* item) const {
    if (!item || !Valid(item->iItem)) return false;
    const Row& row = rows_[static_cast<size_t>(item->iItem)];
    // Text is copied only when the caller gives a buffer with room; the other fields are filled in
    // even without one.
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
      const std::string& text = TextOf(item->iItem, item->iSubItem);
      utf8::CopyTerminated(item->pszText, static_cast<size_t>(item->cchTextMax), text.data(), text.size());
    }
    if (item->mask & LVIF_IMAGE) item->iImage = row.image;
    if (item->mask & LVIF_PARAM) item->lParam = row.lParam;
    if (item->mask & LVIF_INDENT) item->iIndent = row.indent;
    if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
    return true;
  }

  bool Delete(int index) {
    if (!Valid(index)) return false;
    // An edit on this row is cancelled first, while its index still means the same row.
    if (editItem_ == index) EndEdit(false);
    NotifyItem(LVN_DELETEITEM, index);
    rows_.erase(rows_.begin() + index);
    // Deleting the focused row leaves no focus; deleting one above it moves the index up with its
    // row.
    if (focus_ == index) focus_ = -1;
    else if (focus_ > index) --focus_;
    if (mark_ >= Count()) mark_ = -1;
    top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
    UpdateBars();
    InvalidateRect(window_, nullptr, TRUE);
    return true;
  }

  void DeleteAll() {
    if (editItem_ >= 0) EndEdit(false);
    // A non-zero answer spares the owner an LVN_DELETEITEM per item.
    const bool quiet = NotifyItem(LVN_DELETEALLITEMS, -1) != 0;
    if (!quiet)
      for (int i = 0; i < Count(); ++i) NotifyItem(LVN_DELETEITEM, i);
    // The rows are cleared after the notices, since these read each row's lParam.
    rows_.clear();
    focus_ = mark_ = -1;
    top_ = 0;
    UpdateBars();
    InvalidateRect(window_, nullptr, TRUE);
  }

  // Sets the state bits of `mask`, with LVN_ITEMCHANGING (which may refuse)
  // and LVN_ITEMCHANGED.
  bool ChangeState(int index, UINT state, UINT mask) {
    Row& row = rows_[static_cast<size_t>(index)];
    const UINT old = row.state;
    // Bits outside the mask are kept: with a focused row (1), state 2 and mask 2, the result is 3,
    // focused and selected. An unchanged result returns early and tells no one.
    const UINT next = (old & ~mask) | (state & mask);
    if (next == old) return true;
    if (NotifyItem(LVN_ITEMCHANGING, index, next, old, LVIF_STATE)) return false;
    row.state = next;
    if (next & LVIS_FOCUSED) {
      // Takes the focus bit from the previous row so that only one has it. This inner call sets
      // focus_ to -1, which is why the new index is stored after it.
      if (focus_ >= 0 && focus_ != index && Valid(focus_)) ChangeState(focus_, 0, LVIS_FOCUSED);
      focus_ = index;
    } else if (focus_ == index) {
      focus_ = -1;
    }
    InvalidateRect(window_, nullptr, FALSE);
    NotifyItem(LVN_ITEMCHANGED, index, next, old, LVIF_STATE);
    return true;
  }

  // The start row itself is not tested, so -1 begins at row 0 and passing the last answer goes on
  // from there. Without focus or selection flags the next row is taken whatever its state.
  int NextItem(int start, UINT flags) const {
    const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED);
    const int step = (flags & LVNI_ABOVE) ? -1 : 1;
    for (int i = start + step; i >= 0 && i < Count(); i += step) {
      const UINT state = rows_[static_cast<size_t>(i)].state;
      if ((want & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
      if ((want & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
      return i;
    }
    return -1;
  }

  int PerPage() const {
    RECT client;
    GetClientRect(window_, &client);
    // Counts only whole rows: a client height of 200 with a header of 20 and rows of 16 gives 11.
    // The answer can be 0 in a low window, so callers that divide the list into pages raise it to
    // 1.
    return std::max(0, static_cast<int>((client.bottom - headerHeight_) / std::max(1, rowHeight_)));
  }

  // The horizontal extent comes from the header, so it follows widths and dragged column order;
  // the vertical one comes from the row index. A row above the top gets a position above the first
  // visible one.
  RECT SubItemRect(int item, int sub, int part) const {
    const int y = headerHeight_ + (item - top_) * rowHeight_;
    RECT column{0, y, 0, y + rowHeight_};
    SendMessage(header_, HDM_GETITEMRECT, static_cast<WPARAM>(sub), reinterpret_cast<LPARAM>(&column));
    // The header answered in its own coordinates, so the vertical fields are put back to the
    // row's.
    column.top = y;
    column.bottom = y + rowHeight_;
    // The header child is itself shifted left by the scroll offset, so its coordinates need the
    // same shift to become the list's.
    OffsetRect(&column, -xOffset_, 0);
    // The icon and the label share the first column. With a column from 0 to 100 and an icon 16
    // wide, the icon takes 0 to 16 and the label 16 to 100. Without small images the icon part is
    // empty.
    if (sub == 0 && part == LVIR_LABEL && images_[LVSIL_SMALL]) column.left += SmallIconWidth();
    if (sub == 0 && part == LVIR_ICON) column.right = column.left + SmallIconWidth();
    return column;
  }

  int SmallIconWidth() const {
    int cx = 0, cy = 0;
    if (images_[LVSIL_SMALL]) ImageList_GetIconSize(images_[LVSIL_SMALL], &cx, &cy);
    return cx;
  }

  RECT ItemRect(int item, int part) const {
    // Only the icon and label are limited to the first column; any other part code gives the whole
    // row across all columns.
    if (part == LVIR_ICON || part == LVIR_LABEL) return SubItemRect(item, 0, part);
    const int y = headerHeight_ + (item - top_) * rowHeight_;
    return RECT{-xOffset_, y, TotalWidth() - xOffset_, y + rowHeight_};
  }

  void HitTest(LVHITTESTINFO& hit) const {
    RECT client;
    GetClientRect(window_, &client);
    hit.iItem = -1;
    hit.iSubItem = 0;
    hit.flags = 0;
    const POINT p = hit.pt;
    // The header counts as above the list. A point outside the row area on any side returns with
    // its direction flags and no item.
    if (p.y < headerHeight_) hit.flags |= LVHT_ABOVE;
    if (p.y >= client.bottom) hit.flags |= LVHT_BELOW;
    if (p.x < 0) hit.flags |= LVHT_TOLEFT;
    if (p.x >= client.right) hit.flags |= LVHT_TORIGHT;
    if (hit.flags) return;
    // With a header of 20, rows of 16 and top row 5, a y of 60 gives 40 / 16 = 2 and so row 7.
    const int row = top_ + (p.y - headerHeight_) / std::max(1, rowHeight_);
    const int x = p.x + xOffset_;
    // Space below the last row or to the right of the last column belongs to no item, so a click
    // there can clear the selection.
    if (!Valid(row) || x >= TotalWidth()) {
      hit.flags = LVHT_NOWHERE;
      return;
    }
    hit.iItem = row;
    for (int sub = 0; sub < ColumnCount(); ++sub) {
      RECT r = SubItemRect(row, sub, LVIR_BOUNDS);
      if (p.x >= r.left && p.x < r.right) hit.iSubItem = sub;
    }
    // Any place in a row counts as its label unless the point falls on the icon of the first
    // column.
    hit.flags = LVHT_ONITEMLABEL;
    if (hit.iSubItem == 0 && images_[LVSIL_SMALL]) {
      const RECT icon = SubItemRect(row, 0, LVIR_ICON);
      if (p.x < icon.right) hit.flags = LVHT_ONITEMICON;
    }
  }

  // Deselects the others first and then selects and focuses the row, each with its own notices. An
  // index of -1 only clears the selection and leaves the focus alone.
  void SelectOnly(int index) {
    for (int i = 0; i < Count(); ++i)
      if (i != index && (rows_[static_cast<size_t>(i)].state & LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
    if (Valid(index)) ChangeState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }

  void SelectRange(int from, int to) {
    const int lo = std::min(from, to), hi = std::max(from, to);
    for (int i = 0; i < Count(); ++i) ChangeState(i, (i >= lo && i <= hi) ? LVIS_SELECTED : 0, LVIS_SELECTED);
    // The moving end gets the focus, while mark_ stays as the fixed end for the next range.
    ChangeState(to, LVIS_FOCUSED, LVIS_FOCUSED);
  }

  // Moves the focus to `index` as the user did.
  void UserMove(int index, bool shift, bool control) {
    if (!Valid(index)) return;
    const bool multi = !(Style() & LVS_SINGLESEL);
    // From mark 3, Shift moves to 6 and then 4 leave 3 and 4 selected, since the mark does not
    // move in this branch.
    if (multi && shift && Valid(mark_)) {
      SelectRange(mark_, index);
    } else if (multi && control) {
      // Ctrl moves the focus without touching the selection or the mark; Ctrl+Space then toggles
      // the row.
      ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
    } else {
      SelectOnly(index);
      mark_ = index;
    }
    EnsureVisible(index);
  }

  void Click(UINT message, POINT p, UINT keys) {
    // An open edit is accepted before anything else, which also gives the focus back to the list
    // if the edit had it.
    if (edit_) EndEdit(true);
    // This state, `before` and wasSelected describe the moment before the click. They are needed
    // at the end, when the click has already changed focus and selection.
    const bool wasFocused = GetFocus() == window_;
    SetFocus(window_);
    LVHITTESTINFO hit{p, 0, -1, 0};
    HitTest(hit);
    const int before = focus_;
    const bool wasSelected = Valid(hit.iItem) && (rows_[static_cast<size_t>(hit.iItem)].state & LVIS_SELECTED);
    if (message == WM_RBUTTONDOWN) {
      // A right click on a selected row leaves the selection as it is, so a menu can act on
      // several rows. On an unselected row it selects that row alone.
      if (Valid(hit.iItem) && !wasSelected) UserMove(hit.iItem, false, false);
    } else if (Valid(hit.iItem)) {
      const bool control = (keys & MK_CONTROL) != 0, shift = (keys & MK_SHIFT) != 0;
      if (control && !(Style() & LVS_SINGLESEL)) {
        const UINT state = rows_[static_cast<size_t>(hit.iItem)].state;
        // Ctrl toggles the selection and in either case takes the focus: a selected row is left
        // with LVIS_FOCUSED only, an unselected one gets both bits.
        ChangeState(hit.iItem, (state & LVIS_SELECTED) ? LVIS_FOCUSED : LVIS_SELECTED | LVIS_FOCUSED,
                    LVIS_SELECTED | LVIS_FOCUSED);
        mark_ = hit.iItem;
      } else {
        UserMove(hit.iItem, shift, control);
      }
    } else if (!(keys & (MK_CONTROL | MK_SHIFT))) {
      SelectOnly(-1);
    }
    NMITEMACTIVATE notice{};
    notice.iItem = hit.iItem;
    notice.iSubItem = hit.iSubItem;
    notice.ptAction = p;
    notice.uKeyFlags = keys;
    if (Valid(hit.iItem)) notice.lParam = rows_[static_cast<size_t>(hit.iItem)].lParam;
    const UINT code = message == WM_RBUTTONDOWN ? NM_RCLICK : message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK;
    // Sent after the selection has changed, so the owner sees the new state. It is sent for empty
    // space too, with an item of -1.
    Notify(code, &notice.hdr);
    // A click on the label of the item that already had the focus edits it.
    if (message == WM_LBUTTONDOWN && (Style() & LVS_EDITLABELS) && wasFocused && Valid(hit.iItem) &&
        hit.iItem == before && wasSelected && hit.iSubItem == 0 && (hit.flags & LVHT_ONITEMLABEL) &&
        !(keys & (MK_CONTROL | MK_SHIFT)))
      BeginEdit(hit.iItem);
  }

  void Key(int key) {
    NMLVKEYDOWN notice{};
    notice.wVKey = static_cast<WORD>(key);
    // The owner hears the key first; its answer does not stop the handling below.
    Notify(LVN_KEYDOWN, &notice.hdr);
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    int to = focus_;
    switch (key) {
      case VK_UP: to = focus_ - 1; break;
      case VK_DOWN: to = focus_ + 1; break;
      // The step is one row less than a page, to keep a row in common, and at least 1 so that the
      // key also works in a very low window.
      case VK_PRIOR: to = focus_ - std::max(1, PerPage() - 1); break;
      case VK_NEXT: to = focus_ + std::max(1, PerPage() - 1); break;
      case VK_HOME: to = 0; break;
      case VK_END: to = Count() - 1; break;
      case VK_F2:
        if ((Style() & LVS_EDITLABELS) && Valid(focus_)) BeginEdit(focus_);
        return;
      case VK_SPACE:
        if (Valid(focus_) && control && !(Style() & LVS_SINGLESEL))
          ChangeState(focus_, rows_[static_cast<size_t>(focus_)].state ^ LVIS_SELECTED, LVIS_SELECTED);
        return;
      default:
        return;
    }
    // An empty list has to leave here, because the clamp below needs an upper limit that is not
    // under 0.
    if (Count() == 0) return;
    if (focus_ < 0) to = 0;
    UserMove(std::clamp(to, 0, Count() - 1), shift, control);
  }

  HWND BeginEdit(int index) {
    if (!Valid(index) || !(GetFocus() == window_ || IsChild(window_, GetFocus()))) SetFocus(window_);
    if (!Valid(index)) return nullptr;
    // Only one edit exists at a time, so an earlier one is accepted before a new one opens.
    if (edit_) EndEdit(true);
    NMLVDISPINFO notice{};
    notice.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    notice.item.iItem = index;
    notice.item.lParam = rows_[static_cast<size_t>(index)].lParam;
    // A copy is sent, so the owner gets a writable buffer and cannot change the stored label
    // through it.
    std::string text = TextOf(index, 0);
    notice.item.pszText = text.data();
    if (Notify(LVN_BEGINLABELEDIT, &notice.hdr)) return nullptr;  // the owner refused
    // Scrolling comes before the edit is created, because SetTop closes an open edit and the
    // rectangle below depends on the top row.
    EnsureVisible(index);
    RECT label = SubItemRect(index, 0, LVIR_LABEL);
    edit_ = CreateWindowEx(0, "Edit", TextOf(index, 0).c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           label.left, label.top, std::max<int>(40, label.right - label.left), label.bottom - label.top,
                           window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
    if (!edit_) return nullptr;
    SendMessage(edit_, WM_SETFONT, SendMessage(window_, WM_GETFONT, 0, 0), 0);
    // The property must be in place before the procedure is replaced, since LabelEditProc reads it
    // for the first message it gets.
    SetProp(edit_, kEditOwnerProp, reinterpret_cast<HANDLE>(GetWindowLongPtr(edit_, GWLP_WNDPROC)));
    SetWindowLongPtr(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditProc));
    editItem_ = index;
    SetFocus(edit_);
    // Selects the whole label, so that typing replaces it.
    SendMessage(edit_, EM_SETSEL, 0, -1);
    return edit_;
  }

  // Ends the label edit: the owner hears the new text (null when
  // cancelled) and a non-zero answer takes it.
  void EndEdit(bool keep) {
    if (!edit_) return;
    HWND edit = edit_;
    const int index = editItem_;
    // The members are cleared before any call that can come back here. Moving the focus makes the
    // edit post kEndEdit again, and with edit_ null that message is ignored.
    edit_ = nullptr;
    editItem_ = -1;
    // The text has to be read while the window still exists, and the focus is moved before it is
    // destroyed.
    std::string text = WindowTextOf(edit);
    if (GetFocus() == edit) SetFocus(window_);
    DestroyWindow(edit);
    if (!Valid(index)) return;
    NMLVDISPINFO notice{};
    notice.item.mask = LVIF_TEXT | LVIF_PARAM;
    notice.item.iItem = index;
    notice.item.lParam = rows_[static_cast<size_t>(index)].lParam;
    notice.item.pszText = keep ? text.data() : nullptr;
    // Counts the terminating null: "abc" gives 4.
    notice.item.cchTextMax = keep ? static_cast<int>(text.size()) + 1 : 0;
    // The row index is checked again because the owner may have deleted rows while it handled the
    // notice.
    if (Notify(LVN_ENDLABELEDIT, &notice.hdr) && keep && Valid(index)) {
      rows_[static_cast<size_t>(index)].texts[0] = text;
      InvalidateRect(window_, nullptr, FALSE);
    }
  }

  LRESULT FromHeader(const NMHEADER* notice) {
    // Notices from windows other than the header are answered with 0 and go no further.
    if (!notice || notice->hdr.hwndFrom != header_) return 0;
    switch (notice->hdr.code) {
      // A click on a column title becomes the list's own LVN_COLUMNCLICK, with the column as
      // sub-item and no row. The header's original notice is not forwarded in this case.
      case HDN_ITEMCLICK: {
        NMLISTVIEW column{};
        column.iItem = -1;
        column.iSubItem = notice->iItem;
        Notify(LVN_COLUMNCLICK, &column.hdr);
        return 0;
      }
      case HDN_BEGINDRAG:
        // TRUE refuses the drag, so columns stay in place unless the extended style allows moving
        // them.
        if (!(exStyle_ & LVS_EX_HEADERDRAGDROP)) return TRUE;
        break;
      case HDN_ITEMCHANGED:
      case HDN_ENDDRAG:
        // Column widths or order may have changed, so the header's place, the horizontal range and
        // the rows are brought up to date before the owner hears of it.
        LayoutHeader();
        UpdateBars();
        InvalidateRect(window_, nullptr, FALSE);
        break;
      default:
        break;
    }
    // The owner hears the header's notices too, and may refuse them.
    auto* forwarded = const_cast<NMHEADER*>(notice);
    return SendMessage(GetParent(window_), WM_NOTIFY, notice->hdr.idFrom, reinterpret_cast<LPARAM>(forwarded));
  }

  // Scrolls only as far as needed: with 5 rows per page, row 12 below the view makes the top 12 -
  // 5 + 1 = 8, so rows 8 to 12 show.
  void EnsureVisible(int index) {
    if (!Valid(index)) return;
    if (index < top_) SetTop(index);
    else if (index >= top_ + std::max(1, PerPage())) SetTop(index - std::max(1, PerPage()) + 1);
  }

  void SetTop(int top) {
    // The last top row still fills the page: 30 rows with 11 per page allow 0 to 19. A list that
    // fits stays at 0.
    top = std::clamp(top, 0, std::max(0, Count() - std::max(1, PerPage())));
    if (top == top_) return;
    top_ = top;
    // The edit stands at a fixed place in the window and would no longer cover its row, so
    // scrolling accepts and closes it.
    if (edit_) EndEdit(true);
    UpdateBars();
    InvalidateRect(window_, nullptr, FALSE);
  }

  void VScroll(int code, int pos) {
    const int page = std::max(1, PerPage());
    switch (code) {
      case SB_LINEUP: SetTop(top_ - 1); break;
      case SB_LINEDOWN: SetTop(top_ + 1); break;
      case SB_PAGEUP: SetTop(top_ - page); break;
      case SB_PAGEDOWN: SetTop(top_ + page); break;
      case SB_TOP: SetTop(0); break;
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
      case SB_LINELEFT: next -= 16; break;
      case SB_LINERIGHT: next += 16; break;
      case SB_PAGELEFT: next -= client.right; break;
      case SB_PAGERIGHT: next += client.right; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: next = pos; break;
      default: return;
    }
    // Stops where the right edge of the last column meets the window: columns 500 wide in a width
    // of 300 allow 0 to 200.
    next = std::clamp(next, 0, std::max(0, TotalWidth() - static_cast<int>(client.right)));
    if (next == xOffset_) return;
    xOffset_ = next;
    // The header is a child window and does not move with the offset by itself, so it is placed
    // again to stay over its columns.
    LayoutHeader();
    UpdateBars();
    InvalidateRect(window_, nullptr, FALSE);
  }

  // The range ends at the last row and the page is what fits, so the thumb's furthest position,
  // count - page, agrees with the limit in SetTop.
  void UpdateBars() {
    const DWORD style = Style();
    if (style & WS_VSCROLL) {
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, Count() - 1),
                      static_cast<UINT>(std::max(1, PerPage())), top_, 0};
      SetScrollInfo(window_, SB_VERT, &info, TRUE);
    }
    if (style & WS_HSCROLL) {
      RECT client;
      GetClientRect(window_, &client);
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, TotalWidth() - 1),
                      static_cast<UINT>(std::max<LONG>(1, client.right)), xOffset_, 0};
      SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    }
  }

  // The colours go in as defaults and come back as the owner left them, for the caller to draw
  // with. The answer holds the CDRF_ flags that say which further stages the owner wants.
  LRESULT CustomDraw(DWORD stage, HDC hdc, const RECT& r, int item, UINT state, COLORREF& text, COLORREF& back) {
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.hdc = hdc;
    draw.nmcd.rc = r;
    // The whole-list stages pass -1, which is sent as 0 because the field is unsigned.
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(std::max(item, 0));
    draw.nmcd.uItemState = state;
    if (Valid(item)) draw.nmcd.lItemlParam = rows_[static_cast<size_t>(item)].lParam;
    draw.clrText = text;
    draw.clrTextBk = back;
    const LRESULT answer = Notify(NM_CUSTOMDRAW, &draw.nmcd.hdr);
    text = draw.clrText;
    back = draw.clrTextBk;
    return answer;
  }

  void Sort(PFNLVCOMPARE compare, LPARAM sortParam) {
    if (!compare) return;
    // The callback sees the rows' lParam values, not their indices. The stable sort keeps rows it
    // calls equal in their present order, so sorting by one column and then another keeps the
    // first order within equal values.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const Row& a, const Row& b) { return compare(a.lParam, b.lParam, sortParam) < 0; });
    // Rows have moved, so the old index is useless; the focus bit travelled with its row and shows
    // where it is now.
    focus_ = -1;
    for (int i = 0; i < Count(); ++i)
      if (rows_[static_cast<size_t>(i)].state & LVIS_FOCUSED) focus_ = i;
    InvalidateRect(window_, nullptr, FALSE);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    // CLR_NONE is not drawn as transparent: the window colour is used. Only the brush made here is
    // deleted, since system colour brushes belong to the system.
    HBRUSH background = background_ == CLR_NONE ? nullptr : CreateSolidBrush(background_);
    FillRect(hdc, &client, background ? background : GetSysColorBrush(COLOR_WINDOW));
    if (background) DeleteObject(background);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(window_));
    SetBkMode(hdc, TRANSPARENT);
    // Keeps rows and the owner's custom drawing out of the header's strip.
    IntersectClipRect(hdc, 0, headerHeight_, client.right, client.bottom);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT), back = CLR_DEFAULT;
    // The answer to this first stage decides the rest: whether rows are drawn at all, whether each
    // one is announced, and whether a closing stage follows.
    const LRESULT wants = CustomDraw(CDDS_PREPAINT, hdc, client, -1, 0, text, back);
    if (!(wants & CDRF_SKIPDEFAULT)) {
      // Without LVS_SHOWSELALWAYS the selection stays in the rows but is not shown while the list
      // lacks the focus.
      const bool showSelection = focused_ || (Style() & LVS_SHOWSELALWAYS);
      for (int i = top_; i < Count(); ++i) {
        const RECT row = ItemRect(i, LVIR_BOUNDS);
        if (row.top >= client.bottom) break;
        const Row& r = rows_[static_cast<size_t>(i)];
        const bool selected = (r.state & LVIS_SELECTED) && showSelection;
        const UINT state = (selected ? CDIS_SELECTED : 0u) | ((r.state & LVIS_FOCUSED) && focused_ ? CDIS_FOCUS : 0u);
        COLORREF itemText = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
        COLORREF itemBack = selected ? GetSysColor(COLOR_HIGHLIGHT) : CLR_DEFAULT;
        LRESULT itemWants = CDRF_DODEFAULT;
        // Lets the owner change the colours of this row or skip it. Without the request the
        // default colours go straight to PaintRow.
        if (wants & CDRF_NOTIFYITEMDRAW) itemWants = CustomDraw(CDDS_ITEMPREPAINT, hdc, row, i, state, itemText, itemBack);
        if (!(itemWants & CDRF_SKIPDEFAULT)) PaintRow(hdc, i, row, state, itemText, itemBack);
        if (itemWants & CDRF_NOTIFYPOSTPAINT) CustomDraw(CDDS_ITEMPOSTPAINT, hdc, row, i, state, itemText, itemBack);
      }
    }
    if (wants & CDRF_NOTIFYPOSTPAINT) CustomDraw(CDDS_POSTPAINT, hdc, client, -1, 0, text, back);
    SelectObject(hdc, oldFont);
    EndPaint(window_, &paint);
  }

  void PaintRow(HDC hdc, int index, const RECT& row, UINT state, COLORREF text, COLORREF back) {
    const Row& r = rows_[static_cast<size_t>(index)];
    // The owner draws the whole row, so icon, texts, grid line and focus frame below are all left
    // to it. The custom draw state is translated into ODS_ bits.
    if (Style() & LVS_OWNERDRAWFIXED) {
      DRAWITEMSTRUCT draw{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(window_)), static_cast<UINT>(index),
                          ODA_DRAWENTIRE,
                          ((state & CDIS_SELECTED) ? ODS_SELECTED : 0u) | ((state & CDIS_FOCUS) ? ODS_FOCUS : 0u),
                          window_, hdc, row, static_cast<ULONG_PTR>(r.lParam)};
      SendMessage(GetParent(window_), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
      return;
    }
    const bool fullRow = (exStyle_ & LVS_EX_FULLROWSELECT) != 0;
    // The same rectangle is used for the highlight and for the focus frame: the whole row with
    // full-row selection, otherwise the label in the first column.
    RECT fill = fullRow ? row : SubItemRect(index, 0, LVIR_LABEL);
    // Both values mean no fill of its own, so the background already painted shows through.
    if (back != CLR_DEFAULT && back != CLR_NONE) {
      HBRUSH brush = CreateSolidBrush(back);
      FillRect(hdc, &fill, brush);
      DeleteObject(brush);
    }
    if (images_[LVSIL_SMALL] && r.image >= 0) {
      const RECT icon = SubItemRect(index, 0, LVIR_ICON);
      int cx = 0, cy = 0;
      ImageList_GetIconSize(images_[LVSIL_SMALL], &cx, &cy);
      // Centres the icon in the row: between 20 and 40, an icon 16 high starts at (60 - 16) / 2 =
      // 22.
      ImageList_Draw(images_[LVSIL_SMALL], r.image, hdc, icon.left, (icon.top + icon.bottom - cy) / 2, ILD_TRANSPARENT);
    }
    for (int sub = 0; sub < ColumnCount(); ++sub) {
      RECT cell = SubItemRect(index, sub, LVIR_LABEL);
      // Leaves a gap of 4 pixels on each side so texts of neighbouring columns do not touch.
      cell.left += 4;
      cell.right -= 4;
      HDITEM format{};
      format.mask = HDI_FORMAT;
      SendMessage(header_, HDM_GETITEM, static_cast<WPARAM>(sub), reinterpret_cast<LPARAM>(&format));
      const int justify = format.fmt & HDF_JUSTIFYMASK;
      const UINT align = justify == HDF_RIGHT ? DT_RIGHT : justify == HDF_CENTER ? DT_CENTER : DT_LEFT;
      // Outside full-row selection the highlight covers only the first column, so the other
      // columns keep the normal text colour to stay readable.
      SetTextColor(hdc, (sub == 0 || fullRow) ? text : GetSysColor(COLOR_WINDOWTEXT));
      const std::string& s = TextOf(index, sub);
      DrawText(hdc, s.c_str(), static_cast<int>(s.size()), &cell,
               align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (exStyle_ & LVS_EX_GRIDLINES) {
      // The grid line takes the last pixel line of the row, so it needs no extra height.
      RECT line{row.left, row.bottom - 1, row.right, row.bottom};
      FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (state & CDIS_FOCUS) DrawFocusRect(hdc, &fill);
  }

  HWND window_ = nullptr;
  HWND header_ = nullptr;
  // The open label edit, or null. Together with editItem_ it is set in BeginEdit and cleared in
  // EndEdit.
  HWND edit_ = nullptr;
  int editItem_ = -1;
  std::vector<Row> rows_;
  // Indexed by the LVSIL_ kind; drawing and hit testing use only the small one.
  HIMAGELIST images_[3] = {nullptr, nullptr, nullptr};
  DWORD exStyle_ = 0;
  COLORREF background_ = CLR_NONE;
  int rowHeight_ = 16;
  int headerHeight_ = 0;
  // Index of the first row shown, whereas xOffset_ is in pixels.
  int top_ = 0;
  int xOffset_ = 0;
  // The focused row or -1. It is kept as an index so that keys and clicks need not search the rows
  // for the bit.
  int focus_ = -1;
  // The fixed end of Shift ranges, or -1. Plain moves and Ctrl clicks set it, and the owner can
  // through LVM_SETSELECTIONMARK.
  int mark_ = -1;
  bool focused_ = false;
};

}  // namespace

bool RegisterListViewClass() {
  // CS_DBLCLKS is needed for the window to receive WM_LBUTTONDBLCLK, from which Click makes
  // NM_DBLCLK.
  return RegisterControlClass(WC_LISTVIEW, &ControlProc<ListViewControl>, IDC_ARROW, CS_DBLCLKS);
}

}  // namespace lumira::user
