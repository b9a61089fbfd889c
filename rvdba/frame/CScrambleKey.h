#pragma once
// The key of the reversible scrambling of short buffers (the stored database
// password). Its three byte strings stay XOR-masked with the mask byte while
// not in use; the scrambling functions unmask it for their run only.

#include <cstdint>
#include <vector>

namespace rvdba {

class CScrambleKey {
 public:
  static constexpr int kModeScramble = 1;

  // The program's own fixed key, masked, in scrambling mode.
  static CScrambleKey Default();
  CScrambleKey(std::vector<uint8_t> block10, std::vector<uint8_t> block4, std::vector<uint8_t> roundKey,
               uint8_t mask, int mode);

  int Mode() const { return mode_; }
  // XORs the strings with the mask byte; the same step masks and unmasks.
  void ToggleMask();
  bool Masked() const { return masked_; }
  // The round key as it is now (unmasked only between Unmask and Mask).
  const std::vector<uint8_t>& RoundKey() const { return roundKey_; }

 private:
  std::vector<uint8_t> block10_;
  std::vector<uint8_t> block4_;
  std::vector<uint8_t> roundKey_;
  bool masked_ = false;
  uint8_t mask_;
  int mode_;
};

// Both transform `buffer` in place and return true; they refuse (false,
// buffer untouched) a missing buffer, a length that is not positive or is
// odd, a missing or empty key and a key whose mode is not kModeScramble.
bool ScrambleBuffer(uint8_t* buffer, int length, CScrambleKey* key);
bool UnscrambleBuffer(uint8_t* buffer, int length, CScrambleKey* key);

}  // namespace rvdba
