/*
 * Checks the mask operations on two masks that overlap in word 0 only; words left out of a
 * constructor count as zero.
 */
#include <gtest/gtest.h>

#include "effects/core/CEffectMask.h"

namespace {

TEST(EffectMask, OperationsWorkWordByWord) {
  const CEffectMask a(0x0F, 0, 0, 0, 0, 0, 0, 0x80000000u);
  const CEffectMask b(0x3C, 1);
  EXPECT_EQ((a & b).Word(0), 0x0Cu);
  EXPECT_EQ((a | b).Word(1), 1u);
  EXPECT_EQ((a ^ b).Word(0), 0x33u);
  EXPECT_EQ((~a).Word(7), 0x7FFFFFFFu);
  CEffectMask c = a;
  // Clears b's bits: 0x0F without 0x3C leaves 0x03.
  c.AndNot(b);
  EXPECT_EQ(c.Word(0), 0x03u);
  EXPECT_TRUE(a.Meets(b));
  EXPECT_FALSE(CEffectMask(0x1).Meets(CEffectMask(0x2)));
  EXPECT_FALSE(CEffectMask(0).Any());
  EXPECT_TRUE(a == CEffectMask(0x0F, 0, 0, 0, 0, 0, 0, 0x80000000u));
  EXPECT_EQ(a.Word(8), 0u) << "a word beyond the count reads 0";
}

}  // namespace
