#pragma once
// A growable set of parameter values, kept with the layers of a song and by
// the effect dialogs; applied to the effects each frame. Its stored form is
// the song file's "AVIF" chunk: a 20-byte header and 56-byte entries, all
// little-endian, written field by field.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effects/core/CEffectParamValue.h"

class CVidEff;

struct CEffectParamSetHeader {
  static constexpr size_t kSize = 20;
  static constexpr size_t kEntrySize = 56;
  int32_t headerSize = kSize;
  int32_t version = 1;
  // The layer the parameters belong to; filled in by the song writer.
  int32_t splitNumber = 0;
  int32_t count = 0;
  int32_t dataSize = 0;
};

class CEffectParamSet {
 public:
  static constexpr int32_t kGrowth = 10;

  // Ignores a value without a mask; replaces the entry of equal mask and id.
  void AddOrReplace(const CEffectParamValue* value);
  // Copies the value words of the entry of equal mask and id into `query`.
  void Lookup(CEffectParamValue* query) const;
  void Merge(const CEffectParamSet* other);
  // Sets every entry that meets the effect's identity; later entries win.
  void ApplyTo(CVidEff* effect) const;
  // Reads `count` entries from `dataSize` bytes at `data`; true when the set
  // then holds exactly `count` entries. Counts and sizes are bounded by the
  // bytes given, so a forged header cannot make it read past them.
  bool ReadFrom(int32_t headerSize, int32_t version, int32_t splitNumber, int32_t count, int32_t dataSize,
                const uint8_t* data);
  // The header to write; false when there is nothing to write.
  bool GetWriteDescriptor(CEffectParamSetHeader* header) const;
  // The entries in their stored form (padding written as zeros).
  void WriteEntries(std::vector<uint8_t>& out) const;

  int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
  int32_t GetCapacity() const { return m_capacity; }
  const CEffectParamValue& GetEntry(int32_t index) const { return m_entries[static_cast<size_t>(index)]; }
  const CEffectMask& GetUnionMask() const { return m_union; }

 private:
  std::vector<CEffectParamValue> m_entries;
  CEffectMask m_union;
  // Capacity as the stored form's growth rule counts it.
  int32_t m_capacity = 0;
};
