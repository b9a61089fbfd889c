#include "foundation/threads/WaitWithMessages.h"

#include "platform/kernel/Messages.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"

DWORD WaitKeepingMessagesMoving(HANDLE object) {
  bool quit = false;
  int quitCode = 0;
  for (;;) {
    const DWORD result = MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_ALLINPUT);
    if (result != WAIT_OBJECT_0 + 1) {
      if (quit) PostQuitMessage(quitCode);
      return result;
    }
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit = true;
        quitCode = static_cast<int>(message.wParam);
        continue;
      }
      if (!message.hwnd || !IsWindow(message.hwnd)) continue;
      if (message.message == WM_USER && message.wParam == kDroppedWhileStopping) continue;
      DispatchMessage(&message);
    }
  }
}
