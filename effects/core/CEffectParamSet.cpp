/*
 * Keeps parameter values in insertion order, unique by mask and id, and moves them to effects and
 * to or from the stored form. New values, merged or read, pass through AddOrReplace, which also
 * widens m_union, the OR of the entries' masks. Lookup and ApplyTo test that union first and skip
 * a scan that could not match.
 */
#include "effects/core/CEffectParamSet.h"

#include "effects/core/CVidEff.h"
#include "platform/base/LittleEndian.h"

namespace {

// The smallest stored entry: an empty mask, id and type.
constexpr int32_t kSmallestEntry = 12;

}  // namespace

void CEffectParamSet::AddOrReplace(const CEffectParamValue* value) {
  if (!value || !value->mask.Any()) return;
  // A mask with no bit in the union cannot equal a stored one, so the search is needless.
  if (value->mask.Meets(m_union)) {
    for (CEffectParamValue& entry : m_entries) {
      if (entry.mask == value->mask && entry.id == value->id) {
        entry = *value;
        return;
      }
    }
  }
  // Counts one entry ahead: at capacity 10 the tenth value already makes it 20, since 9 + 1 >= 10.
  if (GetCount() + 1 >= m_capacity) m_capacity += kGrowth;
  m_entries.push_back(*value);
  m_union |= value->mask;
}

// On a miss the query keeps the value words it came with, so a caller can preset a fallback.
void CEffectParamSet::Lookup(CEffectParamValue* query) const {
  if (!query || !query->mask.Meets(m_union)) return;
  for (const CEffectParamValue& entry : m_entries) {
    if (entry.mask == query->mask && entry.id == query->id) {
      query->value[0] = entry.value[0];
      query->value[1] = entry.value[1];
      return;
    }
  }
}

void CEffectParamSet::Merge(const CEffectParamSet* other) {
  if (!other || other == this) return;
  for (const CEffectParamValue& entry : other->m_entries) AddOrReplace(&entry);
}

void CEffectParamSet::ApplyTo(CVidEff* effect) const {
  if (!effect) return;
  const CEffectMask identity = effect->GetIdentity();
  if (!m_union.Meets(identity)) return;
  for (const CEffectParamValue& entry : m_entries)
    if (entry.mask.Meets(identity)) effect->SetParam(&entry);
}

bool CEffectParamSet::ReadFrom(int32_t, int32_t, int32_t, int32_t count, int32_t dataSize, const uint8_t* data) {
  m_entries.clear();
  m_union = CEffectMask();
  if (count == 0) return true;
  // Dividing the size, instead of multiplying the count, cannot overflow.
  if (count < 0 || dataSize <= 0 || !data || count > dataSize / kSmallestEntry) return false;
  const auto size = static_cast<size_t>(dataSize);
  // Entries are spaced evenly over the data: 112 bytes for 2 entries give a stride of 56.
  const size_t stride = size / static_cast<size_t>(count);
  size_t start = 0;
  for (int32_t n = 0; n < count; ++n) {
    size_t at = start;
    CEffectParamValue value;
    int32_t words = 0;
    if (!le::Get(data, size, at, words) || words < 0 || words > CEffectMask::kWords) break;
    at += 4;
    if (size - at < 4 * static_cast<size_t>(words)) break;
    CEffectMask mask;
    for (int32_t i = 0; i < words; ++i, at += 4) {
      uint32_t word = 0;
      le::Get(data, size, at, word);
      mask.SetWord(i, word);
    }
    value.mask = mask;
    if (!le::Get(data, size, at, value.id)) break;
    at += 4;
    if (!le::Get(data, size, at, value.type)) break;
    at += 4;
    // With 8 mask words the fields end at 4 + 32 + 4 + 4 = 44; rounding up to 48 skips the padding
    // before the value.
    at = (at + 7) & ~static_cast<size_t>(7);
    if (at <= size && size - at >= 8) {
      le::Get(data, size, at, value.value[0]);
      le::Get(data, size, at + 4, value.value[1]);
      at += 8;
    }
    AddOrReplace(&value);
    start = at - start == stride ? at : start + stride;
  }
  // Empty masks are dropped and duplicates merged by AddOrReplace, so either gives false here,
  // with the entries read so far kept.
  return GetCount() == count;
}

bool CEffectParamSet::GetWriteDescriptor(CEffectParamSetHeader* header) const {
  if (m_entries.empty()) return false;
  if (header) {
    header->headerSize = CEffectParamSetHeader::kSize;
    header->version = 1;
    header->count = GetCount();
    header->dataSize = GetCount() * static_cast<int32_t>(CEffectParamSetHeader::kEntrySize);
  }
  return true;
}

void CEffectParamSet::WriteEntries(std::vector<uint8_t>& out) const {
  for (const CEffectParamValue& entry : m_entries) {
    // Writes all 8 words whatever the entry's own count, which keeps each entry at the 56 bytes
    // that GetWriteDescriptor announces.
    le::Put<int32_t>(out, CEffectMask::kWords);
    for (int i = 0; i < CEffectMask::kWords; ++i) le::Put<uint32_t>(out, entry.mask.Word(i));
    le::Put<int32_t>(out, entry.id);
    le::Put<int32_t>(out, entry.type);
    // The padding before the 8-byte value never carries memory into a file.
    le::Put<uint32_t>(out, 0);
    le::Put<uint32_t>(out, entry.value[0]);
    le::Put<uint32_t>(out, entry.value[1]);
  }
}
