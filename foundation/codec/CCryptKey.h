#pragma once
// The key of the password scrambler. Its strings stay XOR-masked with the
// mask byte while the key is not in use (ToggleKeyMask unmasks and masks
// again); the level says which of them are masked. The scrambler itself uses
// the key string (string 3), the level, the mask and the scheme; the other
// strings only make the key material harder to find in memory.

#include <array>
#include <cstdint>

#include "platform/base/WinTypes.h"

class CCryptKey {
 public:
  // The only scheme the scrambler knows.
  static constexpr int kScheme = 1;

  // The strings are taken as they are given (masked); lengths beyond a
  // string's buffer are cut to it.
  CCryptKey(int id, const BYTE* string1, const BYTE* string2, const BYTE* string3, UINT level, BYTE mask, int length1,
            int length2, int length3, int scheme, const BYTE* string4 = nullptr, int length4 = 0,
            const BYTE* string5 = nullptr, int length5 = 0, const BYTE* string6 = nullptr, int length6 = 0,
            const BYTE* string7 = nullptr, int length7 = 0);
  virtual ~CCryptKey();
  CCryptKey(const CCryptKey&) = default;
  CCryptKey& operator=(const CCryptKey&) = default;

  int GetId() const { return m_id; }
  int GetScheme() const { return m_scheme; }
  // The key string as it stands now (clear only between two ToggleKeyMask).
  const BYTE* GetKeyString() const { return m_string3.data(); }
  int GetKeyLength() const { return m_length3; }

  // The permutation steps of this key, used round-robin, and the longest
  // buffer it scrambles: each step is a prime above 8 x that length, so it
  // is coprime with every bit count; a longer buffer is refused. Without a
  // table of its own a key uses the scrambler's first table at any length.
  using StepTable = std::array<UINT, 22>;
  void SetSteps(const StepTable* steps, int maxLength) {
    m_steps = steps;
    m_maxLength = maxLength;
  }
  const StepTable* GetSteps() const { return m_steps; }
  int GetMaxLength() const { return m_maxLength; }

 private:
  friend void ToggleKeyMask(CCryptKey* key);

  int m_id;
  std::array<BYTE, 128> m_string1{};
  std::array<BYTE, 128> m_string2{};
  std::array<BYTE, 256> m_string3{};
  UINT m_level;
  BYTE m_mask;
  int m_length1;
  int m_length2;
  int m_length3;
  int m_scheme;
  std::array<BYTE, 80> m_string4{};
  int m_length4;
  std::array<BYTE, 80> m_string5{};
  int m_length5;
  std::array<BYTE, 80> m_string6{};
  int m_length6;
  std::array<BYTE, 80> m_string7{};
  int m_length7;
  const StepTable* m_steps = nullptr;
  int m_maxLength = 0;
};

// Level 0: only sets the key-string length to that of the zero-terminated
// key string. Mask 0: nothing. Otherwise XORs the strings the level selects
// (1-2: strings 1-3; 3: also 4 and 5; 4 and up: also 6 and 7) with the mask,
// so that a second call restores them.
void ToggleKeyMask(CCryptKey* key);
