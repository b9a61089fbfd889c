// System metrics.

#include "platform/user/DisplayModes.h"
#include "platform/user/User.h"
#include "platform/user/WindowSystem.h"

using lumira::user::WindowSystem;

int GetSystemMetrics(int index) {
  SIZE screen{1024, 768};
  // Without a backend the size stays 1024 by 768, so callers still get a usable screen.
  if (auto* backend = WindowSystem::Instance().Backend()) screen = backend->ScreenSize();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return screen.cx;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN: return screen.cy;
    case SM_CXMAXIMIZED:
    // A maximized window hangs its sizing frame over the screen on both sides: 4 each, the
    // SM_CXFRAME value, so 1024 gives 1032. Change the two together.
    case SM_CXMAXTRACK: return screen.cx + 2 * 4;
    case SM_CYMAXIMIZED:
    case SM_CYMAXTRACK: return screen.cy + 2 * 4;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    // From here on most sizes are fixed pixels that do not grow with the screen.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CYSMCAPTION: return 16;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CMONITORS: return static_cast<int>(lumira::user::MonitorAreas().size());
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    // An unknown index looks the same as a metric that is really 0; callers cannot tell them
    // apart.
    default: return 0;
  }
}

// Makes no sound but reports success, so callers carry on as usual.
BOOL MessageBeep(UINT) { return TRUE; }
