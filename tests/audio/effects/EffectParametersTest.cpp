// Effect parameters: declaring them, setting with and without limits, the
// normalised values and the state blobs of an effect and of a chain.
#include <gtest/gtest.h>

#include <vector>

#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CAudioEffect.h"
#include "tests/audio/effects/EffectTestSupport.h"

namespace {

// An effect with the parameters a test declares, counting notifications.
class ParameterEffect : public CAudioEffect {
 public:
  ParameterEffect() : CAudioEffect(0, kCanCalc | kHasCalcBlock) {}
  int GetEffectId() override { return 242; }
  int OnParameterChanged(int) override { return ++notified; }
  int notified = 0;
};

TEST(EffectParameters, Declaring) {
  struct Case {
    const char* what;
    int identifier;
    float minimum, maximum, defaultValue;
    int answer;
  };
  // The rows share one effect, so their order matters: just the two rows answered with 0 leave a
  // parameter behind. Identifier 16649 becomes index 0 and identifier 3 becomes index 1, which
  // gives the count of 2 and the name checked below. The reserved block runs from 16385 to 16648,
  // both ends included.
  const Case cases[] = {
      {"first reserved", 16385, 0, 1, 0, kEffectReservedId},
      {"last reserved", 16648, 0, 1, 0, kEffectReservedId},
      {"after the reserved ones", 16649, 0, 1, 0, 0},
      {"default above the maximum", 1, -50, 12, 20, kEffectBadSource},
      {"maximum below the minimum", 2, 5, 1, 3, kEffectBadSource},
      {"a valid range", 3, -12.5f, 12.5f, 0, 0},
  };
  ParameterEffect effect;
  for (const Case& c : cases) {
    EXPECT_EQ(effect.AddParameter(c.identifier, c.what, c.minimum, c.maximum, c.defaultValue, 0), c.answer)
        << c.what;
  }
  EXPECT_EQ(effect.GetParameterCount(), 2);
  EXPECT_STREQ(effect.GetParameterName(1), "a valid range");
  // An index past the end gives an empty text while the effect has parameters, but an effect
  // without any gives a null pointer, as `bare` shows. Code that prints a name has to cope with
  // both.
  EXPECT_STREQ(effect.GetParameterName(5), "");
  EXPECT_STREQ(effect.GetParameterNameById(99), "");
  ParameterEffect bare;
  EXPECT_EQ(bare.GetParameterName(0), nullptr) << "no parameters at all";
}

TEST(EffectParameters, SettingValues) {
  ParameterEffect effect;
  ASSERT_EQ(effect.AddParameter(0, "Band", -12.5f, 12.5f, 0.0f, 0), 0);
  // The last argument turns the limits on: 99 is cut to the maximum of 12.5. With it off, the same
  // 99 is stored although it lies outside the declared range.
  effect.SetParameterValue(0, 99.0f, false, true);
  EXPECT_EQ(effect.GetParameterValue(0), 12.5f) << "limited";
  effect.SetParameterValue(0, 99.0f, false, false);
  EXPECT_EQ(effect.GetParameterValue(0), 99.0f) << "taken as it is";

  effect.IsModified(true, false);
  // Raised by hand so that the next call can be seen to drop it. Setting 99 over 99 still clears
  // the default flag and marks the effect modified; the notification alone depends on the value
  // being different.
  effect.SetStateFlags(CAudioEffect::EFFECT_DEFAULT);
  effect.SetParameterValue(0, 99.0f, true, false);
  EXPECT_EQ(effect.notified, 0) << "the same value notifies nobody";
  EXPECT_FALSE(effect.TestStateFlags(CAudioEffect::EFFECT_DEFAULT));
  EXPECT_TRUE(effect.IsModified(false, false));
  effect.SetParameterValue(0, 1.0f, true, false);
  EXPECT_EQ(effect.notified, 1);

  // Goes back to the declared default, 0.0, and not to the minimum of -12.5. It also raises the
  // reset mark and takes back the modified mark.
  effect.ResetParameters();
  EXPECT_EQ(effect.GetParameterValue(0), 0.0f);
  EXPECT_TRUE(effect.WasReset(false));
  EXPECT_FALSE(effect.IsModified(false, false));
}

TEST(EffectParameters, NormalisedValues) {
  ParameterEffect effect;
  ASSERT_EQ(effect.AddParameter(0, "Gain", -50.0f, 12.0f, 0.0f, 0), 0);
  effect.SetParameterValue(0, 12.0f, false, false);
  // The normalised scale runs from 0 to 2147483648 (2 to the power 31) with the maximum included,
  // so the top value does not fit a signed 32-bit integer.
  EXPECT_EQ(effect.GetNormalizedParameterValue(0), 2147483648u);
  effect.SetParameterValue(0, -50.0f, false, false);
  EXPECT_EQ(effect.GetNormalizedParameterValue(0), 0u);
  // 1073741824 is half of the scale, and the range spans 62, so the result is -50 + 0.5 * 62 =
  // -19. The call answers the value it has set.
  EXPECT_EQ(effect.SetNormalizedParameterValue(0, 1073741824u), -19.0f);
  EXPECT_EQ(effect.GetParameterValue(0), -19.0f);
  // An unknown identifier gives the same 0 as a parameter at its minimum, so the answer alone
  // cannot tell the two apart.
  EXPECT_EQ(effect.GetNormalizedParameterValue(7), 0u) << "no such parameter";
}

TEST(EffectParameters, StateBlobs) {
  ParameterEffect effect;
  effect.AddParameter(0, "A", 0.0f, 1.0f, 0.0f, 0);
  effect.AddParameter(1, "B", -10.0f, 10.0f, 0.0f, 0);
  effect.SetParameterValue(0, 0.25f, false, false);
  effect.SetParameterValue(1, -5.0f, false, false);
  effect.SetBypass(true, true, false);
  int words = 0;
  const int32_t* blob = effect.GetState(&words);
  ASSERT_NE(blob, nullptr);
  ASSERT_EQ(words, 9) << "2 parameters: header of 5 and two pairs";
  // Word 0 is the length in words, word 1 the effect's identifier, word 3 the parameter count and
  // word 4 the number of pair words. From word 5 on come pairs of identifier and value, so the
  // identifiers stand at 5 and 7.
  const std::vector<int32_t> saved(blob, blob + words);
  EXPECT_EQ(saved[1], 242);
  EXPECT_EQ(saved[3], 2);
  EXPECT_EQ(saved[4], 4);
  EXPECT_EQ(saved[5], 0);
  EXPECT_EQ(saved[7], 1);

  ParameterEffect restored;
  // The receiver declares the same identifiers in the same order before it takes the blob; the
  // blob does not bring the declarations with it.
  restored.AddParameter(0, "A", 0.0f, 1.0f, 0.0f, 0);
  restored.AddParameter(1, "B", -10.0f, 10.0f, 0.0f, 0);
  EXPECT_EQ(restored.SetState(saved.data()), 0);
  EXPECT_EQ(restored.GetParameterValue(0), 0.25f);
  EXPECT_EQ(restored.GetParameterValue(1), -5.0f);
  EXPECT_TRUE(restored.IsBypassed(false)) << "the mode bits come back";

  struct Bad {
    const char* what;
    std::vector<int32_t> words;
    int answer;
  };
  // Each row breaks one rule of the layout. Length 4 is less than the header of 5; the second row
  // has identifier 1 before 0; the third announces 2 pair words where two parameters need 4; the
  // last adds a tenth word after the 5 + 4 that the parameters fill.
  const Bad bad[] = {
      {"too short", {4, 242, 0, 2}, kEffectFailed},
      {"pairs out of order", {9, 242, 0, 2, 4, 1, 0, 0, 0}, kEffectFailed},
      {"fewer pair words than parameters", {9, 242, 0, 2, 2, 0, 0, 1, 0}, kEffectFailed},
      {"extra bytes beyond the blob", {10, 242, 0, 2, 4, 0, 0, 1, 0, 400}, kEffectFailed},
  };
  for (const Bad& b : bad) EXPECT_EQ(restored.SetState(b.words.data()), b.answer) << b.what;
  EXPECT_EQ(restored.SetState(nullptr), kEffectBadArgument);
}

TEST(EffectParameters, ChainStateBlobRebuildsTheMembers) {
  // Has to come first: rebuilding a chain makes its members through the factory, which must know
  // the counting effect's identifier.
  effect_test::RegisterTestEffects();
  auto* chain = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  CAudioEffect* counting = CreateAudioEffect(effect_test::kCountingId, nullptr);
  counting->SetParameterValue(0, 5.0f, false, false);
  chain->AddEffect(counting);
  chain->AddEffect(CreateAudioEffect(CAudioEffect::kNullId, nullptr));
  int words = 0;
  const int32_t* blob = chain->GetState(&words);
  ASSERT_NE(blob, nullptr);
  // The chain's header takes 5 words, the counting effect with its one parameter 5 + 2 = 7, and
  // the null effect without parameters 5. With the 2 further words that makes 19.
  EXPECT_EQ(words, 5 + 2 + 7 + 5);
  const std::vector<int32_t> saved(blob, blob + words);
  // The old chain goes before the new one is built, so nothing in the rebuilt chain can come from
  // the old members; the words were copied for that reason.
  chain->Release();

  auto* rebuilt = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  EXPECT_EQ(rebuilt->SetState(saved.data()), 0);
  ASSERT_EQ(rebuilt->GetEffectCount(), 2);
  CAudioEffect* first = rebuilt->FindEffect(CAudioEffChain::kDirectMembers, 0);
  EXPECT_EQ(first->GetEffectId(), effect_test::kCountingId);
  EXPECT_EQ(first->GetParameterValue(0), 5.0f);
  std::vector<int32_t> truncated(saved.begin(), saved.begin() + 10);
  // The length word is set to the shortened size, so the blob agrees with its own length and the
  // refusal has to come from the member inside it.
  truncated[0] = 10;
  EXPECT_EQ(rebuilt->SetState(truncated.data()), kEffectFailed) << "a member blob cut short";
  std::vector<int32_t> otherId = saved;
  otherId[1] = 3;
  EXPECT_EQ(rebuilt->SetState(otherId.data()), kEffectFailed);
  rebuilt->Release();
}

}  // namespace
