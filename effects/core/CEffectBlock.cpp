/*
 * Copies blocks and translates between their 32-bit words and wider values: masks, 64-bit pairs
 * and the rectangle. The words are copied as raw memory, while the parameter set is cloned, so two
 * blocks never share one.
 */
#include "effects/core/CEffectBlock.h"

#include <cstring>

#include "effects/core/CEffectParamSet.h"

using namespace effectblock;

// Constructor and destructor are defined here because the header only declares CEffectParamSet,
// and the unique_ptr needs the complete type to delete it.
CEffectBlock::CEffectBlock() = default;
CEffectBlock::~CEffectBlock() = default;

CEffectBlock::CEffectBlock(const CEffectBlock& other) { *this = other; }

CEffectBlock& CEffectBlock::operator=(const CEffectBlock& other) {
  // Needed because memcpy must not be given overlapping memory.
  if (this == &other) return *this;
  std::memcpy(m_words, other.m_words, sizeof m_words);
  m_paramSet = other.m_paramSet ? std::make_unique<CEffectParamSet>(*other.m_paramSet) : nullptr;
  return *this;
}

CEffectMask CEffectBlock::GetMask(int firstWord) const {
  CEffectMask mask;
  // Skips the count word at firstWord without reading it: slot 1 starts at word 79, and its bits
  // are words 80 to 87.
  for (int i = 0; i < CEffectMask::kWords; ++i) mask.SetWord(i, static_cast<uint32_t>(m_words[firstWord + 1 + i]));
  return mask;
}

void CEffectBlock::SetMask(int firstWord, const CEffectMask& mask) {
  m_words[firstWord] = CEffectMask::kWords;
  for (int i = 0; i < CEffectMask::kWords; ++i) m_words[firstWord + 1 + i] = static_cast<int32_t>(mask.Word(i));
}

int64_t CEffectBlock::GetPair(int firstWord) const {
  // The low word goes through uint32_t so that its sign does not spread: low -1 with high 0 gives
  // 4,294,967,295, not -1.
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(m_words[firstWord])) |
                              static_cast<uint64_t>(static_cast<uint32_t>(m_words[firstWord + 1])) << 32);
}

void CEffectBlock::SetPair(int firstWord, int64_t value) {
  m_words[firstWord] = static_cast<int32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu);
  m_words[firstWord + 1] = static_cast<int32_t>(static_cast<uint64_t>(value) >> 32);
}

RECT CEffectBlock::GetDestination() const {
  return RECT{m_words[kDestination], m_words[kDestination + 1], m_words[kDestination + 2], m_words[kDestination + 3]};
}

// Takes ownership and deletes the set held before, so pointers from GetParamSet become invalid;
// null removes the set.
void CEffectBlock::SetParamSet(std::unique_ptr<CEffectParamSet> set) { m_paramSet = std::move(set); }
