// The effect object: its life state and flags through every play
// transition (errors leave the state as it was), reference counting,
// format values and the mode-bit switches.
#include "audio/effects/CAudioEffect.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/audio/effects/EffectTestSupport.h"

namespace {

using effect_test::CountingEffect;

// The four bits the table compares. Masking with them keeps the life state and other bits of the
// same word out of the comparison.
constexpr uint32_t kPlayFlags = CAudioEffect::EFFECT_GLOBAL_PLAYING | CAudioEffect::EFFECT_LOCAL_PLAYING |
                                CAudioEffect::kGlobalResources | CAudioEffect::kLocalResources;

// The rows run in order on one effect, and each starts from the state the previous one left.
// Moving or removing a row therefore changes what the later rows test: "local start 6 to 6", for
// example, needs both the global start and the output format set earlier.
TEST(CAudioEffect, StateMachine) {
  effect_test::RegisterTestEffects();
  CountingEffect effect;
  struct Row {
    const char* what;
    std::function<int()> step;
    int answer;
    // Of the play flags, those set afterwards; -1: exactly as before.
    int64_t flags;
    // No row overrides this default, so each step must end in EFFECT_OPENED, the refused ones
    // included.
    int lifeState = CAudioEffect::EFFECT_OPENED;
  };
  // Captured by reference in the second row, so it must outlive the table.
  AudioPlayParams mode30;
  mode30.flags = 0x30;
  const Row rows[] = {
      {"local start without a global start", [&] { return effect.LocalPlayStart(0); }, kEffectNotReady, -1},
      {"global start in mode 0x30", [&] { return effect.GlobalPlayStart(&mode30); }, kEffectBadMode, -1},
      {"global start outside EFFECT_OPENED",
       [&] {
         // The suspended state is undone inside the step. Otherwise the comparison with the
         // earlier state word would see this change as well as whatever GlobalPlayStart did.
         effect.SetLifeState(CAudioEffect::EFFECT_SUSPENDED);
         const int answer = effect.GlobalPlayStart(nullptr);
         effect.SetLifeState(CAudioEffect::EFFECT_OPENED);
         return answer;
       },
       kEffectWrongState, -1},
      {"global start", [&] { return effect.GlobalPlayStart(nullptr); }, 0,
       CAudioEffect::EFFECT_GLOBAL_PLAYING | CAudioEffect::kGlobalResources},
      {"a second global start", [&] { return effect.GlobalPlayStart(nullptr); }, 0, -1},
      {"local start without formats", [&] { return effect.LocalPlayStart(0); }, kEffectBadFormat, -1},
      {"local start narrowing float 7 to 16-bit 6",
       [&] {
         // Input format 7 and output format 6: giving 16-bit output from float input would narrow,
         // so the local start is refused. Both values stay set after the refusal.
         effect.SetFormatValue(4, kFormatStereoFloat);
         effect.SetFormatValue(5, kFormatStereo16);
         return effect.LocalPlayStart(0);
       },
       kEffectNotAllowed, -1},
      {"local start 6 to 6",
       [&] {
         // Only the input is changed. Value 5 still holds kFormatStereo16 from the refused step,
         // which makes the pair 6 to 6.
         effect.SetFormatValue(4, kFormatStereo16);
         return effect.LocalPlayStart(0);
       },
       0, kPlayFlags},
      {"a second local start", [&] { return effect.LocalPlayStart(0); }, 0, -1},
      {"switched off while playing closes local resources",
       [&] { return effect.SetOn(false, true, false) ? 0 : 1; }, 0,
       kPlayFlags & ~CAudioEffect::kLocalResources},
      {"switched on again reopens them", [&] { return effect.SetOn(true, true, false) ? 0 : 1; }, 0, kPlayFlags},
      {"local stop", [&] { return effect.LocalPlayStop(); }, 0,
       CAudioEffect::EFFECT_GLOBAL_PLAYING | CAudioEffect::kGlobalResources},
      {"global stop", [&] { return effect.GlobalPlayStop(); }, 0, 0},
      {"global stop stops local playing first",
       [&] {
         effect.GlobalPlayStart(nullptr);
         // The formats have to be set again, because the local stop two rows earlier cleared them
         // and a local start without formats is refused.
         effect.SetFormatValue(4, kFormatStereo16);
         effect.SetFormatValue(5, kFormatStereo16);
         effect.LocalPlayStart(0);
         return effect.GlobalPlayStop();
       },
       0, 0},
  };
  for (const Row& row : rows) {
    // Read anew for each row, so that -1 means unchanged by this step and not unchanged since the
    // start of the test.
    const uint32_t before = effect.GetStateWord();
    EXPECT_EQ(row.step(), row.answer) << row.what;
    // The field is a signed 64-bit value, so -1 cannot be confused with a set of 32-bit flags.
    // This branch compares the whole word, including bits outside kPlayFlags.
    if (row.flags < 0) {
      EXPECT_EQ(effect.GetStateWord(), before) << row.what;
    } else {
      EXPECT_EQ(effect.GetStateWord() & kPlayFlags, static_cast<uint32_t>(row.flags)) << row.what;
    }
    EXPECT_EQ(effect.GetLifeState(), row.lifeState) << row.what;
  }
  // Starts at -1 so that the 0 expected below must have been written by GetFormatValue.
  int format = -1;
  effect.GetFormatValue(4, &format);
  EXPECT_EQ(format, 0) << "a local stop forgets the formats";
  EXPECT_EQ(effect.GetPlayParams().flags, kPlayPull) << "the refused mode left the default record";
}

TEST(CAudioEffect, ReleaseDeletesAtTheLastReference) {
  effect_test::RegisterTestEffects();
  // The counter covers all live CountingEffect objects, so the test compares with this starting
  // value instead of with fixed numbers.
  const int alive = CountingEffect::Alive();
  CAudioEffect* effect = CreateAudioEffect(effect_test::kCountingId, nullptr);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Duplicate(0), effect) << "a duplicate without copy flags is the same object";
  // The count is now 3: one from creation, one from Duplicate(0) and one from here. The three
  // Release calls answer 2, 1 and 0, and the object is deleted only at 0.
  effect->AddRefIf(true);
  EXPECT_EQ(effect->Release(), 2);
  EXPECT_EQ(effect->Release(), 1);
  EXPECT_EQ(CountingEffect::Alive(), alive + 1);
  EXPECT_EQ(effect->Release(), 0);
  EXPECT_EQ(CountingEffect::Alive(), alive);
}

TEST(CAudioEffect, DuplicateCopiesSettings) {
  effect_test::RegisterTestEffects();
  CAudioEffect* effect = CreateAudioEffect(effect_test::kCountingId, nullptr);
  // 7.5 differs from the 1.0 a new CountingEffect has in this parameter, so a copy that merely
  // kept its defaults would fail below.
  effect->SetParameterValue(0, 7.5f, false, false);
  effect->SetBypass(true, true, false);
  effect->SetFormatValue(1, 48000);
  CAudioEffect* copy = effect->Duplicate(CAudioEffect::kDuplicateCopy);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, effect);
  EXPECT_EQ(copy->GetParameterValue(0), 7.5f);
  EXPECT_TRUE(copy->IsBypassed(false));
  int rate = 0;
  copy->GetFormatValue(1, &rate);
  EXPECT_EQ(rate, 48000);
  EXPECT_EQ(copy->GetFifo(), nullptr) << "a copy starts without a FIFO";
  // The copy has a reference count of its own, so both objects need a Release.
  copy->Release();
  effect->Release();
}

TEST(CAudioEffect, FormatValues) {
  CAudioEffect widening(0, CAudioEffect::kMakesFloat);
  // The refused 8 is not stored: the read that follows still finds 0.
  EXPECT_EQ(widening.SetFormatValue(4, 8), kEffectBadFormat);
  int value = -1;
  widening.GetFormatValue(4, &value);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(widening.SetFormatValue(4, kFormatMono16), 0);
  widening.GetFormatValue(11, &value);
  EXPECT_EQ(value, kFormatMonoFloat) << "float processing for a float-making effect";
  widening.GetFormatValue(2, &value);
  EXPECT_EQ(value, 1) << "mono processing";
  EXPECT_EQ(widening.GetFormatValue(4, nullptr), kEffectBadArgument);
  EXPECT_EQ(widening.SetFormatValue(99, 1), kEffectNotAllowed);

  struct Case {
    uint32_t capabilities;
    int input, output;
  };
  // For inputs 4 to 7 the result is the input with 1 added for float and 2 for stereo, unless it
  // already has that property. So 4 with both capabilities gives 7, while 6 with kMakesFloat gives
  // 7. The unknown format 9 gives 0.
  const Case cases[] = {
      {0, 4, 4},
      {CAudioEffect::kMakesFloat, 4, 5},
      {CAudioEffect::kMakesStereo, 4, 6},
      {CAudioEffect::kMakesFloat | CAudioEffect::kMakesStereo, 4, 7},
      {CAudioEffect::kMakesStereo, 5, 7},
      {CAudioEffect::kMakesFloat, 6, 7},
      {0, 7, 7},
      {0, 9, 0},
  };
  for (const Case& c : cases) {
    CAudioEffect effect(0, c.capabilities);
    EXPECT_EQ(effect.GetOutputFormatFor(c.input), c.output) << c.capabilities << " " << c.input;
  }
}

TEST(CAudioEffect, ModeBitsAndSwitches) {
  // The 3 asks for two mode bits at once; each of the two capabilities blocks one of them.
  CAudioEffect locked(0, CAudioEffect::kNoBypass | CAudioEffect::kNoOff);
  EXPECT_EQ(locked.SetModeBits(3, false), 0) << "neither bypass nor off can be set";

  CAudioEffect effect(0, 0);
  EXPECT_TRUE(effect.SetOn(false, true, true));
  EXPECT_EQ(effect.GetModeBits(), CAudioEffect::kOnRemembered | CAudioEffect::kSwitchedOff)
      << "the on state is remembered (0x08 stays clear: it was on)";
  EXPECT_TRUE(effect.IsModified(true, false));
  // Restoring clears both bits, the switched-off one and the remembered one, so the mode word is
  // back at 0.
  EXPECT_TRUE(effect.RestoreOn());
  EXPECT_EQ(effect.GetModeBits(), 0);

  EXPECT_TRUE(effect.SetBypass(true, true, true));
  EXPECT_TRUE(effect.IsBypassed(false));
  // The false is the restored setting, not a failure: bypass was off before it was set. RestoreOn
  // above answers true in the same way, because the effect was on.
  EXPECT_FALSE(effect.RestoreBypass());
  EXPECT_FALSE(effect.IsBypassed(false));

  CAudioEffectState state;
  // A life state out of range is stored as EFFECT_STATE_UNKNOWN instead of spilling into the flags
  // that share the word.
  state.SetLifeState(11);
  EXPECT_EQ(state.GetLifeState(), CAudioEffect::EFFECT_STATE_UNKNOWN);
  state.SetStateFlags(CAudioEffect::EFFECT_DEFAULT);
  state.SetLifeState(CAudioEffect::EFFECT_CALC);
  EXPECT_EQ(state.GetStateWord(), static_cast<uint32_t>(CAudioEffect::EFFECT_DEFAULT) | CAudioEffect::EFFECT_CALC) << "flags stay";
}

}  // namespace
