#pragma once
// The versioned reader of a layer's effect block ("AVII" chunk) with the
// upgrades of older versions, and its writer. Blocks come from song files
// and visual setups, which are outside input: every count, version and size
// is checked against the chunk, and a bad block leaves the destination as
// it was.

#include <cstddef>
#include <cstdint>
#include <vector>

class CEffectBlock;

namespace effectblock {

// 1 when the block was read into `block`, 0 when the chunk is refused.
int ReadEffectBlock(const uint8_t* data, size_t length, CEffectBlock& block);
// The song reader's upgrades after a successful read of a chunk of
// `length` bytes; the version is then current.
void UpgradeEffectBlock(CEffectBlock& block, size_t length);
// The 1,504 bytes of the stored form: every word little-endian, paths as
// bytes, the parameter set's slot 0.
void WriteEffectBlock(const CEffectBlock& block, std::vector<uint8_t>& out);

}  // namespace effectblock
