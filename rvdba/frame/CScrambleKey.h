#pragma once
// The key of the reversible scrambling of short buffers (the stored database
// password): a key of the program's password scrambler whose byte strings
// stay XOR-masked with the mask byte while not in use.

#include <cstdint>
#include <vector>

#include "foundation/codec/CCryptKey.h"
#include "foundation/codec/PasswordScrambler.h"

namespace rvdba {

class CScrambleKey : public CCryptKey {
 public:
  static constexpr int kModeScramble = CCryptKey::kScheme;

  // The program's own fixed key, masked, in scrambling mode.
  static CScrambleKey Default();
  CScrambleKey(const std::vector<uint8_t>& block10, const std::vector<uint8_t>& block4,
               const std::vector<uint8_t>& roundKey, uint8_t mask, int mode);

  int Mode() const { return GetScheme(); }
  // XORs the strings with the mask byte; the same step masks and unmasks.
  void ToggleMask();
  bool Masked() const { return masked_; }

 private:
  bool masked_ = false;
};

}  // namespace rvdba
