#pragma once
// The 256-bit set that names effects and effect groups: setups, parameter
// values and dialogs select effects by it. Bit n is bit n mod 32 of word
// n / 32. The word count is part of the stored form (older files keep
// fewer words), so operations loop over the left operand's count.

#include <cstdint>

class CEffectMask {
 public:
  static constexpr int kWords = 8;

  CEffectMask() = default;
  CEffectMask(uint32_t w0, uint32_t w1 = 0, uint32_t w2 = 0, uint32_t w3 = 0, uint32_t w4 = 0, uint32_t w5 = 0,
              uint32_t w6 = 0, uint32_t w7 = 0);

  // Every effect: the complement of the empty mask.

  uint32_t Word(int index) const { return index >= 0 && index < m_count ? m_words[index] : 0; }
  void SetWord(int index, uint32_t value) {
    if (index >= 0 && index < kWords) m_words[index] = value;
  }
  int32_t Count() const { return m_count; }

  CEffectMask operator&(const CEffectMask& other) const;
  CEffectMask operator|(const CEffectMask& other) const;
  CEffectMask operator^(const CEffectMask& other) const;
  CEffectMask operator~() const;
  CEffectMask& operator&=(const CEffectMask& other);
  CEffectMask& operator|=(const CEffectMask& other);
  // this AND= NOT other
  CEffectMask& AndNot(const CEffectMask& other);
  bool operator==(const CEffectMask& other) const;
  bool Any() const;
  // Whether the two masks share a bit.
  bool Meets(const CEffectMask& other) const { return (*this & other).Any(); }

 private:
  int32_t m_count = kWords;
  uint32_t m_words[kWords] = {};
};
