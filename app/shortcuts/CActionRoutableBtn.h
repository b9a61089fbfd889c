#pragma once
// Presses a button (posts its WM_COMMAND) on a key press, and on each
// auto-repeat when asked to.
#include "app/shortcuts/CActionRoutableBase.h"

class CActionRoutableBtn : public CActionRoutableBase {
 public:
  CActionRoutableBtn(const char* name, const char* defaultKey, int group, int commandId, int descriptionId,
                     BOOL repeat, int dialogId = 0)
      : CActionRoutableBase(name, defaultKey, group, commandId, descriptionId, dialogId), m_repeat(repeat) {}

  void Execute(int mode, HWND window) override;
  BOOL GetRepeat() const { return m_repeat; }

 protected:
  BOOL m_repeat;
};
