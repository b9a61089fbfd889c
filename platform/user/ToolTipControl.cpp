// The tooltip control ("tooltips_class32"): tools are areas of windows, or
// windows themselves (TTF_IDISHWND). Mouse messages relayed to it find the
// tool under the pointer; after the initial delay (on the platform clock)
// the tool's text is asked for with TTN_NEEDTEXT when it has none of its
// own, and shown in a small pop-up next to the pointer until the pointer
// leaves the tool, a button is pressed or the automatic time runs out.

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

// Shows a small tip for the tool under the pointer, driven by relayed mouse messages and two
// timers on the control's own window. A relayed move reaches Relay, which makes the tool found by
// ToolAt the pending one and starts the show timer. When that timer fires, Show turns the pending
// tool into the current one, fetches its text, sizes and shows the window and starts the pop
// timer. Pop hides the window and tells the tool's owner. The pending and current tools are
// pointers into the tool vector, so they hold only while its elements stay in place.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr UINT kLastNcMouse = 0x00A9;  // WM_NCMBUTTONDBLCLK

// A tool is known by the pair of info.hwnd and info.uId. info.lpszText stays as the caller gave
// it, because Show compares it with LPSTR_TEXTCALLBACK; the words to display are the control's own
// copy in text.
struct Tool {
  TOOLINFO info{};
  std::string text;  // when not asked for
};

class ToolTipControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        window_ = window;
        return 0;
      // Lets the mouse through to the window of the same thread below, so a tip that lies under
      // the pointer does not take the moves meant for the tool.
      case WM_NCHITTEST:
        return HTTRANSPARENT;
      case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
      // Paint fills the whole client area itself, so erasing first would only flicker.
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_TIMER:
        if (wParam == kShowTimer) {
          // A window timer repeats until it is killed; killing it here makes the delay fire once.
          KillTimer(window, kShowTimer);
          Show();
        } else if (wParam == kPopTimer) {
          Pop();
        }
        return 0;
      case TTM_ACTIVATE:
        active_ = wParam != 0;
        // A delay still running is not stopped here; Show tests active_ when it ends and shows
        // nothing.
        if (!active_) Pop();
        return 0;
      case TTM_SETDELAYTIME: {
        // The delay is the signed low word, so -1 arrives as 0xFFFF, reads as negative and
        // restores the default. TTDT_AUTOMATIC sets both times: 300 gives an initial delay of 300
        // ms and a display time of 3000 ms.
        const int value = static_cast<SHORT>(LOWORD(lParam));
        if (wParam == TTDT_AUTOMATIC) {
          initial_ = value < 0 ? GetDoubleClickTime() : static_cast<UINT>(value);
          autopop_ = initial_ * 10;
        } else if (wParam == TTDT_INITIAL) {
          initial_ = value < 0 ? GetDoubleClickTime() : static_cast<UINT>(value);
        } else if (wParam == TTDT_AUTOPOP) {
          autopop_ = value < 0 ? GetDoubleClickTime() * 10 : static_cast<UINT>(value);
        }
        return 0;
      }
      case TTM_GETDELAYTIME:
        return wParam == TTDT_AUTOPOP ? autopop_ : initial_;
      case TTM_ADDTOOL:
        return Add(reinterpret_cast<const TOOLINFO*>(lParam)) ? TRUE : FALSE;
      case TTM_DELTOOL:
        if (const auto* info = reinterpret_cast<const TOOLINFO*>(lParam)) Remove(info->hwnd, info->uId);
        return 0;
      case TTM_NEWTOOLRECT:
        if (const auto* info = reinterpret_cast<const TOOLINFO*>(lParam))
          if (Tool* tool = Find(info->hwnd, info->uId)) tool->info.rect = info->rect;
        return 0;
      case TTM_UPDATETIPTEXT:
        if (const auto* info = reinterpret_cast<const TOOLINFO*>(lParam))
          if (Tool* tool = Find(info->hwnd, info->uId)) SetText(*tool, info->lpszText, info->hinst);
        return 0;
      case TTM_GETTOOLINFO: {
        auto* info = reinterpret_cast<TOOLINFO*>(lParam);
        const Tool* tool = info ? Find(info->hwnd, info->uId) : nullptr;
        if (!tool) return FALSE;
        // The stored struct overwrites the caller's, so the caller's own lpszText is saved and put
        // back; TTM_GETTEXT is the way to get the words.
        LPSTR keep = info->lpszText;
        *info = tool->info;
        info->lpszText = keep;
        return TRUE;
      }
      case TTM_GETTEXT: {
        auto* info = reinterpret_cast<TOOLINFO*>(lParam);
        const Tool* tool = info ? Find(info->hwnd, info->uId) : nullptr;
        if (tool && info->lpszText) {
          // A zero wParam means a buffer of 80 bytes, which the caller must then provide.
          const size_t size = wParam ? wParam : 80;
          utf8::CopyTerminated(info->lpszText, size, tool->text.data(), tool->text.size());
        }
        return 0;
      }
      case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(tools_.size());
      case TTM_SETMAXTIPWIDTH: {
        const int old = maxWidth_;
        maxWidth_ = static_cast<int>(lParam);
        return old;
      }
      case TTM_POP:
        Pop();
        return 0;
      case TTM_RELAYEVENT:
        if (const auto* relayed = reinterpret_cast<const MSG*>(lParam)) Relay(*relayed);
        return 0;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  Tool* Find(HWND hwnd, UINT_PTR id) {
    for (Tool& tool : tools_)
      if (tool.info.hwnd == hwnd && tool.info.uId == id) return &tool;
    return nullptr;
  }

  void SetText(Tool& tool, LPSTR text, HINSTANCE instance) {
    // The pointer is kept as a marker even when nothing is copied: a callback or null text leaves
    // the tool's text empty.
    tool.info.lpszText = text;
    tool.text.clear();
    if (text == LPSTR_TEXTCALLBACK || !text) return;
    // A pointer that is really a small number names a string resource in instance. Null passes
    // this test too, so it has to be ruled out before.
    if (IS_INTRESOURCE(text)) {
      char buffer[512] = "";
      LoadString(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buffer, sizeof buffer);
      tool.text = buffer;
    } else {
      tool.text = text;
    }
  }

  bool Add(const TOOLINFO* info) {
    if (!info || info->cbSize < sizeof(TOOLINFO) - sizeof(LPARAM)) return false;
    // Adding a known pair again replaces the tool, and the new one goes to the end of ToolAt's
    // search order.
    if (Find(info->hwnd, info->uId)) Remove(info->hwnd, info->uId);
    Tool tool;
    tool.info = *info;
    SetText(tool, info->lpszText, info->hinst);
    tools_.push_back(tool);
    return true;
  }

  void Remove(HWND hwnd, UINT_PTR id) {
    // Pop reads the tool through current_ for its TTN_POP notice, so it must run before the erase.
    if (current_ && current_->info.hwnd == hwnd && current_->info.uId == id) Pop();
    tools_.erase(std::remove_if(tools_.begin(), tools_.end(),
                                [&](const Tool& t) { return t.info.hwnd == hwnd && t.info.uId == id; }),
                 tools_.end());
    // The erase moves later elements down, so a pointer kept across it could name a different
    // tool.
    current_ = nullptr;
    pending_ = nullptr;
  }

  // The tool under a mouse message's point.
  Tool* ToolAt(const MSG& m) {
    POINT screen{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    // Non-client messages carry screen coordinates, the others client coordinates. WM_MOUSEMOVE
    // (0x0200) lies outside 0x00A0 to 0x00A9 and is converted.
    if (m.message < WM_NCMOUSEMOVE || m.message > kLastNcMouse) ClientToScreen(m.hwnd, &screen);
    for (Tool& tool : tools_) {
      if (tool.info.uFlags & TTF_IDISHWND) {
        HWND own = reinterpret_cast<HWND>(tool.info.uId);
        RECT r;
        if (IsWindow(own) && IsWindowVisible(own) && GetWindowRect(own, &r) && PtInRect(&r, screen)) return &tool;
        continue;
      }
      POINT p = screen;
      ScreenToClient(tool.info.hwnd, &p);
      // The rectangle is in client coordinates of the tool's window, and the message must come
      // from that window or one below it. Where tools overlap, the one earlier in tools_ wins.
      if (PtInRect(&tool.info.rect, p) && (m.hwnd == tool.info.hwnd || IsChild(tool.info.hwnd, m.hwnd)))
        return &tool;
    }
    return nullptr;
  }

  void Relay(const MSG& m) {
    if (!active_) return;
    const bool move = m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE;
    // These ranges take in the button releases as well as presses and double clicks, so any of
    // them ends the tip.
    const bool button = (m.message >= WM_LBUTTONDOWN && m.message <= WM_MBUTTONDBLCLK) ||
                        (m.message >= WM_NCLBUTTONDOWN && m.message <= kLastNcMouse);
    if (button) {
      Pop();
      pending_ = nullptr;
      KillTimer(window_, kShowTimer);
      return;
    }
    if (!move) return;
    Tool* tool = ToolAt(m);
    // Stored even when the tool stays the same, so that Show places the tip by the latest pointer
    // position.
    point_ = POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    if (m.message == WM_MOUSEMOVE) ClientToScreen(m.hwnd, &point_);
    // Moving within one tool does not restart the delay; it counts from entering the tool. After
    // Pop by the automatic time both pointers are null, so the next move starts a new delay.
    if (tool == (current_ ? current_ : pending_)) return;
    Pop();
    pending_ = tool;
    if (tool)
      SetTimer(window_, kShowTimer, initial_, nullptr);
    else
      KillTimer(window_, kShowTimer);
  }

  void Show() {
    Tool* tool = pending_;
    pending_ = nullptr;
    if (!tool || !active_) return;
    std::string text = tool->text;
    if (tool->info.lpszText == LPSTR_TEXTCALLBACK) {
      NMTTDISPINFO ask{};
      ask.hdr = NMHDR{window_, tool->info.uId, TTN_NEEDTEXT};
      ask.uFlags = tool->info.uFlags;
      ask.lParam = tool->info.lParam;
      SendMessage(tool->info.hwnd, WM_NOTIFY, static_cast<WPARAM>(tool->info.uId), reinterpret_cast<LPARAM>(&ask));
      ask.szText[sizeof ask.szText - 1] = '\0';
      // lpszText went out as null, so if it is still null the answer is in szText. Otherwise it is
      // a resource id or the owner's own string.
      if (!ask.lpszText) {
        text = ask.szText;
      } else if (IS_INTRESOURCE(ask.lpszText)) {
        char buffer[512] = "";
        LoadString(ask.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(ask.lpszText)), buffer, sizeof buffer);
        text = buffer;
      } else if (ask.lpszText != LPSTR_TEXTCALLBACK) {
        text = ask.lpszText;
      }
    }
    if (text.empty()) return;  // nothing to say: no tip
    if (!IsWindow(tool->info.hwnd)) return;
    // The returns above leave no tool current or pending, so the next move over the tool tries
    // again.
    current_ = tool;
    SetWindowText(window_, text.c_str());
    // The tip's size from its text, below and right of the pointer.
    HDC hdc = GetDC(window_);
    HGDIOBJ old = SelectObject(hdc, ControlFont(window_));
    // DT_CALCRECT replaces the box with the size of the text; the width limit matters only with
    // DT_WORDBREAK. A text of 100 by 16 gives a window of 108 by 20, and Paint's inset of 4 and 2
    // on each side leaves 100 by 16 again.
    RECT box{0, 0, maxWidth_ > 0 ? maxWidth_ : 4000, 0};
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &box,
             DT_CALCRECT | DT_NOPREFIX | (maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(hdc, old);
    ReleaseDC(window_, hdc);
    SetWindowPos(window_, HWND_TOPMOST, point_.x, point_.y + 20, box.right + 8, box.bottom + 4,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    NMHDR shown{window_, tool->info.uId, TTN_SHOW};
    SendMessage(tool->info.hwnd, WM_NOTIFY, static_cast<WPARAM>(tool->info.uId), reinterpret_cast<LPARAM>(&shown));
    SetTimer(window_, kPopTimer, autopop_, nullptr);
  }

  void Pop() {
    KillTimer(window_, kPopTimer);
    if (!current_) return;
    Tool* tool = current_;
    // Cleared before the notice goes out, so a Pop caused by the owner's handler finds nothing to
    // hide.
    current_ = nullptr;
    SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsWindow(tool->info.hwnd)) {
      NMHDR popped{window_, tool->info.uId, TTN_POP};
      SendMessage(tool->info.hwnd, WM_NOTIFY, static_cast<WPARAM>(tool->info.uId), reinterpret_cast<LPARAM>(&popped));
    }
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(hdc, &client, GetSysColorBrush(COLOR_INFOTEXT));
    HGDIOBJ old = SelectObject(hdc, ControlFont(window_));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    // Show left the tip's text as the window text. The line mode below has to match the one Show
    // measured with.
    const std::string text = WindowTextOf(window_);
    RECT inside = client;
    InflateRect(&inside, -4, -2);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &inside,
             DT_NOPREFIX | (maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
    SelectObject(hdc, old);
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  std::vector<Tool> tools_;
  Tool* current_ = nullptr;  // shown now
  Tool* pending_ = nullptr;  // under the pointer, waiting for the delay
  // In screen coordinates.
  POINT point_{0, 0};
  UINT initial_ = GetDoubleClickTime();
  UINT autopop_ = GetDoubleClickTime() * 10;
  // Zero or less means a single line without a width limit.
  int maxWidth_ = -1;
  bool active_ = true;
};

}  // namespace

bool RegisterToolTipClass() {
  return RegisterControlClass(TOOLTIPS_CLASS, &ControlProc<ToolTipControl>, IDC_ARROW);
}

}  // namespace lumira::user
