#pragma once
// Sends a navigation key to the list of the window that has the key: the
// list itself, or the list a dialog hosts.
#include "app/shortcuts/CActionRoutableBase.h"

class CActionRoutableLB : public CActionRoutableBase {
 public:
  CActionRoutableLB(const char* name, const char* defaultKey, int spare, int navigationKey)
      : CActionRoutableBase(name, defaultKey, 0, 0, 0, 0),
        m_spare(spare),
        m_navigationKey(static_cast<BYTE>(navigationKey)) {}

  void Execute(int mode, HWND window) override;
  int GetSpare() const { return m_spare; }

 private:
  int m_spare;
  BYTE m_navigationKey;
};
