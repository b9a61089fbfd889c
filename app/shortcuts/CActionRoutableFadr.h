#pragma once
// Moves a skinned fader by a fraction of its range: (maximum - minimum) /
// divisor per press and auto-repeat; a step that would leave the range does
// nothing.
#include "app/shortcuts/CActionRoutableBtn.h"

class CActionRoutableFadr : public CActionRoutableBtn {
 public:
  CActionRoutableFadr(const char* name, const char* defaultKey, int group, int commandId, int descriptionId,
                      int divisor, int spare, int dialogId = 0)
      : CActionRoutableBtn(name, defaultKey, group, commandId, descriptionId, FALSE, dialogId),
        m_divisor(divisor),
        m_spare(spare) {}

  void Execute(int mode, HWND window) override;
  int GetDivisor() const { return m_divisor; }
  int GetSpare() const { return m_spare; }

 private:
  int m_divisor;
  int m_spare;
};
