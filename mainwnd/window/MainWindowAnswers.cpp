/*
 * Each answer goes through Ask or Tell, which look the window up anew on every call, so a missing
 * window yields null, false or no action.
 */
#include "mainwnd/window/MainWindowAnswers.h"

#include "video/fullscreen/IFullscreenView.h"

namespace mainwindow {

HWND Handle() {
  return Ask([](CKestruneDlg& main) { return main.GetSafeHwnd(); }, static_cast<HWND>(nullptr));
}

bool IsFullscreen() {
  return Ask([](CKestruneDlg& main) { return main.IsFullscreen(); }, false);
}

HWND FullscreenWindow() {
  IFullscreenView* view = GetFullscreenView();
  return IsFullscreen() && view ? view->GetSafeHwnd() : nullptr;
}

void ToggleSlideshow() {
  Tell([](CKestruneDlg& main) { main.ToggleSlideshow(); });
}

}  // namespace mainwindow
