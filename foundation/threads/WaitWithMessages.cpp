#include "foundation/threads/WaitWithMessages.h"

#include "platform/kernel/Messages.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"

namespace {

// Waits for `object` while the thread's messages of `peekKinds` (PM_QS_
// flags, 0 for all) run, woken by messages of `wakeKinds` or every `stepMs`.
// `dropStrays` drops the messages without a live window (a thread timer's
// WM_TIMER runs its procedure otherwise) and the stop marker.
DWORD WaitRunning(HANDLE object, DWORD stepMs, UINT wakeKinds, UINT peekKinds, bool dropStrays) {
  bool quit = false;
  int quitCode = 0;
  for (;;) {
    const DWORD result = MsgWaitForMultipleObjects(1, &object, FALSE, stepMs, wakeKinds);
    if (result != WAIT_OBJECT_0 + 1 && result != WAIT_TIMEOUT) {
      if (quit) PostQuitMessage(quitCode);
      return result;
    }
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE | peekKinds)) {
      if (message.message == WM_QUIT) {
        quit = true;
        quitCode = static_cast<int>(message.wParam);
        continue;
      }
      if (dropStrays && (!message.hwnd || !IsWindow(message.hwnd) ||
                         (message.message == WM_USER && message.wParam == kDroppedWhileStopping)))
        continue;
      DispatchMessage(&message);
    }
  }
}

}  // namespace

DWORD WaitKeepingMessagesMoving(HANDLE object) { return WaitRunning(object, INFINITE, QS_ALLINPUT, 0, true); }

DWORD WaitLeavingInputQueued(HANDLE object) {
  // In steps: queued input would wake a wait on every kind of message at
  // once, again and again.
  constexpr DWORD kStepMs = 10;
  return WaitRunning(object, kStepMs, QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE,
                     PM_QS_POSTMESSAGE | PM_QS_PAINT | PM_QS_SENDMESSAGE, false);
}
