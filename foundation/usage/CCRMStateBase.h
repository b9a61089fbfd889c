#pragma once
// Follows an import or a print from the way it was started (a button, a
// menu, an online page: the source flags) to the way it ended (the target
// flags) and counts each combination. A trace begun and never ended is
// counted as unfinished when the next one begins.

#include "platform/base/WinTypes.h"

class CCRMStateBase {
 public:
  CCRMStateBase() = default;
  virtual ~CCRMStateBase() = default;
  CCRMStateBase(const CCRMStateBase&) = delete;
  CCRMStateBase& operator=(const CCRMStateBase&) = delete;

  virtual void Reset();
  virtual void OnTarget() {}
  // Counts "Trace_Unfinished" when a source flag is set.
  virtual void CountUnfinished() = 0;
  // Counts each set source with each set target.
  virtual void Commit() = 0;

  void BeginTrace1() { Begin(0); }
  void BeginTrace2() { Begin(1); }
  void BeginTrace3() { Begin(2); }
  void EndTrace1() { End(0); }
  void EndTrace2() { End(1); }
  void EndTrace3() { End(2); }

  bool HasSource() const { return m_source[0] || m_source[1] || m_source[2]; }

 protected:
  // Calls `count` (source, target) for each set source with each set target.
  template <class Count>
  void ForEachSetPair(Count count) const {
    for (int source = 0; source < 3; ++source)
      for (int target = 0; target < 3; ++target)
        if (m_source[source] && m_target[target]) count(source, target);
  }

  BYTE m_source[3] = {};
  BYTE m_target[3] = {};

 private:
  void Begin(int source);
  void End(int target);
};
