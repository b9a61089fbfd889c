/*
 * Does word-wise set arithmetic on effect masks. The binary forms copy the left operand and change
 * the copy, so a result keeps the left word count. The right operand is read through Word(), which
 * gives 0 past its own count, so masks of unequal count still combine.
 */
#include "effects/core/CEffectMask.h"

#include <algorithm>

namespace {

// Limits a count to 0..8, so no loop here can index outside m_words.
int Counted(int32_t count) { return std::clamp<int32_t>(count, 0, CEffectMask::kWords); }

}  // namespace

CEffectMask::CEffectMask(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4, uint32_t w5, uint32_t w6,
                         uint32_t w7)
    : m_words{w0, w1, w2, w3, w4, w5, w6, w7} {}

CEffectMask CEffectMask::operator&(const CEffectMask& other) const {
  CEffectMask result = *this;
  return result &= other;
}

CEffectMask CEffectMask::operator|(const CEffectMask& other) const {
  CEffectMask result = *this;
  return result |= other;
}

CEffectMask CEffectMask::operator^(const CEffectMask& other) const {
  CEffectMask result = *this;
  for (int i = 0; i < Counted(m_count); ++i) result.m_words[i] ^= other.Word(i);
  return result;
}

CEffectMask CEffectMask::operator~() const {
  CEffectMask result = *this;
  for (int i = 0; i < Counted(m_count); ++i) result.m_words[i] = ~m_words[i];
  return result;
}

CEffectMask& CEffectMask::operator&=(const CEffectMask& other) {
  for (int i = 0; i < Counted(m_count); ++i) m_words[i] &= other.Word(i);
  return *this;
}

CEffectMask& CEffectMask::operator|=(const CEffectMask& other) {
  for (int i = 0; i < Counted(m_count); ++i) m_words[i] |= other.Word(i);
  return *this;
}

CEffectMask& CEffectMask::AndNot(const CEffectMask& other) {
  // A word the right operand lacks reads as 0, and AND with ~0 leaves the left word as it was.
  for (int i = 0; i < Counted(m_count); ++i) m_words[i] &= ~other.Word(i);
  return *this;
}

// Compares the left operand's words alone: when the counts differ, a == b and b == a can disagree.
bool CEffectMask::operator==(const CEffectMask& other) const {
  for (int i = 0; i < Counted(m_count); ++i)
    if (m_words[i] != other.Word(i)) return false;
  return true;
}

bool CEffectMask::Any() const {
  uint32_t any = 0;
  for (int i = 0; i < Counted(m_count); ++i) any |= m_words[i];
  return any != 0;
}
