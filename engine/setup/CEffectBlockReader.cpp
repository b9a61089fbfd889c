#include "engine/setup/CEffectBlockReader.h"

#include <cstring>

#include "effects/core/CEffectBlock.h"
#include "platform/base/LittleEndian.h"

namespace effectblock {

namespace {

constexpr size_t kOldestFormBelow = 480;
constexpr int32_t kNoVersion = -1;
constexpr int32_t kOldColour = 0x646400;

// Reads fields in order; the first field that does not fit the chunk stops
// it for good.
class FieldReader {
 public:
  FieldReader(const uint8_t* data, size_t length, CEffectBlock& block) : m_data(data), m_length(length), m_block(block) {}

  bool Words(int first, int last) {
    for (int word = first; word <= last; ++word) {
      int32_t value = 0;
      if (!le::Get(m_data, m_length, m_at, value)) return false;
      m_block[word] = value;
      m_at += 4;
    }
    return true;
  }

  bool Mask(int firstWord) {
    int32_t count = 0;
    if (!le::Get(m_data, m_length, m_at, count)) return false;
    if (count < 0 || count > CEffectMask::kWords) return false;
    m_at += 4;
    if (m_length - m_at < 4 * static_cast<size_t>(count)) return false;
    CEffectMask mask;
    for (int i = 0; i < count; ++i, m_at += 4) {
      uint32_t word = 0;
      le::Get(m_data, m_length, m_at, word);
      mask.SetWord(i, word);
    }
    m_block.SetMask(firstWord, mask);
    return true;
  }

  // A path that fills its field without an end is refused (emptied), never
  // cut to a different path.
  bool Path(int firstWord) {
    if (m_at > m_length || m_length - m_at < static_cast<size_t>(kPathBytes)) return false;
    char* field = m_block.Path(firstWord);
    std::memcpy(field, m_data + m_at, kPathBytes);
    if (std::memchr(field, 0, kPathBytes) == nullptr) std::memset(field, 0, kPathBytes);
    m_at += kPathBytes;
    return true;
  }

  bool Skip(size_t bytes) {
    if (m_at > m_length || m_length - m_at < bytes) return false;
    m_at += bytes;
    return true;
  }

 private:
  const uint8_t* m_data;
  size_t m_length;
  size_t m_at = 0;
  CEffectBlock& m_block;
};

// Stored versions run from 0 to the current one; the oldest blocks say -1.
bool IsKnownVersion(int32_t version) { return version == kNoVersion || (version >= 0 && version <= kCurrentVersion); }

// Below `threshold` (compared unsigned) a block may end here.
bool EndsEarly(int32_t version, uint32_t threshold) { return static_cast<uint32_t>(version) < threshold; }

int Read(FieldReader& in, CEffectBlock& block) {
  block[kVersion] = 0;
  if (!in.Words(0, 69)) return 0;
  for (int slot = 0; slot < 8; ++slot)
    if (!in.Mask(kSlotMasks + slot * kMaskWords)) return 0;
  if (!in.Mask(kActiveMask) || !in.Mask(kSecondMask)) return 0;
  if (!in.Words(160, 164) || !in.Words(kVersion, kVersion)) return 0;
  const int32_t version = block[kVersion];
  if (!IsKnownVersion(version)) return 0;

  if (!in.Words(166, 166) || !in.Path(kStreamPath) || !in.Words(232, 284) || !in.Path(kPicturePath) ||
      !in.Words(350, 358))
    return EndsEarly(version, 7) ? 1 : 0;
  if (!in.Words(359, 366)) return EndsEarly(version, 8) ? 1 : 0;
  if (!in.Words(367, 367)) return EndsEarly(version, 9) ? 1 : 0;
  // The parameter set's slot held a pointer in memory: never taken.
  if (!in.Skip(4)) return EndsEarly(version, 12) ? 1 : 0;
  block[kParamSetSlot] = 0;
  if (!in.Words(369, 369)) return EndsEarly(version, 12) ? 1 : 0;
  if (!in.Words(370, 370)) return EndsEarly(version, 13) ? 1 : 0;
  if (!in.Words(371, 374)) return EndsEarly(version, 15) ? 1 : 0;
  return 1;
}

}  // namespace

int ReadEffectBlock(const uint8_t* data, size_t length, CEffectBlock& block) {
  if (!data) return 0;
  // Read into a copy: a refused chunk changes nothing.
  CEffectBlock read = block;
  FieldReader in(data, length, read);
  if (!Read(in, read)) return 0;
  read[kParamSetSlot] = 0;
  block = read;
  return 1;
}

void UpgradeEffectBlock(CEffectBlock& block, size_t length) {
  if (length < kOldestFormBelow) {
    for (int slot = 1; slot < 8; ++slot)
      block.SetSlotMask(slot, CEffectMask(static_cast<uint32_t>(block[kSlotMaskWord0 + slot])));
    block[kDoNotDraw] = 0;
    block.SetMask(kSecondMask, CEffectMask(0));
    block.SetMask(kActiveMask, CEffectMask(static_cast<uint32_t>(block[kOldMaskWords]),
                                           static_cast<uint32_t>(block[kOldMaskWords + 1])));
  }
  const bool current = length == static_cast<size_t>(kBytes) && block[kVersion] == kCurrentVersion;
  if (!current) {
    int32_t& version = block[kVersion];
    const auto flags = static_cast<uint32_t>(block[kLayerFlags]);
    if (version == kNoVersion && !(flags & 0x40) && !(flags & kSourceVisualiser)) {
      version = 0;
      block[kLayerFlags] = static_cast<int32_t>(flags | kSourceVideoFile);
    }
    if (version < 3) block[kLevel] = 128;
    if (version < 9) block[kLevel2] = 255 - block[kLevel];
    if (version < 10 && block[kNoVisualGroup] == 8) block[kColour] = kOldColour;
  }
  for (int word : {354, 355, 356, 357, 358, 364, 365, 366, kParamSetSlot, kContextId}) block[word] = 0;
  for (int slot = 0; slot < 8; ++slot) block.SlotRecord(slot, 5) = 0;
  block[kVersion] = kCurrentVersion;
}

void WriteEffectBlock(const CEffectBlock& block, std::vector<uint8_t>& out) {
  for (int word = 0; word < kWords; ++word) {
    if (word == kStreamPath || word == kPicturePath) {
      const char* path = block.Path(word);
      out.insert(out.end(), path, path + kPathBytes);
      word += kPathBytes / 4 - 1;
      continue;
    }
    le::Put<int32_t>(out, word == kParamSetSlot ? 0 : block[word]);
  }
}

}  // namespace effectblock
