/*
 * Draws a thread's caret by inverting a rectangle of its owner window, so drawing it a second time
 * restores the pixels. The state is thread-local and tracks whether the rectangle is inverted now;
 * only the blink time is shared between threads. Showing or moving the caret restarts a timer
 * whose callback toggles it. Painting must be bracketed by the before and after calls, which take
 * the caret off and put it back.
 */
#include "platform/user/Caret.h"

#include <atomic>

#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace lumira::user {

namespace {

constexpr UINT_PTR kBlinkTimer = 0xFFF1;

struct CaretState {
  HWND owner = nullptr;
  int width = 1;
  int height = 1;
  POINT pos{0, 0};
  int hidden = 1;      // a new caret is hidden until ShowCaret
  bool drawn = false;  // inverted on the screen now
  bool painting = false;
};

thread_local CaretState t_caret;
std::atomic<UINT> g_blinkTime{530};

void Invert(CaretState& caret) {
  if (!IsWindow(caret.owner)) return;
  HDC hdc = GetDC(caret.owner);
  RECT r{caret.pos.x, caret.pos.y, caret.pos.x + caret.width, caret.pos.y + caret.height};
  InvertRect(hdc, &r);
  ReleaseDC(caret.owner, hdc);
  caret.drawn = !caret.drawn;
}

// Must run before the position, size or owner changes, since only inverting the same rectangle
// again removes the caret.
void Erase(CaretState& caret) {
  if (caret.drawn) Invert(caret);
}

void CALLBACK Blink(HWND, UINT, UINT_PTR, DWORD) {
  CaretState& caret = t_caret;
  if (!caret.owner || caret.hidden > 0 || caret.painting) return;
  Invert(caret);
}

// Shows the caret now and starts its blinking over.
void Restart(CaretState& caret) {
  if (!caret.owner || caret.hidden > 0) return;
  // An already drawn caret is left alone, as a second inversion would erase it. Setting the timer
  // under the same id replaces the running one, so a full interval passes before the next toggle.
  if (!caret.drawn) Invert(caret);
  SetTimer(caret.owner, kBlinkTimer, g_blinkTime, &Blink);
}

}  // namespace

void CaretBeforePaint(HWND window) {
  CaretState& caret = t_caret;
  if (caret.owner != window) return;
  Erase(caret);
  caret.painting = true;
}

void CaretAfterPaint(HWND window) {
  CaretState& caret = t_caret;
  if (caret.owner != window || !caret.painting) return;
  caret.painting = false;
  // The timer was not stopped for painting, so one inversion is enough here.
  if (caret.hidden <= 0) Invert(caret);
}

}  // namespace lumira::user

using lumira::user::t_caret;

BOOL CreateCaret(HWND window, HBITMAP, int width, int height) {
  if (!IsWindow(window)) return FALSE;
  DestroyCaret();
  auto& caret = t_caret;
  caret.owner = window;
  caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  caret.pos = POINT{0, 0};
  caret.hidden = 1;
  caret.drawn = false;
  caret.painting = false;
  return TRUE;
}

BOOL DestroyCaret() {
  auto& caret = t_caret;
  if (!caret.owner) return FALSE;
  lumira::user::Erase(caret);
  if (IsWindow(caret.owner)) KillTimer(caret.owner, lumira::user::kBlinkTimer);
  caret = lumira::user::CaretState{};
  return TRUE;
}

BOOL ShowCaret(HWND window) {
  auto& caret = t_caret;
  if (!caret.owner || (window && window != caret.owner)) return FALSE;
  // Hides nest: after two HideCaret calls the count is 2, and only the second ShowCaret reaches 0
  // and draws. Further calls leave it at 0.
  if (caret.hidden > 0 && --caret.hidden == 0 && !caret.painting) lumira::user::Restart(caret);
  return TRUE;
}

BOOL HideCaret(HWND window) {
  auto& caret = t_caret;
  if (!caret.owner || (window && window != caret.owner)) return FALSE;
  if (caret.hidden++ == 0) {
    lumira::user::Erase(caret);
    KillTimer(caret.owner, lumira::user::kBlinkTimer);
  }
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  auto& caret = t_caret;
  if (!caret.owner) return FALSE;
  if (caret.pos.x == x && caret.pos.y == y) return TRUE;
  // During painting the caret is already erased, so only the position changes and CaretAfterPaint
  // draws it at the new place.
  if (!caret.painting) lumira::user::Erase(caret);
  caret.pos = POINT{x, y};
  if (!caret.painting) lumira::user::Restart(caret);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = t_caret.pos;
  return TRUE;
}

BOOL SetCaretBlinkTime(UINT milliseconds) {
  if (milliseconds == 0) return FALSE;
  // A running timer keeps its old period until the next Restart reads this value.
  lumira::user::g_blinkTime = milliseconds;
  return TRUE;
}

UINT GetCaretBlinkTime() { return lumira::user::g_blinkTime; }
