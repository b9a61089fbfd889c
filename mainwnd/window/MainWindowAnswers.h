#pragma once
// The engines, playback and video ask the main window through ports of
// their own, answered by small adapters (CEngineWindow, CPlaybackWindow,
// CVideoMainWindow). Every answer asks the window while one stands and
// gives the answer of "no window" otherwise; the answers more than one port
// asks for are given here once.

#include <utility>

#include "mainwnd/window/CKestruneDlg.h"

namespace mainwindow {

// What `ask` answers for the standing main window, else `none`.
template <typename Question, typename Answer>
Answer Ask(Question&& ask, Answer none) {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main ? static_cast<Answer>(std::forward<Question>(ask)(*main)) : none;
}

// `tell` done to the standing main window; nothing without one.
template <typename Order>
void Tell(Order&& tell) {
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) std::forward<Order>(tell)(*main);
}

// The window's handle; null while it has none.
HWND Handle();
bool IsFullscreen();
// The full-screen view's window while full screen is on, else null.
HWND FullscreenWindow();
// "Start slideshow" pressed again.
void ToggleSlideshow();

}  // namespace mainwindow
