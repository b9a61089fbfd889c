#pragma once
// Holds a skinned button down while its key is held: the button's pressed
// notification on the press, its released notification on the release.
#include "app/shortcuts/CActionRoutableBtn.h"

class CActionRoutableHldBtn : public CActionRoutableBtn {
 public:
  // The skinned button's notification codes in the high word of WM_COMMAND.
  static constexpr WORD kPressed = 0x9002;
  static constexpr WORD kReleased = 0x9003;

  CActionRoutableHldBtn(const char* name, const char* defaultKey, int group, int commandId, int descriptionId,
                        BOOL repeat)
      : CActionRoutableBtn(name, defaultKey, group, commandId, descriptionId, repeat, 0) {}

  void Execute(int mode, HWND window) override;
  // The notification a mode sends, 0 for none. Keyboard key-ups arrive as
  // held releases (8), remote ones as releases (4): both let the button go,
  // or a key-held button would never come up.
  static WORD NotificationOf(int mode);
};
