#pragma once
// Drives a value of the active player table: a press posts the start value
// as message `firstId`, each auto-repeat the running value, which then grows
// by the increment.
#include "app/shortcuts/CActionRoutableBase.h"

class CActiveTableFader : public CActionRoutableBase {
 public:
  CActiveTableFader(const char* name, const char* defaultKey, int group, int firstId, int secondId, int startValue,
                    int increment)
      : CActionRoutableBase(name, defaultKey, group, firstId, 0, 0),
        m_secondId(secondId),
        m_startValue(startValue),
        m_increment(increment) {}

  void Execute(int mode, HWND window) override;
  int GetSecondId() const { return m_secondId; }

 private:
  int m_secondId;
  int m_startValue;
  int m_increment;
  int m_value = 0;
};
