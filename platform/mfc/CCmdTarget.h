#pragma once
// The class library's receiver of commands and notifications: windows and
// threads, and objects a window hands requests on to.

#include "platform/base/CObject.h"
#include "platform/user/User.h"

class CCmdTarget;

// The code of a command (a menu item, an accelerator or a control's
// notification through WM_COMMAND: the notification code itself).
constexpr int CN_COMMAND = 0;

// What comes with a notification: the header sent and where its answer goes.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// Filled in instead of handling when the caller only asks who would handle.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
 public:
  // A command: code is CN_COMMAND or the control's notification code and
  // extra is null. A notification: code is MAKELONG(notification code,
  // WM_NOTIFY) and extra an AFX_NOTIFY. True when a handler took it (or,
  // with handlerInfo, when one would).
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
};
