#include "rvdba/frame/CScrambleKey.h"

namespace rvdba {

namespace {

constexpr uint8_t kMask = 0xA7;
// Strings 1 to 5 masked: the round key (string 3) and the two blocks.
constexpr UINT kLevel = 3;

}  // namespace

CScrambleKey::CScrambleKey(const std::vector<uint8_t>& block10, const std::vector<uint8_t>& block4,
                           const std::vector<uint8_t>& roundKey, uint8_t mask, int mode)
    : CCryptKey(0, block10.data(), nullptr, roundKey.data(), kLevel, mask, static_cast<int>(block10.size()), 0,
                static_cast<int>(roundKey.size()), mode, block4.data(), static_cast<int>(block4.size())) {}

CScrambleKey CScrambleKey::Default() {
  std::vector<uint8_t> roundKey(40);
  for (size_t i = 0; i < roundKey.size(); ++i) roundKey[i] = static_cast<uint8_t>((i * 73 + 41) ^ (i << 3));
  CScrambleKey key({0x4C, 0x75, 0x6D, 0x69, 0x72, 0x61, 0x44, 0x42, 0x2D, 0x31}, {0x19, 0x72, 0x05, 0x11}, roundKey,
                   kMask, kModeScramble);
  key.ToggleMask();
  return key;
}

void CScrambleKey::ToggleMask() {
  ToggleKeyMask(this);
  masked_ = !masked_;
}

}  // namespace rvdba
