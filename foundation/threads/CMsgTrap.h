#pragma once
// A window object that a dialog puts over one of its child controls (by
// subclassing the control with it) to see, and if it wishes swallow, every
// message of that control before the control gets it.
//
// The target is the program's dialog that answers the trap message; any of
// the program's dialog classes is a CWnd, so the trap keeps that base.

#include "platform/mfc/CWnd.h"

class CMsgTrap : public CWnd {
 public:
  CMsgTrap() = default;

  // The message is sent to the dialog with first parameter 0 and the
  // address of the control's message record as second; the dialog answers 0
  // to swallow it. A null dialog or message 0 turns the trap off.
  void SetTarget(CWnd* dialog, UINT message);

  BOOL PreTranslateMessage(MSG* message) override;

 private:
  CWnd* m_pTarget = nullptr;
  UINT m_nTrapMessage = 0;
};
