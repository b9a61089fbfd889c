// Presets in memory: their order as added and inserted, choosing one by its
// name, matching the current values within the tolerance, and names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/effects/AudioEffectPreset.h"
#include "audio/effects/CAudioEffect.h"

namespace {

class PresetEffect : public CAudioEffect {
 public:
  PresetEffect() : CAudioEffect(0, kCanCalc | kHasCalcBlock) {
    // The range is wide enough for the 100 and 101 that the tolerance cases use.
    AddParameter(0, "Low", -100.0f, 200.0f, 0.0f, 0);
    AddParameter(1, "High", -100.0f, 200.0f, 0.0f, 0);
  }
  int GetEffectId() override { return 243; }
};

// The effect itself keeps the position of the walk, which is why it is passed as non-const and why
// two walks over one effect cannot be interleaved. An empty name ends the list, so a preset stored
// with an empty name would cut it short.
std::vector<std::string> Names(CAudioEffect& effect) {
  std::vector<std::string> names;
  for (std::string name = effect.GetFirstPresetName(); !name.empty(); name = effect.GetNextPresetName()) {
    names.push_back(name);
  }
  return names;
}

TEST(EffectPresets, OrderSelectionByNameAndClearing) {
  PresetEffect effect;
  const float flat[] = {0.0f, 0.0f};
  const float bass[] = {6.0f, 0.0f};
  const float treble[] = {0.0f, 6.0f};
  const float both[] = {6.0f, 6.0f};
  ASSERT_EQ(effect.AddPresetValues("Flat", flat, 2), 0);
  ASSERT_EQ(effect.AddPresetValues("Bass", bass, 2), 0);
  ASSERT_EQ(effect.AddPresetValues("Treble", treble, 2), 0);
  // The index names the preset to insert behind, so 0 puts "Both" at position 1 and moves "Bass"
  // and "Treble" up by one.
  ASSERT_EQ(effect.InsertPresetValues(0, "Both", both, 2), 0) << "after the first preset";
  ASSERT_EQ(effect.InsertPresetValues(99, "Last", flat, 2), 0) << "past the end appends";
  EXPECT_EQ(Names(effect), (std::vector<std::string>{"Flat", "Both", "Bass", "Treble", "Last"}));
  EXPECT_EQ(effect.GetPresetCount(), 5);

  int index = -1;
  for (int i = 0; i < effect.GetPresetCount(); ++i) {
    if (std::string(effect.GetPresetName(i)) == "Treble") index = i;
  }
  ASSERT_EQ(index, 3);
  // "Treble" is a good subject for matching because no other preset holds {0, 6}. "Flat" and
  // "Last" hold the same zeros, so the values could not tell which of those two was meant.
  effect.ApplyPreset(index);
  EXPECT_EQ(effect.GetParameterValue(1), 6.0f);
  EXPECT_EQ(effect.GetMatchingPresetIndex(), 3);
  int matched = -1;
  EXPECT_STREQ(effect.GetMatchingPresetName(&matched), "Treble");
  EXPECT_EQ(matched, 3);

  effect.ApplyPreset(0);
  EXPECT_TRUE(effect.WasReset(false)) << "preset 0 is the reset state";
  EXPECT_FALSE(effect.IsModified(false, false));
  // The position decides here and not the values: preset 1 is "Both" with 6 and 6, far from the
  // declared defaults of 0, and still raises the default flag.
  effect.ApplyPreset(1);
  EXPECT_TRUE(effect.TestStateFlags(CAudioEffect::EFFECT_DEFAULT)) << "preset 1 is the default state";

  effect.ClearPresets();
  EXPECT_EQ(effect.GetPresetCount(), 0);
  EXPECT_STREQ(effect.GetFirstPresetName(), "");
  ASSERT_EQ(effect.AddPresetValues("Again", bass, 2), 0);
  EXPECT_EQ(Names(effect), (std::vector<std::string>{"Again"}));
}

TEST(EffectPresets, RefusalsAndLongNames) {
  PresetEffect effect;
  const float values[] = {1.0f};
  const int ids[] = {0};
  // A refused preset leaves nothing behind: after a missing name, a count of zero and missing
  // values the list is still empty.
  EXPECT_EQ(effect.AddPreset(nullptr, values, ids, 1), kEffectNoName);
  EXPECT_EQ(effect.AddPreset("x", values, ids, 0), kEffectNoValues);
  EXPECT_EQ(effect.AddPreset("x", nullptr, ids, 1), kEffectNoValues);
  EXPECT_EQ(effect.GetPresetCount(), 0);
  EXPECT_STREQ(effect.GetPresetName(-1), "");

  const std::string seventy(70, 'n');
  // The stored name is cut to 61 characters plus three dots, 64 in all. The display name has room
  // for 63 before its terminator, so it loses the last dot.
  ASSERT_EQ(effect.AddPreset(seventy.c_str(), values, ids, 1), 0);
  EXPECT_EQ(std::string(effect.GetPresetName(0)), std::string(61, 'n') + "...");
  EXPECT_EQ(std::string(effect.GetPresetDisplayNameAt(0)), std::string(61, 'n') + "..")
      << "display names fill the 63 characters of the name buffer";
  EXPECT_STREQ(effect.GetDisplayName(), "unknown Effect ID") << "the type name for a type without own texts";
}

TEST(EffectPresets, MatchingWithinTheTolerance) {
  struct Case {
    const char* what;
    float stored, current;
    bool matches;
  };
  // Near zero a difference of 0.0000005 passes. At 100 a difference of about 0.00005 passes too, a
  // hundred times larger, because there it is judged in proportion to the value.
  const Case cases[] = {
      {"absolute test near zero", 0.0f, 0.0000005f, true},
      {"absolute test fails", 0.0f, 0.01f, false},
      {"relative test", 100.0f, 100.00005f, true},
      {"relative test fails", 100.0f, 101.0f, false},
  };
  for (const Case& c : cases) {
    // A new effect for each row makes the row's preset number 0, so any other answer counts as no
    // match.
    PresetEffect effect;
    const float stored[] = {c.stored};
    const int ids[] = {0};
    ASSERT_EQ(effect.AddPreset("p", stored, ids, 1), 0);
    effect.SetParameterValue(0, c.current, false, false);
    EXPECT_EQ(effect.GetMatchingPresetIndex() == 0, c.matches) << c.what;
  }
}

}  // namespace
