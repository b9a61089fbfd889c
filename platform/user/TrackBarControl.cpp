// The trackbar control ("msctls_trackbar32"): a thumb on a channel between
// a minimum and a maximum, moved by the mouse (dragged, or a page towards
// a click on the channel) and by keys. The control moves itself and tells
// its parent with WM_HSCROLL/WM_VSCROLL and the TB_ codes; the parent may
// draw parts itself through NM_CUSTOMDRAW.

#include <algorithm>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"

namespace lumira::user {

namespace {

// Keeps a position within a range, draws it as a thumb on a channel and tells the parent what the
// user did. Mouse and keys go through MoveTo, which clamps the value, repaints on a change and
// sends a scroll code through Tell; TBM_SETPOS and the range messages change the position without
// a notice. ChannelRect is the base of the geometry: Offset turns a value into pixels along it,
// ValueAt turns pixels back, and ThumbRect and the tics are placed by Offset. MouseDown starts
// either a drag or a page and takes the capture, and MouseUp ends both.
constexpr int kThumbWidth = 11;
constexpr int kChannel = 4;

class TrackBarControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        window_ = window;
        return 0;
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
      case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_LBUTTONDOWN:
        MouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_MOUSEMOVE:
        if (dragging_) Drag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_LBUTTONUP:
        MouseUp();
        return 0;
      case WM_CAPTURECHANGED:
        // Another window took the capture, so the drag or page ends with the same notices as a
        // release. ReleaseCapture in MouseUp also leads here, but by then both flags are clear.
        if (dragging_ || paging_) MouseUp();
        return 0;
      case WM_KEYDOWN:
        Key(static_cast<int>(wParam));
        return 0;
      case WM_KEYUP:
        // The same keys that Key moves by; a key added there needs adding here, or its move never
        // gets a TB_ENDTRACK.
        if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR ||
            wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END)
          Tell(TB_ENDTRACK);
        return 0;
      case TBM_GETPOS:
        return pos_;
      case TBM_SETPOS:
        pos_ = Clamp(static_cast<int>(lParam));
        if (wParam) InvalidateRect(window, nullptr, FALSE);
        return 0;
      case TBM_GETRANGEMIN:
        return min_;
      case TBM_GETRANGEMAX:
        return max_;
      case TBM_SETRANGE:
        // Both halves are signed 16-bit values, so a low word of 0xFFF6 is a minimum of -10.
        // TBM_SETRANGEMIN and TBM_SETRANGEMAX take the full int.
        SetRange(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)), wParam != 0);
        return 0;
      case TBM_SETRANGEMIN:
        SetRange(static_cast<int>(lParam), max_, wParam != 0);
        return 0;
      case TBM_SETRANGEMAX:
        SetRange(min_, static_cast<int>(lParam), wParam != 0);
        return 0;
      case TBM_SETPAGESIZE: {
        const int old = page_;
        page_ = static_cast<int>(lParam);
        return old;
      }
      case TBM_GETPAGESIZE:
        return page_;
      case TBM_SETLINESIZE: {
        const int old = line_;
        line_ = static_cast<int>(lParam);
        return old;
      }
      case TBM_GETLINESIZE:
        return line_;
      case TBM_SETTICFREQ:
        // AutoTics steps by this value, and a step of zero would never reach the maximum.
        frequency_ = std::max(1, static_cast<int>(wParam));
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case TBM_SETTIC:
        // The two ends are refused because they always have a mark of their own, which Paint and
        // TBM_GETNUMTICS add.
        if (static_cast<int>(lParam) <= min_ || static_cast<int>(lParam) >= max_) return FALSE;
        tics_.push_back(static_cast<int>(lParam));
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
      case TBM_CLEARTICS:
        tics_.clear();
        if (wParam) InvalidateRect(window, nullptr, FALSE);
        return 0;
      case TBM_GETNUMTICS:
        if (StyleOf(window) & TBS_NOTICKS) return 0;
        // The 2 stands for the ends. With a range of 0 to 100 and a frequency of 20, AutoTics
        // gives 20, 40, 60 and 80, and the answer is 6.
        return static_cast<LRESULT>(2 + ((StyleOf(window) & TBS_AUTOTICKS) ? AutoTics().size() : tics_.size()));
      case TBM_SETSEL:
        selStart_ = static_cast<SHORT>(LOWORD(lParam));
        selEnd_ = static_cast<SHORT>(HIWORD(lParam));
        if (wParam) InvalidateRect(window, nullptr, FALSE);
        return 0;
      case TBM_GETSELSTART:
        return selStart_;
      case TBM_GETSELEND:
        return selEnd_;
      case TBM_GETTHUMBRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = ThumbRect();
        return 0;
      case TBM_GETCHANNELRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = ChannelRect();
        return 0;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  bool Vertical() const { return (StyleOf(window_) & TBS_VERT) != 0; }
  // std::clamp needs a lower bound that is not above the upper one.
  int Clamp(int value) const { return std::clamp(value, min_, std::max(min_, max_)); }

  void SetRange(int min, int max, bool redraw) {
    min_ = min;
    // A maximum below the minimum is raised to it: setting the minimum to 150 while the maximum is
    // 100 gives 150 to 150. The position is then pulled into the new range.
    max_ = std::max(min, max);
    pos_ = Clamp(pos_);
    if (redraw) InvalidateRect(window_, nullptr, FALSE);
  }

  std::vector<int> AutoTics() const {
    std::vector<int> tics;
    for (int v = min_ + frequency_; v < max_; v += frequency_) tics.push_back(v);
    return tics;
  }

  // The channel runs along the middle, half a thumb in from each end.
  RECT ChannelRect() const {
    RECT client;
    GetClientRect(window_, &client);
    // This comes to 7: the thumb reaches 5 pixels past its middle and 2 more stay free at the
    // edge. In a client width of 214 the channel runs from 7 to 207.
    const int half = kThumbWidth / 2 + 2;
    if (Vertical()) {
      const int x = (client.right - kChannel) / 2;
      return RECT{x, client.top + half, x + kChannel, client.bottom - half};
    }
    const int y = (client.bottom - kChannel) / 2;
    return RECT{client.left + half, y, client.right - half, y + kChannel};
  }

  int Offset(int value) const {
    const RECT c = ChannelRect();
    const int length = Vertical() ? c.bottom - c.top : c.right - c.left;
    // At least 1, since the minimum and maximum may be equal. The product is taken in 64 bits so a
    // wide range does not overflow. With 0 to 100 on 200 pixels, 25 gives 50.
    const int span = std::max(1, max_ - min_);
    return static_cast<int>(static_cast<long long>(value - min_) * length / span);
  }

  RECT ThumbRect() const {
    RECT client;
    GetClientRect(window_, &client);
    const RECT c = ChannelRect();
    if (Vertical()) {
      const int y = c.top + Offset(pos_);
      return RECT{client.left + 2, y - kThumbWidth / 2, client.right - 2, y + kThumbWidth / 2 + 1};
    }
    const int x = c.left + Offset(pos_);
    // The right edge is exclusive, hence the + 1 for a width of 11. A middle at 57 gives 52 to 63.
    return RECT{x - kThumbWidth / 2, client.top + 2, x + kThumbWidth / 2 + 1, client.bottom - 2};
  }

  int ValueAt(POINT p) const {
    const RECT c = ChannelRect();
    const int length = std::max<int>(1, Vertical() ? c.bottom - c.top : c.right - c.left);
    const int along = Vertical() ? p.y - c.top : p.x - c.left;
    const long long span = max_ - min_;
    // Adding half the length rounds to the nearest value. With 0 to 100 on 200 pixels, 50 gives
    // 5100 / 200 = 25 and 51 gives 5200 / 200 = 26. Points past the ends of the channel are
    // clamped.
    return Clamp(min_ + static_cast<int>((static_cast<long long>(along) * span + length / 2) / length));
  }

  void Tell(int code) {
    // The position travels in 16 bits; a parent with a larger range has to ask with TBM_GETPOS.
    // The control's handle in lParam tells this notice from one of the parent's own scroll bar.
    SendMessage(GetParent(window_), Vertical() ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos_)), reinterpret_cast<LPARAM>(window_));
  }

  void MoveTo(int value, int code) {
    value = Clamp(value);
    if (value != pos_) {
      pos_ = value;
      InvalidateRect(window_, nullptr, FALSE);
    }
    // Sent even when the value did not change, as when End is pressed at the maximum. Drag makes
    // its own test first, so small moves within one value stay silent.
    Tell(code);
  }

  void MouseDown(POINT p) {
    SetFocus(window_);
    const RECT thumb = ThumbRect();
    // With the capture, moves and the release arrive even when the pointer leaves the control.
    SetCapture(window_);
    if (PtInRect(&thumb, p) && !(StyleOf(window_) & TBS_NOTHUMB)) {
      dragging_ = true;
      // The distance from the thumb's middle to the pointer, which Drag takes off again so the
      // thumb does not jump. A thumb of 52 to 63 has its middle at 57; pressed at 60 it gives 3.
      grab_ = (Vertical() ? p.y - (thumb.top + thumb.bottom) / 2 : p.x - (thumb.left + thumb.right) / 2);
      return;
    }
    // A page towards the click.
    paging_ = true;
    // The minimum is at the left or the top, so a click before the thumb lowers the position. One
    // press moves one page.
    const bool before = Vertical() ? p.y < thumb.top : p.x < thumb.left;
    MoveTo(pos_ + (before ? -page_ : page_), before ? TB_PAGEUP : TB_PAGEDOWN);
  }

  void Drag(POINT p) {
    if (Vertical()) p.y -= grab_;
    else p.x -= grab_;
    const int value = ValueAt(p);
    if (value != pos_) MoveTo(value, TB_THUMBTRACK);
  }

  void MouseUp() {
    const bool wasDragging = dragging_;
    if (!dragging_ && !paging_) return;
    // Cleared before the capture is released, because WM_CAPTURECHANGED arrives during that call
    // and would otherwise send the notices twice.
    dragging_ = paging_ = false;
    if (GetCapture() == window_) ReleaseCapture();
    if (wasDragging) Tell(TB_THUMBPOSITION);
    Tell(TB_ENDTRACK);
  }

  void Key(int key) {
    switch (key) {
      case VK_LEFT:
      case VK_UP: MoveTo(pos_ - line_, TB_LINEUP); break;
      case VK_RIGHT:
      case VK_DOWN: MoveTo(pos_ + line_, TB_LINEDOWN); break;
      case VK_PRIOR: MoveTo(pos_ - page_, TB_PAGEUP); break;
      case VK_NEXT: MoveTo(pos_ + page_, TB_PAGEDOWN); break;
      case VK_HOME: MoveTo(min_, TB_TOP); break;
      case VK_END: MoveTo(max_, TB_BOTTOM); break;
      default: break;
    }
  }

  LRESULT CustomDraw(DWORD stage, DWORD_PTR part, HDC hdc, const RECT& r) {
    NMCUSTOMDRAW draw{};
    draw.hdr = NMHDR{window_, static_cast<UINT_PTR>(GetDlgCtrlID(window_)), NM_CUSTOMDRAW};
    draw.dwDrawStage = stage;
    draw.hdc = hdc;
    draw.rc = r;
    draw.dwItemSpec = part;
    // The parent's answer is a set of CDRF_ flags, which Part and Paint act on.
    draw.uItemState = GetFocus() == window_ ? CDIS_FOCUS : 0u;
    return SendMessage(GetParent(window_), WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
  }

  // Draws one part unless the parent draws it; asks afterwards when it wants.
  template <class Draw>
  void Part(LRESULT wants, DWORD_PTR part, HDC hdc, const RECT& r, Draw draw) {
    LRESULT answer = CDRF_DODEFAULT;
    // The parent is asked about single parts only if it requested that at CDDS_PREPAINT; otherwise
    // the part is simply drawn.
    if (wants & CDRF_NOTIFYITEMDRAW) answer = CustomDraw(CDDS_ITEMPREPAINT, part, hdc, r);
    if (!(answer & CDRF_SKIPDEFAULT)) draw();
    if (answer & CDRF_NOTIFYPOSTPAINT) CustomDraw(CDDS_ITEMPOSTPAINT, part, hdc, r);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    HBRUSH background = ControlColors(window_, hdc, WM_CTLCOLORSTATIC);
    const LRESULT wants = CustomDraw(CDDS_PREPAINT, 0, hdc, client);
    if (!(wants & CDRF_SKIPDEFAULT)) {
      FillRect(hdc, &client, background ? background : GetSysColorBrush(COLOR_BTNFACE));
      const RECT channel = ChannelRect();
      Part(wants, TBCD_TICS, hdc, client, [&] {
        // Tested inside the drawing step, so a parent that draws the tics itself is still asked.
        if (StyleOf(window_) & TBS_NOTICKS) return;
        // A copy, so that adding the two ends does not grow tics_.
        std::vector<int> tics = (StyleOf(window_) & TBS_AUTOTICKS) ? AutoTics() : tics_;
        tics.push_back(min_);
        tics.push_back(max_);
        for (int v : tics) {
          RECT mark = Vertical() ? RECT{client.right - 6, channel.top + Offset(v), client.right - 2, channel.top + Offset(v) + 1}
                                 : RECT{channel.left + Offset(v), client.bottom - 6, channel.left + Offset(v) + 1, client.bottom - 2};
          FillRect(hdc, &mark, GetSysColorBrush(COLOR_BTNTEXT));
        }
      });
      Part(wants, TBCD_CHANNEL, hdc, channel, [&] {
        RECT c = channel;
        DrawEdge(hdc, &c, EDGE_SUNKEN, BF_RECT);
      });
      if (!(StyleOf(window_) & TBS_NOTHUMB)) {
        const RECT thumb = ThumbRect();
        Part(wants, TBCD_THUMB, hdc, thumb, [&] {
          RECT t = thumb;
          FillRect(hdc, &t, GetSysColorBrush(dragging_ ? COLOR_BTNSHADOW : COLOR_BTNFACE));
          DrawEdge(hdc, &t, EDGE_RAISED, BF_RECT);
        });
      }
      if (GetFocus() == window_) DrawFocusRect(hdc, &client);
    }
    // Outside the block above, so a parent that skipped the default drawing can still get this
    // notice.
    if (wants & CDRF_NOTIFYPOSTPAINT) CustomDraw(CDDS_POSTPAINT, 0, hdc, client);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  int page_ = 20;  // documented default: a fifth of the default range
  int line_ = 1;
  int frequency_ = 1;
  int selStart_ = 0;
  int selEnd_ = 0;
  std::vector<int> tics_;
  bool dragging_ = false;
  bool paging_ = false;
  // Signed, in pixels along the channel.
  int grab_ = 0;
};

}  // namespace

bool RegisterTrackBarClass() { return RegisterControlClass(TRACKBAR_CLASS, &ControlProc<TrackBarControl>, IDC_ARROW); }

}  // namespace lumira::user
