#pragma once
// A page that another subsystem offers to a tab dialog: made hidden in the
// dialog's sheet, activated the first time its tab is chosen.

#include "platform/base/WinTypes.h"

class CWnd;

class ITabPage {
 public:
  virtual ~ITabPage() = default;
  // Made hidden as a child of the tab dialog.
  virtual bool Create(CWnd* host) = 0;
  virtual CWnd* GetWindow() = 0;
  // The first time its tab is chosen: the page reports to `host` and ends
  // it with `message` (wParam 2) once it has handed its work on.
  virtual void Activate(CWnd* host, UINT message) = 0;
};
