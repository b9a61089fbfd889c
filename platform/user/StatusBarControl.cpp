// The status bar ("msctls_statusbar32"): a strip along the bottom of its
// parent, cut into parts by their right edges (-1: to the end), each with
// a text or the owner's drawing (SBT_OWNERDRAW).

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

// Indexes 0 to 255 are what the low byte of wParam can carry in SB_SETTEXT and SB_GETTEXT, so more
// parts could not be addressed.
constexpr int kMaxParts = 256;

// `text` and `data` are alternatives: the SBT_OWNERDRAW bit in `type` tells which of the two
// counts.
struct Part {
  // Only the right edge is kept. PartRect takes the left one from the part before, so moving an
  // edge changes two parts.
  int right = -1;
  std::string text;
  LPARAM data = 0;  // owner-drawn parts
  // SBT_ flags as they come in the second byte of SB_SETTEXT's wParam, not shifted down.
  WPARAM type = 0;
};

class StatusBarControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        // Place and the other private methods work from window_, so it must be set before the
        // first of them runs.
        window_ = window;
        Place();
        return 0;
      case WM_SIZE:
        // The parent passes its size on; the bar keeps to its bottom edge.
        Place();
        return 0;
      case WM_ERASEBKGND:
        // Claims the erasing as done: Paint fills the whole client area itself, and a separate
        // erase would only flicker.
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETTEXT: {
        DefWindowProc(window, message, wParam, lParam);
        // The window text doubles as the text of part 0. The type of that part is left as it is.
        if (!parts_.empty()) parts_[0].text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
      }
      case SB_SETPARTS: {
        const auto* edges = reinterpret_cast<const int*>(lParam);
        // Refusing zero parts keeps parts_ from ever becoming empty, as it also starts with one.
        if (!edges || wParam == 0 || wParam > kMaxParts) return FALSE;
        // Parts that remain keep their text and type, new ones start empty, and those past the new
        // count are lost.
        parts_.resize(wParam);
        for (size_t i = 0; i < wParam; ++i) parts_[i].right = edges[i];
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
      }
      case SB_GETPARTS: {
        auto* edges = reinterpret_cast<int*>(lParam);
        // Copies no more than the caller has room for, yet returns the full count, so a call with
        // a null array can ask for the number first.
        for (size_t i = 0; edges && i < std::min<size_t>(wParam, parts_.size()); ++i) edges[i] = parts_[i].right;
        return static_cast<LRESULT>(parts_.size());
      }
      case SB_SETTEXT: {
        const size_t index = wParam & 0xFF;
        // SB_SIMPLEID is tested before the parts and reaches simple_ even while simple mode is
        // off, so its text can be prepared ahead.
        Part* part = index == SB_SIMPLEID ? &simple_ : index < parts_.size() ? &parts_[index] : nullptr;
        if (!part) return FALSE;
        part->type = wParam & 0xFF00;
        if (part->type & SBT_OWNERDRAW) {
          // The value is the owner's own and is never read as a string here; PaintPart hands it
          // back as the item data.
          part->data = lParam;
          part->text.clear();
        } else {
          part->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        }
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
      }
      case SB_GETTEXT:
      case SB_GETTEXTLENGTH: {
        const size_t index = wParam & 0xFF;
        const Part* part = index < parts_.size() ? &parts_[index] : nullptr;
        if (!part) return 0;
        // An owner-drawn part has no text, so the owner's value itself is returned.
        // SB_GETTEXTLENGTH goes on and reports length 0 with the type.
        if ((part->type & SBT_OWNERDRAW) && message == SB_GETTEXT) return part->data;
        if (message == SB_GETTEXT && lParam) {
          auto* out = reinterpret_cast<char*>(lParam);
          // The message carries no buffer size: the caller must provide the length from
          // SB_GETTEXTLENGTH plus one for the terminator.
          std::memcpy(out, part->text.c_str(), part->text.size() + 1);
        }
        // Length in the low word, type in the high one: "Ready" with SBT_POPOUT (0x0200) gives
        // 0x02000005.
        return MAKELONG(static_cast<WORD>(part->text.size()), static_cast<WORD>(part->type));
      }
      case SB_GETRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || wParam >= parts_.size()) return FALSE;
        *r = PartRect(static_cast<int>(wParam));
        return TRUE;
      }
      case SB_GETBORDERS: {
        auto* borders = reinterpret_cast<int*>(lParam);
        if (!borders) return FALSE;
        borders[0] = 0, borders[1] = 2, borders[2] = 2;
        return TRUE;
      }
      case SB_SETMINHEIGHT:
        minHeight_ = static_cast<int>(wParam);
        Place();
        return 0;
      case SB_SIMPLE:
        simpleMode_ = wParam != 0;
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      case SB_ISSIMPLE:
        return simpleMode_ ? TRUE : FALSE;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  void Place() {
    HWND parent = GetParent(window_);
    if (!parent) return;
    RECT area;
    GetClientRect(parent, &area);
    // The minimum only ever raises the height. A line of 16 gives 24, and a minimum of 40 gives
    // 40; in a parent 600 high the bar then starts at 576 or 560.
    const int height = std::max(minHeight_, LineHeight(window_) + 8);
    // Moving sends WM_SIZE again: only a change moves.
    RECT now;
    GetWindowRect(window_, &now);
    // Brings the screen rectangle into the parent's client coordinates, the ones `area` is in;
    // without it the comparison below would mix two origins.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
    if (now.left == 0 && now.top == area.bottom - height && now.right == area.right && now.bottom == area.bottom) return;
    SetWindowPos(window_, nullptr, 0, area.bottom - height, area.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The index must be valid; callers check it. With edges 100, 250 and -1 in a bar 400 wide, the
  // parts run from 2 to 100, 102 to 250 and 252 to 400.
  RECT PartRect(int index) const {
    RECT client;
    GetClientRect(window_, &client);
    const int left = index == 0 ? 0 : parts_[static_cast<size_t>(index) - 1].right;
    int right = parts_[static_cast<size_t>(index)].right;
    // An edge beyond the bar is cut too, so a part shrinks with a narrow window while its stored
    // edge stays for when it widens.
    if (right < 0 || right > client.right) right = client.right;
    return RECT{std::max(0, left) + 2, client.top + 2, right, client.bottom};
  }

  void PaintPart(HDC hdc, const Part& part, RECT r, UINT index) {
    if (!(part.type & SBT_NOBORDERS)) {
      RECT edge = r;
      DrawEdge(hdc, &edge, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    }
    InflateRect(&r, -2, -1);
    if (part.type & SBT_OWNERDRAW) {
      // The owner gets the rectangle already inside the edge. SendMessage returns only after the
      // parent has handled it, so the structure can live on the stack.
      DRAWITEMSTRUCT draw{0, static_cast<UINT>(GetDlgCtrlID(window_)), index, ODA_DRAWENTIRE, 0, window_, hdc, r,
                          static_cast<ULONG_PTR>(part.data)};
      SendMessage(GetParent(window_), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
      return;
    }
    // A tab in the text centres what follows it, a second one puts it right.
    std::string text = part.text;
    UINT align = DT_LEFT;
    // "\tPage" is centred and "\t\tPage" goes right; a third tab stays in the text. The tabs are
    // taken from a copy, so SB_GETTEXT still returns them.
    if (!text.empty() && text[0] == '\t') {
      text.erase(0, 1);
      align = DT_CENTER;
      if (!text.empty() && text[0] == '\t') text.erase(0, 1), align = DT_RIGHT;
    }
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r,
             align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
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
    // Simple mode leaves parts_ untouched, so switching it off brings back the old parts and
    // texts.
    if (simpleMode_) {
      PaintPart(hdc, simple_, RECT{2, 2, client.right, client.bottom}, SB_SIMPLEID);
    } else {
      for (size_t i = 0; i < parts_.size(); ++i) PaintPart(hdc, parts_[i], PartRect(static_cast<int>(i)), static_cast<UINT>(i));
    }
    if (StyleOf(window_) & SBARS_SIZEGRIP) {
      // Three dots of 2 by 2 pixels; in a bar 400 wide they start at 396, 392 and 388.
      for (int n = 4; n <= 12; n += 4) {
        RECT dot{client.right - n, client.bottom - 3, client.right - n + 2, client.bottom - 1};
        FillRect(hdc, &dot, GetSysColorBrush(COLOR_BTNSHADOW));
      }
    }
    // The font goes back before EndPaint, since the DC must not be given up with the control's
    // font selected.
    SelectObject(hdc, oldFont);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  // One part reaching to the end, so a text set before any SB_SETPARTS has a place.
  std::vector<Part> parts_{Part{}};
  Part simple_;
  int minHeight_ = 0;
  bool simpleMode_ = false;
};

}  // namespace

bool RegisterStatusBarClass() {
  return RegisterControlClass(STATUSCLASSNAME, &ControlProc<StatusBarControl>, IDC_ARROW);
}

}  // namespace lumira::user
