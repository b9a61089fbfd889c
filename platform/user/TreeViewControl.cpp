// The tree view control ("SysTreeView32"): items under items, expanded and
// collapsed, one caret item selected, state images (TVS_CHECKBOXES draws
// them as check boxes and toggles them), and the TVN_/NM_ notifications
// the owner hears through WM_NOTIFY.

#include <algorithm>
#include <cstring>
#include <map>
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

// Keeps items in a map from handle to node, with the order of siblings in vectors of handles, and
// shows the open part of the tree as rows of equal height. Rows flattens that part from top to
// bottom; scrolling, hit tests, keys and painting all work with indexes into its result, and top_
// is the index of the first row on screen. Input through Click and Key and the TVM_ messages meet
// in Select and Expand, which ask the owner before a change and tell it afterwards. The owner's
// handler runs inside Notify and may itself change the tree, so handles are looked up again where
// that matters.
constexpr int kIndent = 19;
constexpr int kBox = 13;

// Nodes refer to each other by handle, not by pointer. Bits 12 to 15 of state hold the state image
// index, and the lower bits are TVIS_ flags.
struct Node {
  HTREEITEM parent = nullptr;  // null for a top-level item
  std::vector<HTREEITEM> children;
  std::string text;
  LPARAM lParam = 0;
  UINT state = 0;
  int image = -1;
  int selectedImage = -1;
  int childrenHint = 0;  // I_CHILDRENCALLBACK is not supported; 1 shows a button before children exist
};

class TreeViewControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        window_ = window;
        rowHeight_ = LineHeight(window) + 3;
        return 0;
      case WM_SETFONT:
        DefWindowProc(window, message, wParam, lParam);
        // The height only grows here: a smaller font keeps the taller rows.
        rowHeight_ = std::max(rowHeight_, LineHeight(window) + 3);
        return 0;
      case WM_SIZE:
        // The number of rows that fit has changed, and with it the page of the scroll bar and the
        // largest top_.
        UpdateBar();
        return 0;
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        focused_ = message == WM_SETFOCUS;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
        Click(message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_KEYDOWN:
        Key(static_cast<int>(wParam));
        return 0;
      case WM_VSCROLL: {
        const int page = std::max(1, VisibleCount());
        switch (LOWORD(wParam)) {
          case SB_LINEUP: SetTop(top_ - 1); break;
          case SB_LINEDOWN: SetTop(top_ + 1); break;
          case SB_PAGEUP: SetTop(top_ - page); break;
          case SB_PAGEDOWN: SetTop(top_ + page); break;
          case SB_THUMBTRACK:
          case SB_THUMBPOSITION: SetTop(static_cast<SHORT>(HIWORD(wParam))); break;
          default: break;
        }
        return 0;
      }
      case WM_MOUSEWHEEL:
        // Three rows for each full notch of 120. Multiplying before dividing lets smaller steps
        // count: a delta of 60 gives 180 / 120, one row.
        SetTop(top_ - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
      case TVM_INSERTITEM:
        return reinterpret_cast<LRESULT>(Insert(reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
      case TVM_DELETEITEM:
        return Delete(reinterpret_cast<HTREEITEM>(lParam)) ? TRUE : FALSE;
      case TVM_GETCOUNT:
        return static_cast<LRESULT>(nodes_.size());
      case TVM_SETITEM:
        return SetItem(reinterpret_cast<const TVITEM*>(lParam)) ? TRUE : FALSE;
      case TVM_GETITEM:
        return GetItem(reinterpret_cast<TVITEM*>(lParam)) ? TRUE : FALSE;
      case TVM_GETITEMSTATE: {
        const Node* node = Find(reinterpret_cast<HTREEITEM>(wParam));
        return node ? node->state & static_cast<UINT>(lParam) : 0;
      }
      case TVM_EXPAND:
        return Expand(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam), false) ? TRUE : FALSE;
      case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(Next(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam)));
      case TVM_SELECTITEM:
        if (wParam == TVGN_FIRSTVISIBLE) {
          // Opens the item's parents first, as it must be among the rows before it can be scrolled
          // to the top. SetTop still limits the result: with 20 rows and 8 visible, an item at
          // index 15 leaves top_ at 12.
          EnsureVisible(reinterpret_cast<HTREEITEM>(lParam));
          const auto rows = Rows();
          const auto at = std::find(rows.begin(), rows.end(), reinterpret_cast<HTREEITEM>(lParam));
          if (at != rows.end()) SetTop(static_cast<int>(at - rows.begin()));
          return TRUE;
        }
        if (wParam != TVGN_CARET) return FALSE;
        return Select(reinterpret_cast<HTREEITEM>(lParam), TVC_UNKNOWN) ? TRUE : FALSE;
      case TVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r) return FALSE;
        // The caller passes the item's handle in the first bytes of the rectangle, so it has to be
        // read before ItemRect writes there.
        HTREEITEM item = *reinterpret_cast<HTREEITEM*>(r);
        return ItemRect(item, wParam != 0, *r) ? TRUE : FALSE;
      }
      case TVM_HITTEST: {
        auto* hit = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!hit) return 0;
        HitTest(*hit);
        return reinterpret_cast<LRESULT>(hit->hItem);
      }
      case TVM_ENSUREVISIBLE:
        return EnsureVisible(reinterpret_cast<HTREEITEM>(lParam)) ? TRUE : FALSE;
      case TVM_GETVISIBLECOUNT:
        return VisibleCount();
      case TVM_GETITEMHEIGHT:
        return rowHeight_;
      case TVM_GETINDENT:
        return kIndent;
      case TVM_SORTCHILDREN: {
        // Sorts the direct children only. Items equal but for case keep their order.
        std::vector<HTREEITEM>& list = Children(reinterpret_cast<HTREEITEM>(lParam));
        std::stable_sort(list.begin(), list.end(), [this](HTREEITEM a, HTREEITEM b) {
          return utf8::CompareNoCase(nodes_[a].text.c_str(), nodes_[b].text.c_str()) < 0;
        });
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
      }
      case TVM_SETIMAGELIST: {
        if (wParam != TVSIL_NORMAL && wParam != TVSIL_STATE) return 0;
        HIMAGELIST& slot = wParam == TVSIL_STATE ? stateImages_ : images_;
        // The previous list goes back to the caller; the control never destroys an image list.
        HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(window, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(old);
      }
      case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? stateImages_ : images_);
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  DWORD Style() const { return StyleOf(window_); }

  // The pointer stays good while other items are added or removed, since a map does not move its
  // elements, but not once this item is erased.
  Node* Find(HTREEITEM item) {
    auto it = nodes_.find(item);
    return it == nodes_.end() ? nullptr : &it->second;
  }
  const Node* Find(HTREEITEM item) const {
    auto it = nodes_.find(item);
    return it == nodes_.end() ? nullptr : &it->second;
  }

  std::vector<HTREEITEM>& Children(HTREEITEM parent) {
    // Null and TVI_ROOT both mean the top level, and so does an unknown handle. Callers that must
    // refuse an unknown one check it first.
    if (!parent || parent == TVI_ROOT) return roots_;
    Node* node = Find(parent);
    return node ? node->children : roots_;
  }

  LRESULT Notify(UINT code, NMHDR* header) {
    // header has to be the first member of the larger notice struct, because the owner gets only
    // its address and casts it back. The call returns after the owner's handler has run, with its
    // answer.
    header->hwndFrom = window_;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window_));
    header->code = code;
    return SendMessage(GetParent(window_), WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
  }

  TVITEM Describe(HTREEITEM item) const {
    TVITEM out{};
    out.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    out.hItem = item;
    // With no such item, lParam and state stay zero; Select relies on this when there is no old or
    // new caret.
    if (const Node* node = Find(item)) {
      out.lParam = node->lParam;
      out.state = node->state;
      out.stateMask = 0xFFFF;
    }
    return out;
  }

  HTREEITEM Insert(const TVINSERTSTRUCT* insert) {
    if (!insert) return nullptr;
    // Stored as null from here on, so that a null parent is the single sign of a top-level item.
    HTREEITEM parent = insert->hParent == TVI_ROOT ? nullptr : insert->hParent;
    if (parent && !Find(parent)) return nullptr;
    // Handles are counted up and not given out again after a delete, so a stale one is simply not
    // found instead of naming a newer item.
    auto handle = reinterpret_cast<HTREEITEM>(nextHandle_++);
    Node node;
    node.parent = parent;
    const TVITEM& item = insert->item;
    // LPSTR_TEXTCALLBACK is a marker, not an address, and must not be read as a string.
    if ((item.mask & TVIF_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACK) node.text = item.pszText;
    if (item.mask & TVIF_PARAM) node.lParam = item.lParam;
    // Selection is left out because caret_ and TVIS_SELECTED must change together, which Select
    // sees to.
    if (item.mask & TVIF_STATE) node.state = item.state & item.stateMask & ~TVIS_SELECTED;
    if (item.mask & TVIF_IMAGE) node.image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE) node.selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_CHILDREN) node.childrenHint = item.cChildren;
    // Check boxes start unchecked.
    if ((Style() & TVS_CHECKBOXES) && !(node.state & TVIS_STATEIMAGEMASK)) node.state |= INDEXTOSTATEIMAGEMASK(1);
    nodes_[handle] = node;
    std::vector<HTREEITEM>& list = Children(parent);
    // The end of the list is the default, and also serves when hInsertAfter names an item that is
    // not a sibling.
    auto at = list.end();
    if (insert->hInsertAfter == TVI_FIRST) {
      at = list.begin();
    } else if (insert->hInsertAfter == TVI_SORT) {
      // Goes before the first sibling with a greater text, so equal texts stay in order of
      // arrival: B lands between a and c. This gives a sorted list only if the siblings are sorted
      // already.
      at = std::find_if(list.begin(), list.end(), [&](HTREEITEM other) {
        return utf8::CompareNoCase(nodes_[other].text.c_str(), node.text.c_str()) > 0;
      });
    } else if (insert->hInsertAfter != TVI_LAST) {
      auto after = std::find(list.begin(), list.end(), insert->hInsertAfter);
      if (after != list.end()) at = after + 1;
    }
    list.insert(at, handle);
    UpdateBar();
    InvalidateRect(window_, nullptr, FALSE);
    return handle;
  }

  // Removes an item and all below it from the map, the deepest first. It does not touch the list
  // that holds the item; Delete takes care of that.
  void Forget(HTREEITEM item) {
    Node* node = Find(item);
    if (!node) return;
    // A copy, so the loop does not depend on the node's own list while the owner's handlers run.
    const std::vector<HTREEITEM> children = node->children;
    for (HTREEITEM child : children) Forget(child);
    NMTREEVIEW notice{};
    // Sent while the node still exists, so the owner gets the lParam and can release what it
    // stands for.
    notice.itemOld = Describe(item);
    Notify(TVN_DELETEITEM, &notice.hdr);
    // The caret is dropped without a TVN_SELCHANGED notice.
    if (caret_ == item) caret_ = nullptr;
    nodes_.erase(item);
  }

  bool Delete(HTREEITEM item) {
    if (!item || item == TVI_ROOT) {
      const std::vector<HTREEITEM> all = roots_;
      for (HTREEITEM root : all) Forget(root);
      roots_.clear();
      top_ = 0;
      UpdateBar();
      InvalidateRect(window_, nullptr, TRUE);
      return true;
    }
    Node* node = Find(item);
    if (!node) return false;
    std::vector<HTREEITEM>& list = Children(node->parent);
    // Unlinked before its node is erased, since Rows looks up each listed handle with at(), which
    // throws for a missing one.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    Forget(item);
    UpdateBar();
    InvalidateRect(window_, nullptr, TRUE);
    return true;
  }

  bool SetItem(const TVITEM* item) {
    if (!item) return false;
    Node* node = Find(item->hItem);
    if (!node) return false;
    if ((item->mask & TVIF_TEXT) && item->pszText && item->pszText != LPSTR_TEXTCALLBACK) node->text = item->pszText;
    if (item->mask & TVIF_PARAM) node->lParam = item->lParam;
    if (item->mask & TVIF_IMAGE) node->image = item->iImage;
    if (item->mask & TVIF_SELECTEDIMAGE) node->selectedImage = item->iSelectedImage;
    if (item->mask & TVIF_CHILDREN) node->childrenHint = item->cChildren;
    if (item->mask & TVIF_STATE) {
      // Selection and expansion go through their own paths.
      const UINT mask = item->stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);
      // Only the bits in the mask change. An open, unchecked item has 0x1020; a mask of 0xF000
      // with the state 0x2000 makes it 0x2020, checked and still open.
      node->state = (node->state & ~mask) | (item->state & mask);
      if (item->stateMask & TVIS_EXPANDED)
        Expand(item->hItem, (item->state & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE, true);
      // Unlike the quiet Expand above, this sends the selection notices, and the owner may refuse.
      if ((item->stateMask & TVIS_SELECTED) && (item->state & TVIS_SELECTED)) Select(item->hItem, TVC_UNKNOWN);
    }
    InvalidateRect(window_, nullptr, FALSE);
    return true;
  }

  bool GetItem(TVITEM* item) const {
    if (!item) return false;
    const Node* node = Find(item->hItem);
    if (!node) return false;
    if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0)
      utf8::CopyTerminated(item->pszText, static_cast<size_t>(item->cchTextMax), node->text.data(), node->text.size());
    if (item->mask & TVIF_PARAM) item->lParam = node->lParam;
    // A zero stateMask asks for all of the lower 16 bits.
    if (item->mask & TVIF_STATE) item->state = node->state & (item->stateMask ? item->stateMask : 0xFFFF);
    if (item->mask & TVIF_IMAGE) item->iImage = node->image;
    if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = node->selectedImage;
    // Real children count more than the hint, which only answers for an item that has none yet.
    if (item->mask & TVIF_CHILDREN) item->cChildren = node->children.empty() ? node->childrenHint : 1;
    return true;
  }

  bool HasChildren(const Node& node) const { return !node.children.empty() || node.childrenHint > 0; }

  // Expands or collapses; the owner may refuse with TVN_ITEMEXPANDING
  // unless the program asked without notices.
  bool Expand(HTREEITEM item, UINT action, bool quiet) {
    Node* node = Find(item);
    if (!node) return false;
    // TVE_TOGGLE is both action bits together, so this strips further flags: TVE_COLLAPSE with
    // TVE_COLLAPSERESET becomes a plain collapse, and the children stay.
    action &= TVE_TOGGLE;
    const bool expanded = (node->state & TVIS_EXPANDED) != 0;
    const bool expand = action == TVE_TOGGLE ? !expanded : action == TVE_EXPAND;
    // Already as wanted: success, without notices.
    if (expand == expanded) return true;
    NMTREEVIEW notice{};
    notice.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
    notice.itemNew = Describe(item);
    // A nonzero answer refuses the change. An item without children changes state without asking.
    if (!quiet && !node->children.empty() && Notify(TVN_ITEMEXPANDING, &notice.hdr)) return false;
    // The handler may have deleted the item, so the pointer from before the notice cannot be used.
    node = Find(item);
    if (!node) return false;
    // TVIS_EXPANDEDONCE stays set after a collapse and records that the item was open at some
    // time.
    node->state = expand ? node->state | TVIS_EXPANDED | TVIS_EXPANDEDONCE : node->state & ~TVIS_EXPANDED;
    // A collapsed branch gives the caret to its item.
    if (!expand && caret_ && IsBelow(caret_, item)) Select(item, TVC_UNKNOWN);
    UpdateBar();
    InvalidateRect(window_, nullptr, TRUE);
    if (!quiet && !node->children.empty()) {
      // Described again so that the second notice carries the new state.
      notice.itemNew = Describe(item);
      Notify(TVN_ITEMEXPANDED, &notice.hdr);
    }
    return true;
  }

  bool IsBelow(HTREEITEM item, HTREEITEM ancestor) const {
    // Starts with the parent, so an item does not count as below itself.
    for (const Node* node = Find(item); node && node->parent; node = Find(node->parent))
      if (node->parent == ancestor) return true;
    return false;
  }

  bool Select(HTREEITEM item, UINT cause) {
    // A null item is allowed and clears the selection; an unknown handle is refused.
    if (item && !Find(item)) return false;
    if (item == caret_) return true;
    NMTREEVIEW notice{};
    notice.action = cause;
    notice.itemOld = Describe(caret_);
    notice.itemNew = Describe(item);
    // Nothing has changed up to here, so a refusal needs no undoing.
    if (Notify(TVN_SELCHANGING, &notice.hdr)) return false;
    if (Node* old = Find(caret_)) old->state &= ~TVIS_SELECTED;
    caret_ = item;
    if (Node* now = Find(caret_)) {
      now->state |= TVIS_SELECTED;
      // Opens the collapsed parents, since an item in a closed branch has no row to show. Each
      // goes through Expand with notices, so the owner may refuse.
      for (HTREEITEM up = now->parent; up; up = Find(up)->parent)
        if (!(Find(up)->state & TVIS_EXPANDED)) Expand(up, TVE_EXPAND, false);
    }
    EnsureVisible(item);
    InvalidateRect(window_, nullptr, FALSE);
    // The selected bits have moved since the first notice, so both items are described afresh.
    notice.itemOld = Describe(notice.itemOld.hItem);
    notice.itemNew = Describe(item);
    Notify(TVN_SELCHANGED, &notice.hdr);
    return true;
  }

  // The items shown, top to bottom.
  std::vector<HTREEITEM> Rows() const {
    std::vector<HTREEITEM> rows;
    // Each entry is a list and the next index in it, so the walk goes down a branch and then
    // resumes where it left the list above. An open A with A1 and A2, followed by B, gives A, A1,
    // A2, B.
    std::vector<std::pair<const std::vector<HTREEITEM>*, size_t>> stack{{&roots_, 0}};
    while (!stack.empty()) {
      auto& [list, at] = stack.back();
      if (at >= list->size()) {
        stack.pop_back();
        continue;
      }
      // The index moves on before the push below, which may reallocate the stack and leave this
      // reference dangling.
      HTREEITEM item = (*list)[at++];
      rows.push_back(item);
      const Node& node = nodes_.at(item);
      if ((node.state & TVIS_EXPANDED) && !node.children.empty()) stack.push_back({&node.children, 0});
    }
    return rows;
  }

  // A top-level item is at level 0.
  int Level(HTREEITEM item) const {
    int level = 0;
    for (const Node* node = Find(item); node && node->parent; node = Find(node->parent)) ++level;
    return level;
  }

  HTREEITEM Next(HTREEITEM item, UINT how) const {
    // These first requests do not look at item, so they come before the lookup that would fail for
    // a null one.
    if (how == TVGN_ROOT) return roots_.empty() ? nullptr : roots_.front();
    if (how == TVGN_CARET) return caret_;
    if (how == TVGN_FIRSTVISIBLE) {
      const auto rows = Rows();
      // In an empty tree top_ is 0 and there is no row, hence the test.
      return top_ < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(top_)] : nullptr;
    }
    if (how == TVGN_CHILD && (!item || item == TVI_ROOT)) return roots_.empty() ? nullptr : roots_.front();
    const Node* node = Find(item);
    if (!node) return nullptr;
    switch (how) {
      case TVGN_PARENT: return node->parent;
      case TVGN_CHILD: return node->children.empty() ? nullptr : node->children.front();
      case TVGN_NEXT:
      case TVGN_PREVIOUS: {
        // A top-level item has no parent node to hold its siblings; they are in roots_.
        const std::vector<HTREEITEM>& list = node->parent ? nodes_.at(node->parent).children : roots_;
        auto at = std::find(list.begin(), list.end(), item);
        if (how == TVGN_NEXT) return at + 1 < list.end() ? *(at + 1) : nullptr;
        return at > list.begin() ? *(at - 1) : nullptr;
      }
      case TVGN_NEXTVISIBLE:
      case TVGN_PREVIOUSVISIBLE: {
        // Visible here means not inside a closed branch, whether scrolled into view or not. An
        // item without a row has no visible neighbours and gives null.
        const auto rows = Rows();
        auto at = std::find(rows.begin(), rows.end(), item);
        if (at == rows.end()) return nullptr;
        if (how == TVGN_NEXTVISIBLE) return at + 1 < rows.end() ? *(at + 1) : nullptr;
        return at > rows.begin() ? *(at - 1) : nullptr;
      }
      default: return nullptr;
    }
  }

  int VisibleCount() const {
    RECT client;
    GetClientRect(window_, &client);
    // Whole rows only: a height of 100 with rows of 16 gives 6. It can be 0 in a very low window,
    // so callers that scroll raise it to 1.
    return std::max(0, static_cast<int>(client.bottom / std::max(1, rowHeight_)));
  }

  // Where each part of a row starts, from the left edge.
  struct Parts {
    int button;  // left of the expand button's cell
    int state;   // left of the state image
    int icon;
    int label;
  };

  // With TVS_LINESATROOT and check boxes, a top-level item has its button at 0, state at 19 and
  // icon at 19 + 16 = 35; with images 16 wide the label starts at 54. Without TVS_LINESATROOT its
  // button cell starts at -19, off the left edge. A part that is absent has no width, so its start
  // equals that of the next. HitTest and Paint both rely on these positions.
  Parts PartsOf(HTREEITEM item) const {
    const bool rootLines = (Style() & (TVS_LINESATROOT)) != 0;
    const int level = Level(item) + (rootLines ? 1 : 0);
    Parts p{};
    p.button = (level - 1) * kIndent;
    p.state = level * kIndent;
    const bool hasState = (Style() & TVS_CHECKBOXES) || stateImages_;
    p.icon = p.state + (hasState ? kBox + 3 : 0);
    int iconWidth = 0, iconHeight = 0;
    if (images_) ImageList_GetIconSize(images_, &iconWidth, &iconHeight);
    p.label = p.icon + (images_ ? iconWidth + 3 : 0);
    return p;
  }

  int LabelWidth(HTREEITEM item) const {
    HDC hdc = GetDC(window_);
    HGDIOBJ old = SelectObject(hdc, ControlFont(window_));
    SIZE size{0, 0};
    const std::string& text = nodes_.at(item).text;
    GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(hdc, old);
    ReleaseDC(window_, hdc);
    // Two pixels on each side of the text; Paint moves the text in by 2.
    return size.cx + 4;
  }

  bool ItemRect(HTREEITEM item, bool textOnly, RECT& r) const {
    const auto rows = Rows();
    auto at = std::find(rows.begin(), rows.end(), item);
    if (at == rows.end()) return false;
    // Relative to the first row on screen, so it can lie outside the window: with top_ at 5 and
    // rows of 16, row 3 gives -32. Only an item in a closed branch fails.
    const int y = (static_cast<int>(at - rows.begin()) - top_) * rowHeight_;
    RECT client;
    GetClientRect(window_, &client);
    if (textOnly) {
      const int left = PartsOf(item).label;
      r = RECT{left, y, left + LabelWidth(item), y + rowHeight_};
    } else {
      r = RECT{0, y, client.right, y + rowHeight_};
    }
    return true;
  }

  void HitTest(TVHITTESTINFO& hit) const {
    RECT client;
    GetClientRect(window_, &client);
    hit.hItem = nullptr;
    hit.flags = 0;
    // Outside the client area the flags add up, so a point past the upper left corner is both
    // above and to the left, and no item is reported.
    if (hit.pt.y < 0) hit.flags |= TVHT_ABOVE;
    if (hit.pt.y >= client.bottom) hit.flags |= TVHT_BELOW;
    if (hit.pt.x < 0) hit.flags |= TVHT_TOLEFT;
    if (hit.pt.x >= client.right) hit.flags |= TVHT_TORIGHT;
    if (hit.flags) return;
    const auto rows = Rows();
    const int row = top_ + hit.pt.y / std::max(1, rowHeight_);
    if (row >= static_cast<int>(rows.size())) {
      hit.flags = TVHT_NOWHERE;
      return;
    }
    HTREEITEM item = rows[static_cast<size_t>(row)];
    hit.hItem = item;
    const Parts p = PartsOf(item);
    const int x = hit.pt.x;
    const bool hasState = (Style() & TVS_CHECKBOXES) || stateImages_;
    // The bounds rise from left to right, so each test needs only its upper one. With the check
    // box and icon positions 0, 19, 35 and 54, an x of 20 is the state icon and 40 the icon.
    if (x < p.button) hit.flags = TVHT_ONITEMINDENT;
    else if (x < p.state) hit.flags = (HasChildren(nodes_.at(item)) && (Style() & TVS_HASBUTTONS)) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    else if (hasState && x < p.icon) hit.flags = TVHT_ONITEMSTATEICON;
    else if (x < p.label) hit.flags = TVHT_ONITEMICON;
    else if (x < p.label + LabelWidth(item)) hit.flags = TVHT_ONITEMLABEL;
    else hit.flags = TVHT_ONITEMRIGHT;
  }

  void ToggleCheck(HTREEITEM item) {
    Node* node = Find(item);
    if (!node) return;
    const UINT index = (node->state & TVIS_STATEIMAGEMASK) >> 12;
    // Index 1 is unchecked and 2 checked: 0x1000 becomes 0x2000 and back. Any other index is left
    // alone, so an item without a box does not gain one.
    if (index != 1 && index != 2) return;
    node->state = (node->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(index == 1 ? 2 : 1);
    InvalidateRect(window_, nullptr, FALSE);
  }

  void Click(UINT message, POINT p) {
    SetFocus(window_);
    TVHITTESTINFO hit{p, 0, nullptr};
    HitTest(hit);
    NMHDR notice{};
    const UINT code = message == WM_RBUTTONDOWN ? NM_RCLICK : message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK;
    // The owner hears the click first and may take it over.
    if (Notify(code, &notice)) return;
    // A right click is only reported and selects nothing. If the handler deleted the item, Expand,
    // ToggleCheck and Select each look the handle up and do nothing for a missing one.
    if (!hit.hItem || message == WM_RBUTTONDOWN) return;
    if (hit.flags & TVHT_ONITEMBUTTON) {
      // The button opens or closes the branch without selecting the item.
      Expand(hit.hItem, TVE_TOGGLE, false);
      return;
    }
    // The owner had its click notice before this, so a handler that reads the state there still
    // sees the old value.
    if ((hit.flags & TVHT_ONITEMSTATEICON) && (Style() & TVS_CHECKBOXES)) ToggleCheck(hit.hItem);
    // TVHT_ONITEM covers the state icon as well as icon and label, so a click on a check box also
    // selects the item. The indent does not select.
    if (hit.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT)) Select(hit.hItem, TVC_BYMOUSE);
    if (message == WM_LBUTTONDBLCLK && (hit.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)))
      Expand(hit.hItem, TVE_TOGGLE, false);
  }

  void Key(int key) {
    NMTVKEYDOWN notice{};
    notice.wVKey = static_cast<WORD>(key);
    if (Notify(TVN_KEYDOWN, &notice.hdr)) return;  // the owner handled it
    // Taken after the notice, since the handler may have changed the tree.
    const auto rows = Rows();
    if (rows.empty()) return;
    auto at = std::find(rows.begin(), rows.end(), caret_);
    // Without a caret row this is -1, and the limits below turn both Up and Down into the first
    // row.
    const int index = at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
    const int last = static_cast<int>(rows.size()) - 1;
    const Node* node = Find(caret_);
    switch (key) {
      case VK_UP: Select(rows[static_cast<size_t>(std::max(0, index - 1))], TVC_BYKEYBOARD); break;
      case VK_DOWN: Select(rows[static_cast<size_t>(std::min(last, index + 1))], TVC_BYKEYBOARD); break;
      case VK_HOME: Select(rows.front(), TVC_BYKEYBOARD); break;
      case VK_END: Select(rows.back(), TVC_BYKEYBOARD); break;
      case VK_PRIOR: Select(rows[static_cast<size_t>(std::max(0, index - VisibleCount()))], TVC_BYKEYBOARD); break;
      // Moves by the rows that fit and stops at the last: with 6 visible, row 10 of rows 0 to 12
      // goes to 12.
      case VK_NEXT: Select(rows[static_cast<size_t>(std::min(last, index + VisibleCount()))], TVC_BYKEYBOARD); break;
      case VK_RIGHT:
        // The first press opens the branch, the next one goes to its first child.
        if (node && !node->children.empty()) {
          if (!(node->state & TVIS_EXPANDED)) Expand(caret_, TVE_EXPAND, false);
          else Select(node->children.front(), TVC_BYKEYBOARD);
        }
        break;
      case VK_LEFT:
        // The reverse of Right: closes an open branch, else goes up to the parent.
        if (node && (node->state & TVIS_EXPANDED) && !node->children.empty()) Expand(caret_, TVE_COLLAPSE, false);
        else if (node && node->parent) Select(node->parent, TVC_BYKEYBOARD);
        break;
      case VK_ADD: if (node) Expand(caret_, TVE_EXPAND, false); break;
      case VK_SUBTRACT: if (node) Expand(caret_, TVE_COLLAPSE, false); break;
      case VK_SPACE:
        if (node && (Style() & TVS_CHECKBOXES)) ToggleCheck(caret_);
        break;
      default: break;
    }
  }

  bool EnsureVisible(HTREEITEM item) {
    Node* node = Find(item);
    if (!node) return false;
    // The row index is taken only after the parents are open, because each of them adds rows.
    for (HTREEITEM up = node->parent; up; up = Find(up)->parent)
      if (!(Find(up)->state & TVIS_EXPANDED)) Expand(up, TVE_EXPAND, false);
    const auto rows = Rows();
    const int index = static_cast<int>(std::find(rows.begin(), rows.end(), item) - rows.begin());
    const int page = std::max(1, VisibleCount());
    // Scrolls no further than needed: an item above becomes the first row, one below the last.
    // With top_ at 0 and 6 rows visible, index 9 sets top_ to 4, which shows rows 4 to 9.
    if (index < top_) SetTop(index);
    else if (index >= top_ + page) SetTop(index - page + 1);
    return true;
  }

  void SetTop(int top) {
    const int count = static_cast<int>(Rows().size());
    // Stops when the last row reaches the bottom: 20 rows with 6 visible allow at most 14. With
    // fewer rows than fit, top_ stays 0.
    top = std::clamp(top, 0, std::max(0, count - std::max(1, VisibleCount())));
    if (top == top_) return;
    top_ = top;
    UpdateBar();
    InvalidateRect(window_, nullptr, FALSE);
  }

  void UpdateBar() {
    if (!(Style() & WS_VSCROLL)) return;
    const int count = static_cast<int>(Rows().size());
    // Rows may have gone by a delete or collapse, so the old top_ can lie past the new limit.
    top_ = std::clamp(top_, 0, std::max(0, count - std::max(1, VisibleCount())));
    // The range ends at the last row index. A scroll bar stops at the maximum less the page plus
    // 1, here 19 - 6 + 1 = 14 for 20 rows, which agrees with the limit on top_.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count - 1),
                    static_cast<UINT>(std::max(1, VisibleCount())), top_, 0};
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    // Needed on each paint, since WM_ERASEBKGND leaves the background alone.
    FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    HFONT font = ControlFont(window_);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    const auto rows = Rows();
    for (int n = top_; n < static_cast<int>(rows.size()); ++n) {
      const int y = (n - top_) * rowHeight_;
      // A row cut off by the bottom edge is still drawn, though VisibleCount does not count it.
      if (y >= client.bottom) break;
      HTREEITEM item = rows[static_cast<size_t>(n)];
      const Node& node = nodes_.at(item);
      const Parts p = PartsOf(item);
      const int middle = y + rowHeight_ / 2;
      // The last test leaves out top-level items without TVS_LINESATROOT, which have no room for a
      // button.
      if ((Style() & TVS_HASBUTTONS) && HasChildren(node) && p.state > 0) {
        // A box of 9 by 9 in the middle of the indent of 19, starting 5 pixels in.
        RECT box{p.button + (kIndent - 9) / 2, middle - 4, p.button + (kIndent - 9) / 2 + 9, middle + 5};
        FrameRect(hdc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
        RECT minus{box.left + 2, middle, box.right - 2, middle + 1};
        FillRect(hdc, &minus, GetSysColorBrush(COLOR_WINDOWTEXT));
        // A closed item gets the upright bar too, which turns the minus into a plus.
        if (!(node.state & TVIS_EXPANDED)) {
          RECT plus{(box.left + box.right) / 2, box.top + 2, (box.left + box.right) / 2 + 1, box.bottom - 2};
          FillRect(hdc, &plus, GetSysColorBrush(COLOR_WINDOWTEXT));
        }
      }
      const UINT stateIndex = (node.state & TVIS_STATEIMAGEMASK) >> 12;
      // The program's own state images take the place of the drawn check boxes. Index 0 means no
      // state image, so the first picture of that list is never used.
      if (stateImages_ && stateIndex > 0) {
        ImageList_Draw(stateImages_, static_cast<int>(stateIndex), hdc, p.state, middle - kBox / 2, ILD_TRANSPARENT);
      } else if ((Style() & TVS_CHECKBOXES) && stateIndex > 0) {
        RECT box{p.state, middle - kBox / 2, p.state + kBox, middle - kBox / 2 + kBox};
        FillRect(hdc, &box, GetSysColorBrush(COLOR_WINDOW));
        FrameRect(hdc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
        if (stateIndex == 2) {
          RECT mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
          FillRect(hdc, &mark, GetSysColorBrush(COLOR_WINDOWTEXT));
        }
      }
      const bool selected = item == caret_;
      // A negative selectedImage means none was given, and the normal image stays when the item is
      // selected.
      const int image = selected && node.selectedImage >= 0 ? node.selectedImage : node.image;
      if (images_ && image >= 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images_, &cx, &cy);
        ImageList_Draw(images_, image, hdc, p.icon, middle - cy / 2, ILD_TRANSPARENT);
      }
      RECT label{p.label, y, p.label + LabelWidth(item), y + rowHeight_};
      // Without the focus the selection shows only with TVS_SHOWSELALWAYS, and then in the button
      // colour.
      const bool highlight = selected && (focused_ || (Style() & TVS_SHOWSELALWAYS));
      if (highlight) FillRect(hdc, &label, GetSysColorBrush(focused_ ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      SetTextColor(hdc, GetSysColor(highlight && focused_ ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      HFONT bold = nullptr;
      if (node.state & TVIS_BOLD) {
        LOGFONT logFont{};
        GetObject(font, sizeof logFont, &logFont);
        logFont.lfWeight = FW_BOLD;
        bold = CreateFontIndirect(&logFont);
        SelectObject(hdc, bold);
      }
      RECT text = label;
      text.left += 2;
      DrawText(hdc, node.text.c_str(), static_cast<int>(node.text.size()), &text,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (bold) {
        // The bold font must be out of the device context before it is deleted; the next row also
        // expects the normal font.
        SelectObject(hdc, font);
        DeleteObject(bold);
      }
      if (selected && focused_) DrawFocusRect(hdc, &label);
    }
    SelectObject(hdc, oldFont);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  std::map<HTREEITEM, Node> nodes_;
  std::vector<HTREEITEM> roots_;
  uintptr_t nextHandle_ = 0x1000;
  // The selected item or null.
  HTREEITEM caret_ = nullptr;
  HIMAGELIST images_ = nullptr;
  HIMAGELIST stateImages_ = nullptr;
  int rowHeight_ = 16;
  // A row index, not an item, so what it shows shifts when rows are added or removed above it.
  int top_ = 0;
  bool focused_ = false;
};

}  // namespace

bool RegisterTreeViewClass() {
  // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN, and Click would
  // never see the WM_LBUTTONDBLCLK that sends NM_DBLCLK and toggles a branch.
  return RegisterControlClass(WC_TREEVIEW, &ControlProc<TreeViewControl>, IDC_ARROW, CS_DBLCLKS);
}

}  // namespace lumira::user
