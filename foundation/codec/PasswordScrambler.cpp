#include "foundation/codec/PasswordScrambler.h"

#include <array>
#include <cstring>
#include <numeric>
#include <vector>

#include "foundation/codec/CCryptKey.h"

namespace {

// Used round-robin as permutation steps. Values stored by earlier versions
// were made with this table, so it stays as it is.
constexpr std::array<UINT, 22> kPrimes = {3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                          41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83};

// The table's primes divide the bit count of some lengths (3 divides that
// of 6 bytes), where a step would map several bits onto one. Those lengths
// never read back, so moving them to the next coprime step breaks no stored
// value.
size_t CoprimeStep(UINT step, size_t bits) {
  size_t s = step;
  while (std::gcd(s, bits) != 1) ++s;
  return s;
}

bool GetBit(const BYTE* bytes, size_t i) { return (bytes[i / 8] >> (i % 8)) & 1u; }
void SetBit(BYTE* bytes, size_t i) { bytes[i / 8] = static_cast<BYTE>(bytes[i / 8] | (1u << (i % 8))); }

void Permute(BYTE* words, int wordCount, UINT step, BYTE offset, bool inverse) {
  if (!words || wordCount <= 0) return;
  const size_t bytes = static_cast<size_t>(wordCount) * 2;
  const size_t bits = bytes * 8;
  const size_t stride = CoprimeStep(step, bits);
  std::vector<BYTE> out(bytes, 0);
  size_t c = offset % bits;
  for (size_t i = 0; i < bits; ++i) {
    // Bit i of little-endian word i / 16 is bit i % 8 of byte i / 8.
    if (inverse ? GetBit(words, c) : GetBit(words, i)) SetBit(out.data(), inverse ? i : c);
    c = (c + stride) % bits;
  }
  std::memcpy(words, out.data(), bytes);
}

UINT Crc32(const BYTE* data, size_t size) {
  UINT crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// S ^= keystream of T, and S[j] ^= K[(round + j) mod L]: both XORs, so the
// same step undoes itself.
void MixHalf(BYTE* s, const BYTE* t, size_t n, const BYTE* key, size_t keyLength, size_t round) {
  std::vector<BYTE> stream(n);
  FillKeystream(stream.data(), t, static_cast<int>(n));
  for (size_t j = 0; j < n; ++j) s[j] ^= static_cast<BYTE>(stream[j] ^ key[(round + j) % keyLength]);
}

bool Usable(const BYTE* buffer, int length, const CCryptKey* key) {
  return buffer && key && length > 0 && length % 2 == 0 && (!key->GetSteps() || length <= key->GetMaxLength());
}

// Unmasks the key for the scope and masks it again afterwards.
class Unmasked {
 public:
  explicit Unmasked(CCryptKey* key) : key_(key) { ToggleKeyMask(key_); }
  ~Unmasked() { ToggleKeyMask(key_); }
  Unmasked(const Unmasked&) = delete;
  Unmasked& operator=(const Unmasked&) = delete;

 private:
  CCryptKey* key_;
};

bool Run(BYTE* buffer, int length, CCryptKey* key, bool scramble) {
  if (!Usable(buffer, length, key)) return false;
  Unmasked guard(key);
  // An empty key string would leave the buffer as it is: refused rather
  // than reporting a password scrambled that stands in clear.
  if (key->GetScheme() != CCryptKey::kScheme || key->GetKeyLength() <= 0) return false;
  const BYTE* k = key->GetKeyString();
  const CCryptKey::StepTable& steps = key->GetSteps() ? *key->GetSteps() : kPrimes;
  const size_t rounds = static_cast<size_t>(key->GetKeyLength());
  const size_t n = static_cast<size_t>(length) / 2;
  std::vector<BYTE> work(buffer, buffer + length);
  const auto round = [&](size_t r) {
    BYTE* s = work.data() + (r % 2 ? n : 0);
    const BYTE* t = work.data() + (r % 2 ? 0 : n);
    if (scramble) {
      PermuteBits(work.data(), static_cast<int>(n), steps[r % steps.size()], k[r % rounds]);
      MixHalf(s, t, n, k, rounds, r);
    } else {
      MixHalf(s, t, n, k, rounds, r);
      UnpermuteBits(work.data(), static_cast<int>(n), steps[r % steps.size()], k[r % rounds]);
    }
  };
  if (scramble)
    for (size_t r = 0; r < rounds; ++r) round(r);
  else
    for (size_t r = rounds; r-- > 0;) round(r);
  std::memcpy(buffer, work.data(), work.size());
  std::memset(work.data(), 0, work.size());
  return true;
}

}  // namespace

bool ScrambleBuffer(BYTE* buffer, int length, CCryptKey* key) { return Run(buffer, length, key, true); }

bool UnscrambleBuffer(BYTE* buffer, int length, CCryptKey* key) { return Run(buffer, length, key, false); }

void PermuteBits(BYTE* words, int wordCount, UINT step, BYTE offset) { Permute(words, wordCount, step, offset, false); }

void UnpermuteBits(BYTE* words, int wordCount, UINT step, BYTE offset) {
  Permute(words, wordCount, step, offset, true);
}

void FillKeystream(BYTE* out, const BYTE* source, int length) {
  if (!out || !source || length <= 0) return;
  const UINT crc = Crc32(source, static_cast<size_t>(length));
  for (int j = 0; j < length; ++j) out[j] = static_cast<BYTE>(crc >> (8 * (j % 4)));
}
