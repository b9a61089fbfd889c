/*
 * Stores parameter values by mask and id, hands them to an effect, and writes and reads their byte
 * form. Value makes the inputs, and Entries turns a whole set into bytes so that two sets can be
 * compared at once. The recording effect starts with an amount of 7, which shows whether a value
 * reached it.
 */
#include <gtest/gtest.h>

#include "effects/core/CEffectParamSet.h"
#include "platform/base/LittleEndian.h"
#include "tests/effects/support/RecordingEffect.h"

namespace {

using lumira::test::RecordingEffect;

CEffectParamValue Value(uint32_t bit, int32_t id, uint32_t v) {
  CEffectParamValue value;
  value.mask = CEffectMask(bit);
  value.id = id;
  value.value[0] = v;
  return value;
}

std::vector<uint8_t> Entries(const CEffectParamSet& set) {
  std::vector<uint8_t> out;
  set.WriteEntries(out);
  return out;
}

TEST(EffectParamSet, GrowsByTenAndReplacesEqualMaskAndId) {
  CEffectParamSet set;
  const CEffectParamValue first = Value(1, 0, 5);
  set.AddOrReplace(&first);
  EXPECT_EQ(set.GetCapacity(), 10);
  // Together with the first entry this makes ten. The array grows as soon as it is full, not when
  // an eleventh entry arrives.
  for (int id = 1; id < 10; ++id) {
    const CEffectParamValue value = Value(1, id, 5);
    set.AddOrReplace(&value);
  }
  EXPECT_EQ(set.GetCount(), 10);
  EXPECT_EQ(set.GetCapacity(), 20) << "the tenth entry grows the array";
  const CEffectParamValue again = Value(1, 3, 99);
  set.AddOrReplace(&again);
  EXPECT_EQ(set.GetCount(), 10);
  CEffectParamValue query = Value(1, 3, 0);
  set.Lookup(&query);
  EXPECT_EQ(query.value[0], 99u);
  CEffectParamValue empty = Value(0, 1, 1);
  set.AddOrReplace(&empty);
  EXPECT_EQ(set.GetCount(), 10) << "a value without a mask is ignored";
}

// 0x200 shares no bit with the effect's 0x100, so the amount stays 7. 0x300 does share one, and as
// its mask differs from 0x100 it is kept as a separate, later entry instead of replacing the
// earlier one.
TEST(EffectParamSet, AppliesOnlyEntriesThatMeetTheEffect) {
  RecordingEffect effect(CEffectMask(0x100), 0, nullptr, "e");
  CEffectParamSet set;
  const CEffectParamValue other = Value(0x200, 0, 50);
  set.AddOrReplace(&other);
  set.ApplyTo(&effect);
  EXPECT_EQ(effect.m_amount, 7);
  const CEffectParamValue mine = Value(0x100, 0, 50);
  const CEffectParamValue later = Value(0x300, 0, 60);
  set.AddOrReplace(&mine);
  set.AddOrReplace(&later);
  set.ApplyTo(&effect);
  EXPECT_EQ(effect.m_amount, 60) << "later entries win";
}

TEST(EffectParamSet, StoredFormReadsBackAndRefusesBadEntries) {
  CEffectParamSet set;
  // The masks 0x8, 0x10 and 0x20 keep the three entries apart; the last is a double and fills two
  // value words.
  for (int id = 0; id < 3; ++id) {
    CEffectParamValue value = Value(0x8 << id, id, 1000u + id);
    value.type = id == 2 ? kParamDouble : kParamInt;
    value.value[1] = id == 2 ? 0x40090000u : 0;
    set.AddOrReplace(&value);
  }
  const std::vector<uint8_t> bytes = Entries(set);
  ASSERT_EQ(bytes.size(), 3u * 56);
  for (size_t entry = 0; entry < 3; ++entry) {
    uint32_t padding = 1;
    le::Get(bytes.data(), bytes.size(), entry * 56 + 44, padding);
    EXPECT_EQ(padding, 0u) << "padding is written as zeros";
  }
  CEffectParamSet read;
  ASSERT_TRUE(read.ReadFrom(20, 1, 0, 3, static_cast<int32_t>(bytes.size()), bytes.data()));
  EXPECT_EQ(Entries(read), bytes) << "byte-exact round trip";

  struct Row {
    const char* what;
    std::vector<uint8_t> data;
    int32_t count;
    bool ok;
    int32_t kept;
  };
  std::vector<uint8_t> duplicated(bytes.begin(), bytes.begin() + 56);
  duplicated.insert(duplicated.end(), bytes.begin(), bytes.begin() + 56);
  std::vector<uint8_t> nineWords = bytes;
  // Byte 56 opens the second entry, where the mask's word count is stored. The entry before it has
  // been read by then, so a failed read still leaves one value in the set.
  nineWords[56] = 9;
  const Row rows[] = {
      {"two entries with equal mask and id collapse", duplicated, 2, false, 1},
      {"a mask of nine words stops at that entry", nineWords, 3, false, 1},
      {"a count beyond the bytes is refused", bytes, 1000000, false, 0},
      {"a count of 0 reads nothing", bytes, 0, true, 0},
  };
  for (const Row& row : rows) {
    CEffectParamSet target;
    EXPECT_EQ(target.ReadFrom(20, 1, 0, row.count, static_cast<int32_t>(row.data.size()), row.data.data()), row.ok)
        << row.what;
    EXPECT_EQ(target.GetCount(), row.kept) << row.what;
  }
}

}  // namespace
