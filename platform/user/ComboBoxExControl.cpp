// The combo box with images ("ComboBoxEx32"): a drop-down list combo box
// child, owner-drawn by this control, whose items carry an image of an
// image list, an indent and data. CB_ messages go to the child; its
// notifications come out under this control's id.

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

// Pixels for each level of indent: an item with indent 3 starts 30 pixels further right in the
// list.
constexpr int kIndentWidth = 10;

// What the child combo box cannot hold for an item. An image of -1 means none, and a selectedImage
// of -1 means that the ordinary image serves for the selected state too.
struct ItemEx {
  std::string text;
  int image = -1;
  int selectedImage = -1;
  int indent = 0;
  LPARAM lParam = 0;
};

// Keeps two lists in step by index: the texts in the child combo box, and text, images, indent and
// data in items_. Inserting and deleting must change both, while Draw and the item data messages
// read items_ alone. The child sends its owner drawing and notices here as to any parent, and the
// notices are passed on with this window as their sender.
class ComboBoxExControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE: {
        window_ = window;
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The low two style bits name the kind of combo box; if none is given, a drop-down list is
        // made.
        const DWORD kind = (static_cast<DWORD>(create->style) & 3) ? static_cast<DWORD>(create->style) & 3
                                                                   : CBS_DROPDOWNLIST;
        combo_ = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | kind | CBS_OWNERDRAWFIXED |
                                                       CBS_HASSTRINGS,
                                0, 0, create->cx, create->cy, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(GetDlgCtrlID(window))),
                                nullptr, nullptr);
        return combo_ ? 0 : -1;
      }
      case WM_SIZE: {
        RECT r;
        GetWindowRect(combo_, &r);
        // The child follows the width only. Its height is its own affair, set from its field
        // height, so the present one is read back and kept.
        MoveWindow(combo_, 0, 0, LOWORD(lParam), r.bottom - r.top, TRUE);
        return 0;
      }
      case WM_SETFOCUS:
        SetFocus(combo_);
        return 0;
      case WM_SETFONT:
        SendMessage(combo_, message, wParam, lParam);
        return DefWindowProc(window, message, wParam, lParam);
      case WM_ERASEBKGND:
        return 1;
      case WM_COMMAND:
        // The child's notices, as this control's.
        if (reinterpret_cast<HWND>(lParam) == combo_)
          SendMessage(GetParent(window), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), HIWORD(wParam)),
                      reinterpret_cast<LPARAM>(window));
        return 0;
      case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        int cx = 0, cy = 0;
        // The child already asks this while it is being created, when combo_ and images_ are still
        // null; the text alone then sets the height. Later, a text line of 13 with images 16 high
        // gives max(15, 18) = 18.
        if (images_) ImageList_GetIconSize(images_, &cx, &cy);
        measure->itemHeight = static_cast<UINT>(std::max(LineHeight(window) + 2, cy + 2));
        return TRUE;
      }
      case WM_DRAWITEM:
        Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case CBEM_INSERTITEM:
        return Insert(reinterpret_cast<const COMBOBOXEXITEM*>(lParam));
      case CBEM_SETITEM:
        return Set(reinterpret_cast<const COMBOBOXEXITEM*>(lParam)) ? TRUE : FALSE;
      case CBEM_GETITEM:
        return Get(reinterpret_cast<COMBOBOXEXITEM*>(lParam)) ? TRUE : FALSE;
      case CBEM_SETIMAGELIST: {
        // The earlier image list goes back to the caller. This control destroys neither that one
        // nor the new one.
        HIMAGELIST old = images_;
        images_ = reinterpret_cast<HIMAGELIST>(lParam);
        int cx = 0, cy = 0;
        if (images_ && ImageList_GetIconSize(images_, &cx, &cy)) {
          const int height = std::max(LineHeight(window) + 2, cy + 2);
          // Two calls are needed, since the list's items and the selection field (item -1) have
          // separate heights.
          SendMessage(combo_, CB_SETITEMHEIGHT, 0, height);
          SendMessage(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
        }
        InvalidateRect(combo_, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
      }
      case CBEM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(images_);
      case CBEM_GETCOMBOCONTROL:
        return reinterpret_cast<LRESULT>(combo_);
      case CBEM_GETEDITCONTROL:
        // Null for a drop-down list, which has no edit field.
        return reinterpret_cast<LRESULT>(GetDlgItem(combo_, kComboEditId));
      case CB_DELETESTRING: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(items_.size())) return CB_ERR;
        // The record is removed along with the child's string; otherwise every later item would be
        // drawn with its neighbour's image and text.
        items_.erase(items_.begin() + index);
        return SendMessage(combo_, message, wParam, lParam);
      }
      case CB_RESETCONTENT:
        items_.clear();
        return SendMessage(combo_, message, wParam, lParam);
      case CB_GETITEMDATA:
        // Item data is kept in items_ and not in the child, so these two messages must be caught
        // before the range of CB_ messages below is forwarded.
        if (static_cast<int>(wParam) < 0 || wParam >= items_.size()) return CB_ERR;
        return items_[wParam].lParam;
      case CB_SETITEMDATA:
        if (static_cast<int>(wParam) < 0 || wParam >= items_.size()) return CB_ERR;
        items_[wParam].lParam = lParam;
        return CB_OKAY;
      default:
        if (message >= CB_GETEDITSEL && message <= CB_FINDSTRINGEXACT) return SendMessage(combo_, message, wParam, lParam);
        if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH) return SendMessage(combo_, message, wParam, lParam);
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  static void Apply(ItemEx& item, const COMBOBOXEXITEM& in) {
    // The mask says which members count, and the rest of the item stays as it was.
    // LPSTR_TEXTCALLBACK is a marker and not an address of text, so it must not be read as a
    // string.
    if ((in.mask & CBEIF_TEXT) && in.pszText && in.pszText != LPSTR_TEXTCALLBACK) item.text = in.pszText;
    if (in.mask & CBEIF_IMAGE) item.image = in.iImage;
    if (in.mask & CBEIF_SELECTEDIMAGE) item.selectedImage = in.iSelectedImage;
    if (in.mask & CBEIF_INDENT) item.indent = in.iIndent;
    if (in.mask & CBEIF_LPARAM) item.lParam = in.lParam;
  }

  LRESULT Insert(const COMBOBOXEXITEM* in) {
    if (!in) return -1;
    const int count = static_cast<int>(items_.size());
    // A negative or too large position appends: with 3 items, -1 and 7 both become 3.
    const int at = in->iItem < 0 || in->iItem > count ? count : static_cast<int>(in->iItem);
    ItemEx item;
    Apply(item, *in);
    // The child goes first, so that a refusal leaves items_ untouched. If it draws before the
    // record is in, Draw's range test covers an item that has none yet.
    const LRESULT index =
        SendMessage(combo_, CB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item.text.c_str()));
    if (index < 0) return -1;
    items_.insert(items_.begin() + index, item);
    return index;
  }

  bool Set(const COMBOBOXEXITEM* in) {
    if (!in) return false;
    // Item -1 means the one currently selected; with no selection the index stays -1 and the call
    // fails.
    const int index = in->iItem == -1 ? static_cast<int>(SendMessage(combo_, CB_GETCURSEL, 0, 0)) : static_cast<int>(in->iItem);
    if (index < 0 || index >= static_cast<int>(items_.size())) return false;
    ItemEx& item = items_[static_cast<size_t>(index)];
    const std::string before = item.text;
    Apply(item, *in);
    if (item.text != before) {
      const LRESULT selected = SendMessage(combo_, CB_GETCURSEL, 0, 0);
      // A combo box has no message to change an item's text, so the string is deleted and inserted
      // anew. The messages go straight to the child: sent to this window, CB_DELETESTRING would
      // also erase the record just updated.
      SendMessage(combo_, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
      SendMessage(combo_, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.text.c_str()));
      // Deleting the selected string cleared the child's selection, so it is set again.
      if (selected == index) SendMessage(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    InvalidateRect(combo_, nullptr, TRUE);
    return true;
  }

  bool Get(COMBOBOXEXITEM* out) const {
    if (!out) return false;
    const int index = out->iItem == -1 ? static_cast<int>(SendMessage(combo_, CB_GETCURSEL, 0, 0)) : static_cast<int>(out->iItem);
    if (index < 0 || index >= static_cast<int>(items_.size())) return false;
    const ItemEx& item = items_[static_cast<size_t>(index)];
    // The text is copied into the caller's buffer, within cchTextMax; without a buffer it is
    // passed over and the other members are still filled in.
    if ((out->mask & CBEIF_TEXT) && out->pszText && out->cchTextMax > 0)
      utf8::CopyTerminated(out->pszText, static_cast<size_t>(out->cchTextMax), item.text.data(), item.text.size());
    if (out->mask & CBEIF_IMAGE) out->iImage = item.image;
    if (out->mask & CBEIF_SELECTEDIMAGE) out->iSelectedImage = item.selectedImage;
    if (out->mask & CBEIF_INDENT) out->iIndent = item.indent;
    if (out->mask & CBEIF_LPARAM) out->lParam = item.lParam;
    return true;
  }

  void Draw(const DRAWITEMSTRUCT& draw) const {
    RECT r = draw.rcItem;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    // The background is painted before the range test, so an empty selection field, whose item
    // number is the largest UINT, is still cleared.
    FillRect(draw.hDC, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (draw.itemID >= items_.size()) return;
    const ItemEx& item = items_[draw.itemID];
    // The selection field shows no indent.
    if (!(draw.itemState & ODS_COMBOBOXEDIT)) r.left += item.indent * kIndentWidth;
    const int image = selected && item.selectedImage >= 0 ? item.selectedImage : item.image;
    if (images_ && image >= 0) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(images_, &cx, &cy);
      // Centred by height: a row from 0 to 18 with an image 16 high puts it at 1.
      ImageList_Draw(images_, image, draw.hDC, r.left + 2, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
      // Two pixels on either side of the image, and two more before the text: without indent, an
      // image 16 wide puts the text 22 pixels from the left.
      r.left += cx + 4;
    }
    SetBkMode(draw.hDC, TRANSPARENT);
    SetTextColor(draw.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(draw.hDC, ControlFont(window_));
    r.left += 2;
    DrawText(draw.hDC, item.text.c_str(), static_cast<int>(item.text.size()), &r,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(draw.hDC, old);
  }

  HWND window_ = nullptr;
  HWND combo_ = nullptr;
  HIMAGELIST images_ = nullptr;
  // items_[i] describes the child's item i.
  std::vector<ItemEx> items_;
};

}  // namespace

bool RegisterComboBoxExClass() {
  return RegisterControlClass(WC_COMBOBOXEX, &ControlProc<ComboBoxExControl>, IDC_ARROW);
}

}  // namespace lumira::user
