#include "foundation/usage/IsCommandFromControl.h"

#include "platform/mfc/CWnd.h"

bool IsCommandFromControl() {
  const MSG* message = CWnd::GetCurrentMessage();
  return !(message && message->message == WM_COMMAND && message->lParam == 0);
}
