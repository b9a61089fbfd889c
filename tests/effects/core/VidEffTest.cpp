/*
 * Tests what the effect base class provides: list numbers, the exclusion mask and the handling of
 * parameters. Numbers depend on how many effects are listed at the time, so the tests compare them
 * with each other instead of with fixed values, except where a descriptor sets one.
 */
#include <gtest/gtest.h>

#include "effects/core/CEffectParamSet.h"
#include "effects/core/EffectRegistry.h"
#include "tests/effects/support/RecordingEffect.h"

namespace {

using lumira::test::RecordingEffect;

// The smallest concrete effect; it passes a descriptor to the base class and leaves frames alone.
class DescribedEffect : public CVidEff {
 public:
  explicit DescribedEffect(CVidEffDescriptor descriptor) : CVidEff(descriptor) {}
  void Process(BYTE*, int, int, int, int, CVidParam*) override {}
};

TEST(VidEff, IndicesCountTheListAndAreNeverRenumbered) {
  auto first = std::make_unique<RecordingEffect>(CEffectMask(1), 0, nullptr, "a");
  auto second = std::make_unique<RecordingEffect>(CEffectMask(2), 0, nullptr, "b");
  EXPECT_EQ(second->GetIndex(), first->GetIndex() + 1);
  const int kept = second->GetIndex();
  first.reset();
  EXPECT_EQ(second->GetIndex(), kept);
  // Two effects now share a number: with n listed before the test, second got n + 1, and after
  // first is gone the count is n + 1 again.
  RecordingEffect third(CEffectMask(4), 0, nullptr, "c");
  EXPECT_EQ(third.GetIndex(), kept) << "the index is the count before it";
}

TEST(VidEff, DescriptorNeverExcludesTheEffectItself) {
  CVidEffDescriptor descriptor;
  // The effect's own bit 0x4 is taken out of 0x6, which leaves 0x2.
  descriptor.identity = CEffectMask(0x4);
  descriptor.second = CEffectMask(0x6);
  DescribedEffect effect(descriptor);
  EXPECT_EQ(effect.GetExclusionMask().Word(0), 0x2u);
  descriptor.indexOverride = 77;
  DescribedEffect numbered(descriptor);
  EXPECT_EQ(numbered.GetIndex(), 77);
}

TEST(VidEff, ParametersLastOneFrame) {
  RecordingEffect effect(CEffectMask(0x10), 0, nullptr, "p");
  CEffectParamValue value;
  value.mask = CEffectMask(0x10);
  value.id = 0;
  value.value[0] = 42;
  struct Row {
    const char* what;
    int32_t id;
    int32_t type;
    int32_t expected;
  } rows[] = {
      {"a known id and type sets the live value", 0, kParamInt, 42},
      {"an unknown id changes nothing", 5, kParamInt, 7},
      {"an unknown type changes nothing", 0, 9, 7},
  };
  // The reset before each row puts the amount back to 7, so the 42 of the first row cannot hide a
  // wrong result later.
  for (const Row& row : rows) {
    effect.ResetParams();
    value.id = row.id;
    value.type = row.type;
    effect.SetParam(&value);
    EXPECT_EQ(effect.m_amount, row.expected) << row.what;
  }
  effect.ResetParams();
  EXPECT_EQ(effect.m_amount, 7) << "the reset restores the default";
  CEffectParamValue info;
  CString name;
  EXPECT_EQ(effect.GetParamInfo(0, &info, &name, nullptr), 1);
  EXPECT_STREQ(name.GetString(), "Amount");
  EXPECT_EQ(effect.GetParamInfo(3, &info, nullptr, nullptr), 0);
}

}  // namespace
