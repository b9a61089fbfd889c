#pragma once
// Sends a navigation key to the main window's active list (VK_TAB switches
// the active list).
#include "app/shortcuts/CActionRoutableBase.h"

class CActionRoutableSel : public CActionRoutableBase {
 public:
  CActionRoutableSel(const char* name, const char* defaultKey, int group, int navigationKey, int argument)
      : CActionRoutableBase(name, defaultKey, group, 0, 0, 0),
        m_navigationKey(static_cast<BYTE>(navigationKey)),
        m_argument(argument) {}

  void Execute(int mode, HWND window) override;
  BYTE GetNavigationKey() const { return m_navigationKey; }

 private:
  BYTE m_navigationKey;
  int m_argument;
};
