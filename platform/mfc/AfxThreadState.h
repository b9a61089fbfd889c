#pragma once
// The class library's per-thread state, as far as the program reads it: the
// popup menu the thread is tracking now and the window tracking it (set by
// CMenu::TrackPopupMenu for the length of the call), so that an owner-draw
// measuring request, which goes to the tracking window, can find the menu.

#include "platform/user/UserTypes.h"

struct _AFX_THREAD_STATE {
  HWND m_hTrackingWindow = nullptr;
  HMENU m_hTrackingMenu = nullptr;
};

// The calling thread's state.
_AFX_THREAD_STATE* AfxGetThreadState();
