// The effect factory: identifier groups, names, load classes, and effects
// and chains made by number.
#include "audio/effects/AudioEffectFactory.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/effects/CAudioEffChain.h"
#include "tests/audio/effects/EffectTestSupport.h"

namespace {

// Checks the factory from plain number rules up to objects: which identifiers a selector covers,
// the name and load class of an identifier, then single effects and whole chains made from
// identifiers. Creation answers an unknown identifier with null, and building a chain relies on
// the same numbers but skips such entries. What the factory returns is held by the caller, so the
// tests end each effect or chain they get with Release.
TEST(AudioEffectFactory, MatchesSelector) {
  struct Case {
    int identifier, selector;
    bool matches;
  };
  // The rows sit on the edges of the groups. Selector 100 covers 101 and 118 but neither itself
  // nor 119, while 40, 140 and 192 do match themselves. Selector 4 matches none of 0, 4 and 101.
  const Case cases[] = {
      {101, 100, true},  {100, 100, false}, {119, 100, false}, {118, 100, true}, {40, 40, true},
      {58, 40, true},    {59, 40, false},   {22, 20, true},    {22, 21, true},   {39, 21, false},
      {80, 80, false},   {81, 80, true},    {170, 170, false}, {171, 170, true}, {192, 192, true},
      {193, 192, false}, {5, 0, true},      {0, 4, false},     {4, 4, false},    {101, 4, false},
      {211, 211, false}, {212, 211, true},  {229, 221, true},  {140, 140, true}, {169, 140, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesSelector(c.identifier, c.selector), c.matches) << c.identifier << " in " << c.selector;
  }
}

TEST(AudioEffectFactory, NamesAndLoadClasses) {
  EXPECT_STREQ(AudioEffectTypeName(1), "Audio Effect Chain");
  EXPECT_STREQ(AudioEffectTypeName(101), "Graph EQ");
  EXPECT_STREQ(AudioEffectTypeName(192), "unknown Effect ID") << "the volume has no name of its own";
  EXPECT_STREQ(AudioEffectTypeName(148), "tempo-pitch");
  struct Case {
    int identifier, loadClass;
  };
  // Neighbours can differ, as 40 and 41 do with 0 and 5, so a class cannot be told from the group
  // alone.
  const Case cases[] = {{22, 5}, {40, 0}, {41, 5}, {101, 3}, {210, 4}, {239, 15}, {363, 10}, {400, 5}, {3, 0}};
  for (const Case& c : cases) EXPECT_EQ(AudioEffectLoadClass(c.identifier), c.loadClass) << c.identifier;
}

TEST(AudioEffectFactory, MakesTheBuiltIns) {
  effect_test::RegisterTestEffects();
  // The number 2 stands for no effect, and the chain test below uses it again as its unknown
  // identifier.
  EXPECT_EQ(CreateAudioEffect(2, nullptr), nullptr);
  struct Case {
    int identifier;
    const char* typeName;
    int kind;
  };
  const Case cases[] = {
      {CAudioEffect::kChainId, "Audio Effect Chain", CAudioEffect::kChainKind},
      {CAudioEffect::kNullId, "no effect", CAudioEffect::kSingleEffect},
      {CAudioEffect::kShortFloatId, "short to float converter", CAudioEffect::kSingleEffect},
      {CAudioEffect::kMonoStereoId, "mono to stereo converter", CAudioEffect::kSingleEffect},
  };
  AudioPlayParams format;
  format.sampleRate = 22050;
  for (const Case& c : cases) {
    CAudioEffect* effect = CreateAudioEffect(c.identifier, &format);
    ASSERT_NE(effect, nullptr) << c.identifier;
    EXPECT_EQ(effect->GetEffectId(), c.identifier);
    EXPECT_STREQ(effect->GetTypeName(), c.typeName);
    EXPECT_EQ(effect->GetKind(), c.kind);
    int rate = 0;
    // Reads the rate back from the effect itself, to show that the format passed at creation
    // reached it.
    effect->GetFormatValue(1, &rate);
    EXPECT_EQ(rate, 22050) << c.typeName;
    effect->Release();
  }
  CAudioEffect* null = CreateAudioEffect(CAudioEffect::kNullId, nullptr);
  EXPECT_FALSE(null->IsOn(false)) << "the null effect is made switched off";
  char key[32];
  // The key joins the type name with the number written in two digits, so 3 ends in G03.
  EXPECT_TRUE(null->GetPresetKey(key, sizeof key, 3));
  EXPECT_EQ(std::string(key), "no effect_G03");
  null->Release();
}

TEST(AudioEffectFactory, ChainFromIdentifiers) {
  effect_test::RegisterTestEffects();
  EXPECT_EQ(CreateChainFromIds(nullptr, 3, nullptr), nullptr);
  // Of five entries, the two zeros and the unknown 2 drop out; the remaining two keep their order,
  // which puts the converter first.
  const int ids[] = {CAudioEffect::kShortFloatId, 0, 2, effect_test::kCountingId, 0};
  AudioPlayParams format;
  format.sampleRate = 44100;
  CAudioEffChain* chain = CreateChainFromIds(ids, 5, &format);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->GetEffectCount(), 2) << "zeros and unknown identifiers are left out";
  EXPECT_EQ(chain->FindEffect(CAudioEffChain::kDirectMembers, 0)->GetEffectId(), CAudioEffect::kShortFloatId);

  // Only members that can be made again and belong to a wanted group stay.
  const int wanted[] = {effect_test::kCountingId};
  // The result is the number of members removed: the converter goes because its identifier is not
  // in wanted.
  EXPECT_EQ(chain->RemoveEffectsNotIn(wanted, 1), 1);
  EXPECT_EQ(chain->GetEffectCount(), 1);
  chain->Release();
}

}  // namespace
