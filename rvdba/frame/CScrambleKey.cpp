#include "rvdba/frame/CScrambleKey.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace rvdba {

namespace {

// Odd primes: coprime to every bit count 16 * n, so each step permutes.
constexpr std::array<uint32_t, 22> kSteps = {3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                             41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83};

constexpr uint8_t kMask = 0xA7;

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

bool GetBit(const std::vector<uint8_t>& area, size_t i) {
  // Bit i is bit i mod 16 of 16-bit word i / 16, words little-endian.
  return (area[i / 8] >> (i % 8)) & 1u;
}

void SetBit(std::vector<uint8_t>& area, size_t i, bool value) {
  if (value) area[i / 8] = static_cast<uint8_t>(area[i / 8] | (1u << (i % 8)));
}

// Bit i moves to (k + i * step) mod N, or back with `inverse`.
void PermuteBits(std::vector<uint8_t>& area, uint32_t step, uint8_t keyByte, bool inverse) {
  const size_t n = area.size() * 8;
  std::vector<uint8_t> moved(area.size(), 0);
  for (size_t i = 0; i < n; ++i) {
    const size_t to = (keyByte + i * step) % n;
    if (inverse)
      SetBit(moved, i, GetBit(area, to));
    else
      SetBit(moved, to, GetBit(area, i));
  }
  area.swap(moved);
}

// XORs `half` with the CRC-32 of `other` (its four bytes repeated, least
// significant first) and with the round key from position `round`.
void MixHalf(uint8_t* half, const uint8_t* other, size_t n, const std::vector<uint8_t>& key, size_t round) {
  const uint32_t crc = Crc32(other, n);
  for (size_t j = 0; j < n; ++j) {
    half[j] ^= static_cast<uint8_t>(crc >> (8 * (j % 4)));
    half[j] ^= key[(round + j) % key.size()];
  }
}

bool Usable(const uint8_t* buffer, int length, const CScrambleKey* key) {
  return buffer && length > 0 && length % 2 == 0 && key && key->Mode() == CScrambleKey::kModeScramble &&
         !key->RoundKey().empty();
}

// Unmasks the key for the scope and masks it again afterwards.
class Unmasked {
 public:
  explicit Unmasked(CScrambleKey& key) : key_(key), wasMasked_(key.Masked()) {
    if (wasMasked_) key_.ToggleMask();
  }
  ~Unmasked() {
    if (wasMasked_) key_.ToggleMask();
  }

 private:
  CScrambleKey& key_;
  bool wasMasked_;
};

}  // namespace

CScrambleKey::CScrambleKey(std::vector<uint8_t> block10, std::vector<uint8_t> block4, std::vector<uint8_t> roundKey,
                           uint8_t mask, int mode)
    : block10_(std::move(block10)), block4_(std::move(block4)), roundKey_(std::move(roundKey)), mask_(mask), mode_(mode) {}

CScrambleKey CScrambleKey::Default() {
  std::vector<uint8_t> roundKey(40);
  for (size_t i = 0; i < roundKey.size(); ++i) roundKey[i] = static_cast<uint8_t>((i * 73 + 41) ^ (i << 3));
  CScrambleKey key({0x4C, 0x75, 0x6D, 0x69, 0x72, 0x61, 0x44, 0x42, 0x2D, 0x31}, {0x19, 0x72, 0x05, 0x11},
                   std::move(roundKey), kMask, kModeScramble);
  key.ToggleMask();
  return key;
}

void CScrambleKey::ToggleMask() {
  for (auto* bytes : {&block10_, &block4_, &roundKey_})
    for (uint8_t& b : *bytes) b ^= mask_;
  masked_ = !masked_;
}

bool ScrambleBuffer(uint8_t* buffer, int length, CScrambleKey* key) {
  if (!Usable(buffer, length, key)) return false;
  Unmasked guard(*key);
  const std::vector<uint8_t>& k = key->RoundKey();
  const size_t n = static_cast<size_t>(length) / 2;
  std::vector<uint8_t> work(buffer, buffer + length);
  for (size_t i = 0; i < k.size(); ++i) {
    PermuteBits(work, kSteps[i % kSteps.size()], k[i % k.size()], false);
    uint8_t* left = work.data() + (i % 2 ? n : 0);
    const uint8_t* right = work.data() + (i % 2 ? 0 : n);
    MixHalf(left, right, n, k, i);
  }
  std::copy(work.begin(), work.end(), buffer);
  return true;
}

bool UnscrambleBuffer(uint8_t* buffer, int length, CScrambleKey* key) {
  if (!Usable(buffer, length, key)) return false;
  Unmasked guard(*key);
  const std::vector<uint8_t>& k = key->RoundKey();
  const size_t n = static_cast<size_t>(length) / 2;
  std::vector<uint8_t> work(buffer, buffer + length);
  for (size_t i = k.size(); i-- > 0;) {
    uint8_t* left = work.data() + (i % 2 ? n : 0);
    const uint8_t* right = work.data() + (i % 2 ? 0 : n);
    // The key XOR and the CRC XOR commute; undoing both restores the half.
    MixHalf(left, right, n, k, i);
    PermuteBits(work, kSteps[i % kSteps.size()], k[i % k.size()], true);
  }
  std::copy(work.begin(), work.end(), buffer);
  return true;
}

}  // namespace rvdba
