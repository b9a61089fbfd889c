// The visual presets, the automatic visual and the visual group.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "effects/core/CEffectBlock.h"
#include "effects/visual/CAutomaticVisual.h"
#include "effects/visual/CMultiVisualEffect.h"
#include "effects/visual/CVisualAutomaticSwitch.h"
#include "effects/visual/CVisualEffect.h"
#include "effects/visual/CVisualEffectGroup.h"
#include "effects/visual/IVisualiserHost.h"
#include "effects/visual/VisualPresets.h"
#include "platform/kernel/TestClock.h"

namespace {

// Replaces the clock of the whole process for one scope. Declare it after the TestClock it
// installs: it is then destroyed first, and no pointer to a dead clock stays installed.
class SwitchingClockScope {
 public:
  explicit SwitchingClockScope(platform::TestClock& clock) { platform::Clock::Install(&clock); }
  ~SwitchingClockScope() { platform::Clock::Install(nullptr); }
};

// Makes itself the current host while it lives and records what it is told, in order. Use one at a
// time, because the destructor clears the current host even if another has been set since.
class RecordingHost : public IVisualiserHost {
 public:
  RecordingHost() { SetCurrent(this); }
  ~RecordingHost() override { SetCurrent(nullptr); }
  void SetLayers(uint32_t mask) override { layers.push_back(mask); }
  void Select(uint32_t kind, uint32_t variant) override { selected.emplace_back(kind, variant); }
  std::vector<uint32_t> layers;
  std::vector<std::pair<uint32_t, uint32_t>> selected;
};

// Lists the set bits of a 256-bit mask, so that a failed comparison prints bit numbers. Bit 70,
// for example, is bit 6 of word 2.
std::set<int> BitsOf(const CEffectMask& mask) {
  std::set<int> bits;
  for (int bit = 0; bit < 256; ++bit)
    if (mask.Word(bit / 32) & (1u << (bit % 32))) bits.insert(bit);
  return bits;
}

// Builds the presets anew for each test and destroys them after it, so a step or a disabled state
// does not carry over to the next test. The tests reach the objects through the GetCurrent calls.
class Presets : public ::testing::Test {
 protected:
  void SetUp() override { BuildVisualPresets(objects); }
  void TearDown() override { DestroyVisualPresets(objects); }
  VisualPresetObjects objects;
};

// Checks samples of the list and not all of it: the run of six worms at indexes 13 to 18, and the
// masks of one early preset and of the last, which would differ if an entry were lost or added
// before them.
TEST_F(Presets, TheAutomaticVisualHoldsItsTwentyOnePresets) {
  CAutomaticVisual* automatic = CAutomaticVisual::GetCurrent();
  ASSERT_NE(automatic, nullptr);
  EXPECT_EQ(automatic->GetName(), "Visualizer - Automatic");
  int32_t a, d, s, r;
  automatic->GetEnvelope(a, d, s, r);
  // The four values are compared as one list, so that a failure shows the whole envelope.
  EXPECT_EQ(std::vector<int32_t>({a, d, s, r}), std::vector<int32_t>({0, 0, 255, 0}));
  const std::vector<CAutomaticVisual::Preset>& presets = automatic->GetPresets();
  ASSERT_EQ(presets.size(), 21u);
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(std::string(presets[12 + n].name.GetString()), "Worms all Around - " + std::to_string(n));
    EXPECT_EQ(presets[12 + n].duration, 5000);
  }
  EXPECT_EQ(BitsOf(presets[2].selection), (std::set<int>{50, 65, 69, 70, 76})) << presets[2].name.GetString();
  EXPECT_EQ(BitsOf(presets[20].selection), (std::set<int>{3, 64, 67, 72, 75})) << presets[20].name.GetString();
  EXPECT_EQ(presets[4].duration, 5000);
  EXPECT_EQ(presets[5].duration, 10000);
  EXPECT_NE(CVisualEffectGroup::GetCurrent(), nullptr);
}

// Steps a test clock by hand, so that minutes of presets pass without waiting and the switching
// times are exact to one frame.
TEST_F(Presets, TheAutomaticVisualStepsWithTheDurations) {
  platform::TestClock clock(5000);
  SwitchingClockScope scope(clock);
  CAutomaticVisual* automatic = CAutomaticVisual::GetCurrent();
  ASSERT_NE(automatic, nullptr);
  const std::vector<CAutomaticVisual::Preset>& presets = automatic->GetPresets();
  std::vector<int> shown;
  std::vector<int32_t> switchedAt;
  // Frames every 40 ms through more than one round of the list.
  int32_t total = 0;
  for (const auto& p : presets) total += p.duration;
  // The extra 1000 ms cover the lateness of the switches: 21 stays, each less than 40 ms too long,
  // add up to less than 840 ms, so the return to preset 0 is still seen.
  for (int32_t t = 0; t < total + 1000; t += 40, clock.AdvanceMilliseconds(40)) {
    automatic->Process(nullptr, 0, 0, 0, 0, nullptr);
    // Notes only changes, along with the time of the frame that first showed the new preset.
    if (shown.empty() || shown.back() != automatic->GetCurrentPreset()) {
      shown.push_back(automatic->GetCurrentPreset());
      switchedAt.push_back(t);
    }
  }
  std::vector<int> expected;
  for (int i = 0; i < 21; ++i) expected.push_back(i);
  expected.push_back(0);
  EXPECT_EQ(shown, expected);
  // Each preset stays for its duration, to the next frame.
  for (size_t i = 0; i + 1 < switchedAt.size(); ++i) {
    const int32_t stayed = switchedAt[i + 1] - switchedAt[i];
    // A switch can only happen on a frame, so a preset of 5000 ms may stay from 5000 to 5039 ms.
    EXPECT_GE(stayed, presets[i].duration) << presets[i].name.GetString();
    EXPECT_LT(stayed, presets[i].duration + 40) << presets[i].name.GetString();
  }

  // A manual step forward and back; the timed stepping waits.
  CVisualAutomaticSwitch next(0, CVidEffDescriptor{}), previous(1, CVidEffDescriptor{});
  // The round has just wrapped, so the current preset is 0 and one step forward cannot run past
  // the end of the list.
  const int at = automatic->GetCurrentPreset();
  // The first constructor argument gives the direction, 0 forward and 1 back. A frame is processed
  // after each trigger before the preset is read.
  next.OnTriggerOn(nullptr);
  automatic->Process(nullptr, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(automatic->GetCurrentPreset(), at + 1);
  EXPECT_FALSE(automatic->IsEnabled());
  // A minute is far longer than the 5000 and 10000 ms stays checked above, so timed stepping would
  // show here if it still ran.
  clock.AdvanceMilliseconds(60000);
  automatic->Process(nullptr, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(automatic->GetCurrentPreset(), at + 1) << "no timed step after a manual one";
  previous.OnTriggerOn(nullptr);
  automatic->Process(nullptr, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(automatic->GetCurrentPreset(), at);
}

// A frame is Begin, then Process of the effects in it, then End. The effects' layer bits are
// collected in between and reach the host as one combined mask.
TEST_F(Presets, TheGroupHandsTheRequestsToTheHostAndRestartsWhenIdle) {
  RecordingHost host;
  CVisualEffectGroup* group = CVisualEffectGroup::GetCurrent();
  CAutomaticVisual* automatic = CAutomaticVisual::GetCurrent();
  ASSERT_TRUE(group && automatic);
  // The first argument is the layer bit an effect asks for. Together 0x1 and 0x10 make 0x11, and
  // in automatic mode nothing is selected.
  CVisualEffect sines(0x1, CVidEffDescriptor{}), tunnel(0x10, CVidEffDescriptor{});
  CEffectBlock block;
  group->Begin(nullptr, 0, 0, 0, 0, nullptr, &block);
  sines.Process(nullptr, 0, 0, 0, 0, nullptr);
  tunnel.Process(nullptr, 0, 0, 0, 0, nullptr);
  group->End();
  ASSERT_EQ(host.layers.size(), 1u);
  EXPECT_EQ(host.layers[0], 0x11u);
  EXPECT_TRUE(host.selected.empty());

  // Manual: the setup's bits ORed with the requests, and its number - 1.
  block[effectblock::kManualVisual] = 1;
  block[162] = 0x4;
  block[163] = 3;
  // Now 0x4 from the block and 0x1 from the effect make 0x5, and setup number 3 is passed on as
  // variant 2.
  group->Begin(nullptr, 0, 0, 0, 0, nullptr, &block);
  sines.Process(nullptr, 0, 0, 0, 0, nullptr);
  group->End();
  EXPECT_EQ(host.layers.back(), 0x5u);
  ASSERT_EQ(host.selected.size(), 1u);
  EXPECT_EQ(host.selected[0], std::make_pair(11u, 2u));

  // Three idle frames restart the automatic visual.
  block[effectblock::kManualVisual] = 0;
  // A manual request disables the timed stepping at once, before any frame is processed.
  automatic->RequestForward();
  EXPECT_FALSE(automatic->IsEnabled());
  // Begin and End with no effect between them make an idle frame. The last frame above had a
  // request, so the count starts here: two idle frames change nothing and the third enables the
  // automatic visual again.
  for (int i = 0; i < 2; ++i) {
    group->Begin(nullptr, 0, 0, 0, 0, nullptr, &block);
    group->End();
  }
  EXPECT_FALSE(automatic->IsEnabled());
  group->Begin(nullptr, 0, 0, 0, 0, nullptr, &block);
  group->End();
  EXPECT_TRUE(automatic->IsEnabled());
}

// The arguments are the number of variants, 3, and the kind, 7. The first trigger shows variant 0
// and the fourth wraps back to it.
TEST(MultiVisualEffect, StepsThroughItsVariants) {
  RecordingHost host;
  CMultiVisualEffect multi(3, 7, CVidEffDescriptor{});
  for (int i = 0; i < 4; ++i) multi.OnTriggerOn(nullptr);
  EXPECT_EQ(host.selected, (std::vector<std::pair<uint32_t, uint32_t>>{{7, 0}, {7, 1}, {7, 2}, {7, 0}}));
}

}  // namespace
