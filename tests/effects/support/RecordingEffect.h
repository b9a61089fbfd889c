#pragma once
// An effect for tests: it records the order of its calls and fills the
// frame with its own byte value, so that a blend can be read back.

#include <string>
#include <vector>

#include "effects/core/CVidEff.h"

namespace lumira::test {

class RecordingEffect : public CVidEff {
 public:
  RecordingEffect(const CEffectMask& identity, int fill, std::vector<std::string>* log, const char* name)
      : m_fill(fill), m_log(log) {
    m_identity = identity;
    m_name = name;
    AddParam(kParamInt, &m_amount, "Amount", "How much");
  }

  void Process(BYTE* frame, int size, int, int, int, CVidParam*) override {
    if (m_log) m_log->push_back(std::string(m_name.GetString()) + ":" + std::to_string(m_amount));
    for (int i = 0; i < size; ++i) frame[i] = static_cast<BYTE>(m_fill);
  }

  void Exclude(const CEffectMask& mask) { m_exclusion = mask; }

  int32_t m_amount = 7;

 private:
  int m_fill;
  std::vector<std::string>* m_log;
};

}  // namespace lumira::test
