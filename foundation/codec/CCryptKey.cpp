/*
 * Copies the key's strings into fixed buffers and XORs them in place with the mask byte, so that
 * one function both unmasks and masks. Masking goes by the stored lengths, not by a terminating
 * zero, because a masked string may itself contain zero bytes. Level 0 is the exception: nothing
 * is XORed there and the key string's length is measured instead.
 */
#include "foundation/codec/CCryptKey.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies at most the buffer's size less the terminating zero.
template <size_t N>
int Store(std::array<BYTE, N>& to, const BYTE* from, int length) {
  // A null source or a negative length keeps nothing; for an 80-byte buffer a length of 100
  // becomes 79, which leaves room for the zero.
  const int kept = from ? std::clamp(length, 0, static_cast<int>(N) - 1) : 0;
  if (kept > 0) std::memcpy(to.data(), from, static_cast<size_t>(kept));
  to[static_cast<size_t>(kept)] = 0;
  return kept;
}

template <size_t N>
void Mask(std::array<BYTE, N>& bytes, int length, BYTE mask) {
  for (int i = 0; i < length; ++i) bytes[static_cast<size_t>(i)] ^= mask;
}

}  // namespace

CCryptKey::CCryptKey(int id, const BYTE* string1, const BYTE* string2, const BYTE* string3, UINT level, BYTE mask,
                     int length1, int length2, int length3, int scheme, const BYTE* string4, int length4,
                     const BYTE* string5, int length5, const BYTE* string6, int length6, const BYTE* string7,
                     int length7)
    : m_id(id), m_level(level), m_mask(mask), m_scheme(scheme) {
  m_length1 = Store(m_string1, string1, length1);
  m_length2 = Store(m_string2, string2, length2);
  m_length3 = Store(m_string3, string3, length3);
  m_length4 = Store(m_string4, string4, length4);
  m_length5 = Store(m_string5, string5, length5);
  m_length6 = Store(m_string6, string6, length6);
  m_length7 = Store(m_string7, string7, length7);
}

CCryptKey::~CCryptKey() {
  // The key material does not outlive the key in freed memory.
  volatile BYTE* bytes = m_string3.data();
  // The volatile pointer keeps the compiler from dropping writes to memory that is not read again.
  for (size_t i = 0; i < m_string3.size(); ++i) bytes[i] = 0;
}

void ToggleKeyMask(CCryptKey* key) {
  if (!key) return;
  if (key->m_level == 0) {
    const auto& text = key->m_string3;
    // The search leaves out the last byte, so a buffer without an earlier zero gives the length
    // 255.
    key->m_length3 = static_cast<int>(std::find(text.begin(), text.end() - 1, BYTE{0}) - text.begin());
    return;
  }
  if (key->m_mask == 0) return;
  Mask(key->m_string1, key->m_length1, key->m_mask);
  Mask(key->m_string2, key->m_length2, key->m_mask);
  Mask(key->m_string3, key->m_length3, key->m_mask);
  if (key->m_level >= 3) {
    Mask(key->m_string4, key->m_length4, key->m_mask);
    Mask(key->m_string5, key->m_length5, key->m_mask);
  }
  if (key->m_level >= 4) {
    Mask(key->m_string6, key->m_length6, key->m_mask);
    Mask(key->m_string7, key->m_length7, key->m_mask);
  }
}
