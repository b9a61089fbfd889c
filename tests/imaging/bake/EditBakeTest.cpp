/*
 * Checks the step from a picture's edit fields to effects: BuildEditBake turns them into a mask of
 * effect bits and a parameter set. The first test looks up each parameter by bit and id, the
 * second runs the bake on real pixels through the processor. That second test needs the effect
 * catalogue, so it builds it first and destroys it at the end.
 */
#include <gtest/gtest.h>

#include "effects/catalogue/EffectCatalogue.h"
#include "effects/processor/CVidEffProcessor.h"
#include "imaging/bake/EditBake.h"
#include "imaging/record/CBitmapInfo.h"

namespace {

CEffectMask Bit(int bit) {
  CEffectMask mask(0);
  // The mask is made of 32-bit words: bit 131 is bit 3 of word 4.
  mask.SetWord(bit / 32, 1u << (bit % 32));
  return mask;
}

int32_t ValueOf(const EditBake& bake, int bit, int id) {
  CEffectParamValue query;
  query.mask = Bit(bit);
  query.id = id;
  // A marker that no case expects, so a lookup that leaves the value alone cannot pass as a match,
  // not even where 0 is expected.
  query.value[0] = 0xDEADBEEF;
  bake.params.Lookup(&query);
  return static_cast<int32_t>(query.value[0]);
}

TEST(EditBake, EachEditGoesToTheParameterOfItsEffect) {
  PictureEditParameters edits;
  EXPECT_FALSE(BuildEditBake(edits).mask.Any()) << "an unedited picture runs no effect";

  edits.gamma = 16000;
  edits.gammaOnShadows = -300;
  edits.gammaOnMidtones = 301;
  edits.gammaOnLights = 302;
  edits.contrast = -5000;
  edits.brightness = 7000;
  edits.colorAngle = 0x123456;
  edits.colorStrength = 900;
  edits.saturation = -32768;
  edits.colorTemperature = 4000;
  const EditBake bake = BuildEditBake(edits);
  const struct {
    int bit, id;
    int32_t value;
  } cases[] = {
      {12, 0, 16000}, {128, 0, -300}, {129, 0, 301},  {130, 0, 302},     {13, 0, -5000},
      {14, 0, 7000},  {118, 1, 0x123456}, {118, 0, 900}, {131, 0, 0}, {131, 1, -32768},
      {131, 2, 0},    {131, 3, 0},    {132, 0, 4000},
  };
  // Gathers the bits of the table, several of which share an effect, so that the comparison below
  // also catches an effect switched on without an edit.
  CEffectMask expected(0);
  for (const auto& c : cases) {
    EXPECT_EQ(ValueOf(bake, c.bit, c.id), c.value) << "bit " << c.bit << " id " << c.id;
    expected |= Bit(c.bit);
  }
  EXPECT_TRUE(bake.mask == expected);
  EXPECT_FALSE(bake.mask.Meets(effectcatalogue::PhotoEffects() & Bit(24))) << "sepia is applied at load";
  for (int bit : {12, 13, 14, 118, 128, 129, 130, 131, 132})
    EXPECT_TRUE(effectcatalogue::PhotoEffects().Meets(Bit(bit))) << bit;
}

TEST(EditBake, TheCataloguesEffectsBakeTheEdits) {
  BuildEffectCatalogue();
  PictureEditParameters edits;
  edits.hue = 21846;  // a third of a turn: red becomes green
  const EditBake bake = BuildEditBake(edits);
  const int w = 6, h = 3, stride = (w * 3 + 3) & ~3;
  std::vector<BYTE> bits(static_cast<size_t>(stride) * h);
  // Only the third byte, red, is set. A row has 18 colour bytes and 2 of padding.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bits[static_cast<size_t>(y) * stride + x * 3 + 2] = 200;
  CVidEffProcessor processor;
  ASSERT_TRUE(processor.ApplyImmediate(bake.mask, bits.data(), static_cast<int>(bits.size()), w, h,
                                       EditBake::kContextId, nullptr, &bake.params));
  EXPECT_NEAR(bits[1], 200, 1);
  EXPECT_NEAR(bits[2], 0, 1);
  DestroyEffectCatalogue();
}

}  // namespace
