/*
 * Pumps the whole thread's messages on behalf of one window and reports what stopped the loop.
 */
#include "platform/mfc/WindowLoop.h"

#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/ModalLoops.h"
#include "platform/user/User.h"

WindowLoopEnd RunWindowLoop(HWND window, const bool& ended) {
  lumira::user::ModalLoop loop(window);
  CWinThread* thread = AfxGetThread();
  MSG message;
  while (!ended && ::IsWindow(window) && !loop.Ended()) {
    if (!::GetMessage(&message, nullptr, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      // The quit message was consumed here; posting it again lets the loops further out end as
      // well.
      return WindowLoopEnd::Quit;
    }
    if (!(thread && thread->PreTranslateMessage(&message)) && !CWnd::WalkPreTranslateTree(window, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessage(&message);
    }
  }
  // Tested first, so a window that set `ended` and was then destroyed still counts as Ended.
  if (ended) return WindowLoopEnd::Ended;
  return loop.Ended() ? WindowLoopEnd::EndedFromOutside : WindowLoopEnd::WindowGone;
}
