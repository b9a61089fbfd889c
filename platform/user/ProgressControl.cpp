// The progress bar ("msctls_progress32"): a sunken frame filled from the
// left in the highlight colour by the share of its position in its range.
// The range is 0 to 100 until set and the step 10; a position is held
// inside the range. A disabled bar is filled in the grey-text colour, so
// a value the device could not tell reads as not available.

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Controls.h"

namespace lumira::user {

namespace {

class ProgressControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        window_ = window;
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_ENABLE:
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
      case PBM_SETRANGE:
        return SetRange(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
      case PBM_SETRANGE32:
        return SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
      case PBM_GETRANGE:
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{low_, high_};
        return wParam ? low_ : high_;
      case PBM_SETPOS:
        return MoveTo(static_cast<int>(wParam));
      case PBM_DELTAPOS:
        return MoveTo(position_ + static_cast<int>(wParam));
      case PBM_SETSTEP: {
        const int old = step_;
        step_ = static_cast<int>(wParam);
        return old;
      }
      case PBM_STEPIT: {
        // Stepping past the end starts again from the beginning, as a bar
        // that only counts steps expects.
        const int old = position_;
        const long long span = static_cast<long long>(high_) - low_;
        long long next = static_cast<long long>(position_) + step_;
        if (span > 0 && next > high_) next = low_ + (next - high_) % span;
        if (span > 0 && next < low_) next = high_ - (low_ - next) % span;
        MoveTo(static_cast<int>(next));
        return old;
      }
      case PBM_GETPOS:
        return position_;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  // Answers the old range as two 16-bit halves, as PBM_SETRANGE does.
  LRESULT SetRange(int low, int high) {
    const LRESULT old = MAKELONG(static_cast<WORD>(low_), static_cast<WORD>(high_));
    low_ = low;
    high_ = std::max(low, high);
    position_ = std::clamp(position_, low_, high_);
    InvalidateRect(window_, nullptr, FALSE);
    return old;
  }

  LRESULT MoveTo(int position) {
    const int old = position_;
    position_ = std::clamp(position, low_, high_);
    if (position_ != old) InvalidateRect(window_, nullptr, FALSE);
    return old;
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    HBRUSH background = ControlColors(window_, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &client, background ? background : GetSysColorBrush(COLOR_BTNFACE));
    RECT frame = client;
    DrawEdge(hdc, &frame, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    const int width = frame.right - frame.left;
    const long long span = static_cast<long long>(high_) - low_;
    if (span > 0 && width > 0) {
      RECT bar = frame;
      bar.right = frame.left + static_cast<int>((static_cast<long long>(position_) - low_) * width / span);
      const int colour = IsWindowEnabled(window_) ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT;
      if (bar.right > bar.left) FillRect(hdc, &bar, GetSysColorBrush(colour));
    }
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  int low_ = 0;
  int high_ = 100;
  int position_ = 0;
  int step_ = 10;
};

}  // namespace

bool RegisterProgressClass() { return RegisterControlClass(PROGRESS_CLASS, &ControlProc<ProgressControl>, IDC_ARROW); }

}  // namespace lumira::user
