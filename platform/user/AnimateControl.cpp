// The animation control ("SysAnimate32"): plays a clip of the resource
// folder, a PNG strip of square frames ("animations/<id>.png") shown one
// after the other at the clip's frame time ("animations/<id>.ms", 100 ms
// when missing) on the platform clock.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace lumira::user {

namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kDefaultFrameTime = 100;

class AnimateControl {
 public:
  ~AnimateControl() { Close(); }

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
      case WM_TIMER:
        if (wParam == kFrameTimer) Advance();
        return 0;
      case ACM_OPEN:
        return Open(reinterpret_cast<LPCSTR>(lParam)) ? TRUE : FALSE;
      case ACM_PLAY:
        return Play(static_cast<int>(wParam), static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)))
                   ? TRUE
                   : FALSE;
      case ACM_STOP:
        Stop();
        return TRUE;
      case ACM_ISPLAYING:
        return playing_ ? TRUE : FALSE;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  void Close() {
    if (strip_) DeleteObject(strip_);
    strip_ = nullptr;
    frames_ = 0;
  }

  bool Open(LPCSTR name) {
    Stop();
    Close();
    InvalidateRect(window_, nullptr, TRUE);
    if (!name) return true;  // a null clip closes the one shown
    if (!IS_INTRESOURCE(name)) return false;
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    strip_ = LoadPngResource("animations", id);
    if (!strip_) return false;
    BITMAP info{};
    GetObject(strip_, sizeof info, &info);
    size_ = std::abs(info.bmHeight);
    frames_ = size_ > 0 ? info.bmWidth / size_ : 0;
    if (frames_ <= 0) {
      Close();
      return false;
    }
    frameTime_ = kDefaultFrameTime;
    if (const auto* item = ResourceTable::Instance().Find(ResourceTable::Kind::AnimationFrameTime, id)) {
      const std::string text(item->data.begin(), item->data.end());
      const long ms = std::strtol(text.c_str(), nullptr, 10);
      if (ms > 0 && ms < 60000) frameTime_ = static_cast<UINT>(ms);
    }
    frame_ = 0;
    if (StyleOf(window_) & ACS_AUTOPLAY) Play(-1, 0, -1);
    return true;
  }

  // From frame `from` to `to` (-1: the last), `repeat` times (-1: without end).
  bool Play(int repeat, int from, int to) {
    if (!frames_ || from < 0 || from >= frames_) return false;
    if (to < 0 || to >= frames_) to = frames_ - 1;
    if (to < from) return false;
    from_ = from;
    to_ = to;
    repeat_ = repeat;
    frame_ = from;
    InvalidateRect(window_, nullptr, FALSE);
    if (repeat == 0) return true;
    if (!playing_) {
      playing_ = true;
      NotifyParent(window_, ACN_START);
    }
    SetTimer(window_, kFrameTimer, frameTime_, nullptr);
    return true;
  }

  void Stop() {
    if (!playing_) return;
    playing_ = false;
    KillTimer(window_, kFrameTimer);
    NotifyParent(window_, ACN_STOP);
  }

  void Advance() {
    if (!playing_) return;
    if (frame_ < to_) {
      ++frame_;
    } else if (repeat_ < 0 || --repeat_ > 0) {
      frame_ = from_;
    } else {
      Stop();
      return;
    }
    InvalidateRect(window_, nullptr, FALSE);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    HBRUSH background = ControlColors(window_, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &client, background ? background : GetSysColorBrush(COLOR_BTNFACE));
    if (strip_) {
      int x = 0, y = 0;
      if (StyleOf(window_) & ACS_CENTER) x = (client.right - size_) / 2, y = (client.bottom - size_) / 2;
      HDC source = CreateCompatibleDC(hdc);
      HGDIOBJ old = SelectObject(source, strip_);
      BitBlt(hdc, x, y, size_, size_, source, frame_ * size_, 0, SRCCOPY);
      SelectObject(source, old);
      DeleteDC(source);
    }
    EndPaint(window_, &paint);
  }

  HWND window_ = nullptr;
  HBITMAP strip_ = nullptr;
  int size_ = 0;
  int frames_ = 0;
  int frame_ = 0;
  int from_ = 0;
  int to_ = 0;
  int repeat_ = 0;
  UINT frameTime_ = kDefaultFrameTime;
  bool playing_ = false;
};

}  // namespace

bool RegisterAnimateClass() { return RegisterControlClass(ANIMATE_CLASS, &ControlProc<AnimateControl>, IDC_ARROW); }

}  // namespace lumira::user
