#pragma once
// A button of the active player table: pressed like a button action with
// the first command id. The second id (the other table) is kept for the
// table's columns but not acted on.
#include "app/shortcuts/CActionRoutableBtn.h"

class CActiveTableAction : public CActionRoutableBtn {
 public:
  CActiveTableAction(const char* name, const char* defaultKey, int group, int firstId, int secondId, BOOL repeat)
      : CActionRoutableBtn(name, defaultKey, group, firstId, 0, repeat, 0), m_secondId(secondId) {}

  int GetSecondId() const { return m_secondId; }

 private:
  int m_secondId;
};
