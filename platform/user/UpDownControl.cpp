// The up-down control ("msctls_updown32"): two arrow buttons stepping a
// position inside a range, accelerating while held, asking the parent
// (UDN_DELTAPOS) before each step and telling it with WM_VSCROLL or
// WM_HSCROLL; it can sit beside a buddy window and show the position in it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/ScrollBarParts.h"

namespace lumira::user {

namespace {

constexpr UINT_PTR kUpDownControlRepeatTimer = 1;
constexpr UINT kUpDownControlFirstRepeat = 500;
constexpr UINT kUpDownControlNextRepeat = 100;

class UpDownControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        window_ = window;
        if (StyleOf(window) & UDS_AUTOBUDDY) SetBuddy(GetWindow(window, GW_HWNDPREV));
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_LBUTTONDOWN: {
        const int direction = DirectionAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (!direction) return 0;
        pressed_ = direction;
        pressTime_ = GetTickCount();
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
        // The repeat counts from the press.
        SetTimer(window, kUpDownControlRepeatTimer, kUpDownControlFirstRepeat, nullptr);
        Step(direction);
        return 0;
      }
      case WM_TIMER:
        if (wParam == kUpDownControlRepeatTimer && pressed_) {
          SetTimer(window, kUpDownControlRepeatTimer, kUpDownControlNextRepeat, nullptr);
          Step(pressed_);
        }
        return 0;
      case WM_LBUTTONUP:
      case WM_CAPTURECHANGED:
        if (pressed_) {
          pressed_ = 0;
          KillTimer(window, kUpDownControlRepeatTimer);
          if (message == WM_LBUTTONUP && GetCapture() == window) ReleaseCapture();
          InvalidateRect(window, nullptr, FALSE);
          Scrolled(SB_ENDSCROLL);
        }
        return 0;
      case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_RIGHT) Step(1), Scrolled(SB_ENDSCROLL);
        if (wParam == VK_DOWN || wParam == VK_LEFT) Step(-1), Scrolled(SB_ENDSCROLL);
        return 0;
      case UDM_SETRANGE:
        return SetRange(static_cast<SHORT>(HIWORD(lParam)), static_cast<SHORT>(LOWORD(lParam)));
      case UDM_SETRANGE32:
        return SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
      case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(max_), static_cast<WORD>(min_));
      case UDM_GETRANGE32:
        if (auto* min = reinterpret_cast<int*>(wParam)) *min = min_;
        if (auto* max = reinterpret_cast<int*>(lParam)) *max = max_;
        return 0;
      case UDM_SETPOS:
      case UDM_SETPOS32: {
        const int old = pos_;
        const int next = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lParam)) : static_cast<int>(lParam);
        SetPos(Clamp(next));
        return message == UDM_SETPOS ? static_cast<LRESULT>(static_cast<WORD>(old)) : old;
      }
      case UDM_GETPOS:
        ReadBuddy();
        return MAKELONG(static_cast<WORD>(pos_), 0);
      case UDM_GETPOS32:
        ReadBuddy();
        if (auto* failed = reinterpret_cast<BOOL*>(lParam)) *failed = FALSE;
        return pos_;
      case UDM_SETBUDDY: {
        HWND old = buddy_;
        SetBuddy(reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(old);
      }
      case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(buddy_);
      case UDM_SETACCEL: {
        const auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
        if (!accel || wParam == 0) return FALSE;
        accel_.assign(accel, accel + wParam);
        return TRUE;
      }
      case UDM_GETACCEL: {
        auto* out = reinterpret_cast<UDACCEL*>(lParam);
        const size_t n = std::min<size_t>(wParam, accel_.size());
        if (out) std::copy_n(accel_.begin(), n, out);
        return static_cast<LRESULT>(accel_.size());
      }
      case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16) return 0;
        const int old = base_;
        base_ = static_cast<int>(wParam);
        ShowInBuddy();
        return old;
      }
      case UDM_GETBASE:
        return base_;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  bool Horizontal() const { return (StyleOf(window_) & UDS_HORZ) != 0; }

  int Clamp(int value) const { return std::clamp(value, std::min(min_, max_), std::max(min_, max_)); }

  LRESULT SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    pos_ = Clamp(pos_);
    return 0;
  }

  // +1 for the up (right) button, -1 for the down (left) one, 0 outside.
  int DirectionAt(POINT p) const {
    RECT client;
    GetClientRect(window_, &client);
    if (!PtInRect(&client, p)) return 0;
    if (Horizontal()) return p.x >= client.right / 2 ? 1 : -1;
    return p.y < client.bottom / 2 ? 1 : -1;
  }

  // The step for how long the button has been held: the last acceleration
  // whose time has come, the first one before any has.
  int Increment() const {
    const DWORD held = GetTickCount() - pressTime_;
    int step = static_cast<int>(accel_.front().nInc);
    for (const UDACCEL& a : accel_)
      if (static_cast<DWORD>(a.nSec) * 1000 <= held) step = static_cast<int>(a.nInc);
    return std::max(step, 1);
  }

  void Step(int direction) {
    // The up button moves towards the maximum, whichever way the range runs.
    const int towardsMax = max_ >= min_ ? 1 : -1;
    const int delta = direction * towardsMax * (pressed_ ? Increment() : static_cast<int>(accel_.front().nInc));
    ReadBuddy();
    NMUPDOWN notice{{window_, static_cast<UINT_PTR>(GetDlgCtrlID(window_)), UDN_DELTAPOS}, pos_, delta};
    if (SendMessage(GetParent(window_), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice))) return;
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    long long next = static_cast<long long>(pos_) + notice.iDelta;
    if (next < lo || next > hi) {
      if (StyleOf(window_) & UDS_WRAP)
        next = next > hi ? lo : hi;
      else
        next = std::clamp<long long>(next, lo, hi);
    }
    if (static_cast<int>(next) == pos_) return;
    SetPos(static_cast<int>(next));
    Scrolled(SB_THUMBPOSITION);
  }

  void Scrolled(int code) {
    SendMessage(GetParent(window_), Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos_)), reinterpret_cast<LPARAM>(window_));
  }

  void SetPos(int pos) {
    pos_ = pos;
    ShowInBuddy();
  }

  void ShowInBuddy() {
    if (!buddy_ || !(StyleOf(window_) & UDS_SETBUDDYINT)) return;
    std::string text;
    if (base_ == 16) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(pos_));
      text = hex;
    } else {
      text = std::to_string(std::abs(static_cast<long long>(pos_)));
      if (!(StyleOf(window_) & UDS_NOTHOUSANDS))
        for (int at = static_cast<int>(text.size()) - 3; at > 0; at -= 3) text.insert(static_cast<size_t>(at), ",");
      if (pos_ < 0) text.insert(0, "-");
    }
    SetWindowText(buddy_, text.c_str());
  }

  // A buddy showing the position may have been edited by the user.
  void ReadBuddy() {
    if (!buddy_ || !(StyleOf(window_) & UDS_SETBUDDYINT)) return;
    std::string text = WindowTextOf(buddy_);
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    if (text.empty()) return;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, base_ == 16 ? 16 : 10);
    if (end && *end == '\0') pos_ = Clamp(static_cast<int>(value));
  }

  void SetBuddy(HWND buddy) {
    buddy_ = IsWindow(buddy) ? buddy : nullptr;
    const DWORD style = StyleOf(window_);
    if (!buddy_ || !(style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) {
      ShowInBuddy();
      return;
    }
    // The control takes its place inside the buddy's edge, the buddy gives up that width.
    RECT r;
    GetWindowRect(buddy_, &r);
    MapWindowPoints(nullptr, GetParent(buddy_), reinterpret_cast<POINT*>(&r), 2);
    RECT own;
    GetWindowRect(window_, &own);
    const int width = std::max<int>(1, own.right - own.left);
    if (style & UDS_ALIGNRIGHT) {
      SetWindowPos(window_, nullptr, r.right - width, r.top, width, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      SetWindowPos(buddy_, nullptr, r.left, r.top, r.right - r.left - width, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      SetWindowPos(window_, nullptr, r.left, r.top, width, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      SetWindowPos(buddy_, nullptr, r.left + width, r.top, r.right - r.left - width, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowInBuddy();
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    const bool enabled = IsWindowEnabled(window_) != FALSE;
    RECT first = client, second = client;
    if (Horizontal()) {
      first.right = second.left = client.right / 2;
      PaintArrowButton(hdc, first, false, true, pressed_ < 0, enabled);
      PaintArrowButton(hdc, second, false, false, pressed_ > 0, enabled);
    } else {
      first.bottom = second.top = client.bottom / 2;
      PaintArrowButton(hdc, first, true, true, pressed_ > 0, enabled);
      PaintArrowButton(hdc, second, true, false, pressed_ < 0, enabled);
    }
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  HWND buddy_ = nullptr;
  int min_ = 100;  // as documented: the up button counts down until a range is set
  int max_ = 0;
  int pos_ = 0;
  int base_ = 10;
  int pressed_ = 0;
  DWORD pressTime_ = 0;
  std::vector<UDACCEL> accel_{{0, 1}, {2, 5}, {5, 20}};
};

}  // namespace

bool RegisterUpDownClass() { return RegisterControlClass(UPDOWN_CLASS, &ControlProc<UpDownControl>, IDC_ARROW); }

}  // namespace lumira::user
