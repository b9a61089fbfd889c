#include "foundation/usage/CCRMStateBase.h"

void CCRMStateBase::Reset() {
  for (BYTE& flag : m_source) flag = 0;
  for (BYTE& flag : m_target) flag = 0;
}

void CCRMStateBase::Begin(int source) {
  CountUnfinished();
  Reset();
  m_source[source] = 1;
}

void CCRMStateBase::End(int target) {
  OnTarget();
  m_target[target] = 1;
  Commit();
  Reset();
}
