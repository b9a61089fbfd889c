/*
 * Pumps the thread's messages for one window in a nested loop.
 */
#include "ui/dialogs/WindowLoop.h"

#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/ModalLoops.h"
#include "platform/user/User.h"

bool RunWindowLoop(HWND window, const bool& ended) {
  lumira::user::ModalLoop loop(window);
  CWinThread* thread = AfxGetThread();
  MSG message;
  // `ended` is a reference read afresh each round, so a handler run by the dispatch below can stop
  // the loop.
  while (!ended && ::IsWindow(window) && !loop.Ended()) {
    // GetMessage gives 0 for WM_QUIT and takes it off the queue, so it is posted again for the
    // outer loop.
    if (!::GetMessage(&message, nullptr, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (!(thread && thread->PreTranslateMessage(&message)) && !CWnd::WalkPreTranslateTree(window, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessage(&message);
    }
  }
  return ended;
}
