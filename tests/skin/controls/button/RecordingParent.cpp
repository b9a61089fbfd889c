/*
 * Turns the messages that child controls send to their parent into entries in log, so a test can
 * act, call Pump and compare. Recorded messages are answered with 0 and go no further, while the
 * rest fall through to CWnd. Sent messages are logged at once, posted ones only when a message
 * loop such as Pump dispatches them.
 */
#include "tests/skin/controls/button/RecordingParent.h"

#include <cstdio>

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

bool RecordingParent::Make(int width, int height, DWORD extraStyle) {
  const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE | extraStyle, 0, 0, width, height, nullptr, nullptr) != 0;
}

void RecordingParent::Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

LRESULT RecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  char line[64];
  if (message == WM_COMMAND) {
    if (HIWORD(static_cast<DWORD>(wParam)))
      std::snprintf(line, sizeof line, "cmd %X %u", HIWORD(static_cast<DWORD>(wParam)), LOWORD(static_cast<DWORD>(wParam)));
    else
      std::snprintf(line, sizeof line, "cmd %u", LOWORD(static_cast<DWORD>(wParam)));
    log.emplace_back(line);
    return 0;
  }
  // Tested before the 0x9000 range, so a mouseDownMessage set inside that range is logged as
  // down-report and not as msg.
  if (mouseDownMessage != 0 && message == mouseDownMessage) {
    log.emplace_back("down-report");
    return 0;
  }
  if (message == WM_HSCROLL || message == WM_VSCROLL) {
    scrolls.emplace_back(LOWORD(static_cast<DWORD>(wParam)), static_cast<SHORT>(HIWORD(static_cast<DWORD>(wParam))));
    std::snprintf(line, sizeof line, "%s %u %d", message == WM_HSCROLL ? "hscroll" : "vscroll",
                  LOWORD(static_cast<DWORD>(wParam)), static_cast<SHORT>(HIWORD(static_cast<DWORD>(wParam))));
    log.emplace_back(line);
    return 0;
  }
  if (message >= 0x9000 && message <= 0x90FF) {
    std::snprintf(line, sizeof line, "msg %X", message);
    log.emplace_back(line);
    if (message >= 0x900A && message <= 0x900F) {
      const DWORD v = static_cast<DWORD>(lParam);
      // The SHORT casts keep negative coordinates: lParam 0xFFFE0005 gives (-2, 5).
      forwardedPoints.push_back(POINT{static_cast<SHORT>(HIWORD(v)), static_cast<SHORT>(LOWORD(v))});
    }
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
