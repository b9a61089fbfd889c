/*
 * Drives the effect processor frame by frame on a hand-moved clock and reads back which effects
 * ran, in what order and how strongly. A recording effect fills the frame with one byte value, so
 * the first byte of a black frame shows the blend. No effect is handed to the processor:
 * constructing one is enough for Render to find it by its mask bit. State between frames sits in
 * the processor's slots and in the setup block, which gets an id and has its handled triggers
 * reset.
 */
#include <gtest/gtest.h>

#include "effects/core/CEffectBlock.h"
#include "effects/processor/CVidEffInstance.h"
#include "effects/processor/CVidEffProcessor.h"
#include "platform/kernel/TestClock.h"
#include "platform/kernel/Time.h"
#include "tests/effects/support/RecordingEffect.h"

namespace {

using lumira::test::RecordingEffect;
using platform::Clock;
using platform::TestClock;
using namespace effectblock;

constexpr int kWidth = 4;
constexpr int kHeight = 2;
// 4 pixels of 3 bytes make 12, already a multiple of 4, so rows have no padding.
constexpr int kSize = 12 * kHeight;

class ProcessorTest : public ::testing::Test {
 protected:
  ProcessorTest() : m_clock(100000) { Clock::Install(&m_clock); }
  // This body runs before m_clock is destroyed, so the clock is taken out while it still exists.
  ~ProcessorTest() override { Clock::Install(nullptr); }

  // Renders one frame of `setup` with `active`; the frame starts black.
  std::vector<BYTE> Frame(CEffectBlock& setup, const CEffectMask& active) {
    std::vector<BYTE> frame(kSize, 0);
    m_processor.Render(active, frame.data(), kSize, kWidth, kHeight, nullptr, &setup);
    return frame;
  }

  static CEffectBlock Setup(int fadeMode) {
    CEffectBlock block;
    block[kFadeMode] = fadeMode;
    return block;
  }

  TestClock m_clock;
  CVidEffProcessor m_processor;
  std::vector<std::string> m_log;
};

TEST_F(ProcessorTest, FadeModesDecideHowAnEffectComesIn) {
  RecordingEffect effect(CEffectMask(0x100), 200, &m_log, "fx");
  CEffectBlock immediate = Setup(0);
  EXPECT_EQ(Frame(immediate, CEffectMask(0x100))[0], 200) << "fade mode 0: full strength in the same frame";

  CEffectBlock enveloped = Setup(2);
  struct Row {
    uint64_t at;
    int expected;
    size_t instances;
  } rows[] = {
      {0, 200, 1},     // the default envelope starts at full strength
      {1500, 100, 1},  // level 128 of 255 blends half of the effect
      {1500, 0, 0},    // at 3,000 ms it is gone although its bit is still set
  };
  for (const Row& row : rows) {
    // The steps add up to 0, 1,500 and 3,000 ms. Halfway, 200 * 128 / 256 gives 100 over black.
    m_clock.AdvanceMilliseconds(row.at);
    EXPECT_EQ(Frame(enveloped, CEffectMask(0x100))[0], row.expected) << "after " << row.at << " ms more";
    // Slot 1, because the immediate setup took slot 0 with its first frame.
    EXPECT_EQ(m_processor.GetInstanceCount(1), row.instances);
  }

  Frame(immediate, CEffectMask(0));
  EXPECT_EQ(m_processor.GetInstanceCount(0), 0u) << "release 0: clearing the bit removes it at once";
}

TEST_F(ProcessorTest, AttackRisesFromOne) {
  RecordingEffect effect(CEffectMask(0x100), 200, nullptr, "fx");
  CVidEffInstance instance(&effect, 1000, 0, 255, 0);
  instance.StartAttack();
  const uint32_t start = timeGetTime();
  // The clock has not moved since StartAttack, and the level is already 1, not 0. Halfway, 255 *
  // 500 / 1000 is cut to 127.
  EXPECT_EQ(instance.GetLevel(start), 1);
  EXPECT_EQ(instance.GetLevel(start + 500), 127);
  EXPECT_EQ(instance.GetLevel(start + 1000), 255);
}

TEST_F(ProcessorTest, AFifthSetupClearsEverySlot) {
  RecordingEffect effect(CEffectMask(0x100), 200, nullptr, "fx");
  CEffectBlock setups[5] = {Setup(0), Setup(0), Setup(0), Setup(0), Setup(0)};
  for (int i = 0; i < 4; ++i) Frame(setups[i], CEffectMask(0x100));
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(m_processor.GetInstanceCount(slot), 1u);
  // With four slots taken, the fifth setup does not push out a single one: all are cleared and it
  // moves into slot 0. Ids run on, so a cleared slot reads 0 while the older setups still carry 1
  // to 4.
  Frame(setups[4], CEffectMask(0x100));
  EXPECT_EQ(m_processor.GetSlotId(0), setups[4][kContextId]);
  for (int slot = 1; slot < 4; ++slot) {
    EXPECT_EQ(m_processor.GetSlotId(slot), 0);
    EXPECT_EQ(m_processor.GetInstanceCount(slot), 0u);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(setups[i][kContextId], i + 1) << "each setup keeps its id";
}

TEST_F(ProcessorTest, EffectsRunByDescendingIndexInBothEntryPoints) {
  // low is built first, so the expected order cannot come from the order of construction. The 7 in
  // the log is the effect's default amount.
  RecordingEffect low(CEffectMask(0x100), 1, &m_log, "low");
  RecordingEffect high(CEffectMask(0x200), 2, &m_log, "high");
  CEffectBlock setup = Setup(0);
  Frame(setup, CEffectMask(0x300));
  EXPECT_EQ(m_log, (std::vector<std::string>{"high:7", "low:7"}));
  m_log.clear();
  std::vector<BYTE> frame(kSize, 0);
  EXPECT_TRUE(m_processor.ApplyImmediate(CEffectMask(0x300), frame.data(), kSize, kWidth, kHeight, 0, nullptr, nullptr));
  EXPECT_EQ(m_log, (std::vector<std::string>{"high:7", "low:7"}));
}

TEST_F(ProcessorTest, TriggerSlotsSwitchAndExclude) {
  RecordingEffect running(CEffectMask(0x100), 1, &m_log, "running");
  RecordingEffect triggered(CEffectMask(0x200), 2, &m_log, "triggered");
  // Switching on the triggered effect switches the running one off.
  triggered.Exclude(CEffectMask(0x100));
  CEffectBlock setup = Setup(0);
  Frame(setup, CEffectMask(0x100));
  ASSERT_EQ(m_processor.GetInstanceCount(0), 1u);
  // The 3 is a trigger slot inside the setup block, not a processor slot as counted by
  // GetInstanceCount.
  setup.SetSlotMask(3, CEffectMask(0x200));
  setup.SlotRecord(3, 2) = 255;  // sustain at full strength
  setup.SlotRecord(3, 5) = kTriggerOn;
  m_log.clear();
  Frame(setup, CEffectMask(0x100));
  EXPECT_EQ(setup.SlotRecord(3, 5), 0) << "a handled trigger is reset";
  EXPECT_EQ(m_log, (std::vector<std::string>{"triggered:7"})) << "the excluded effect's release starts at once";
  setup.SlotRecord(3, 5) = kTriggerOff;
  m_log.clear();
  // 0x100 is still active here, yet the excluded effect stays out: a bit that was set all along
  // does not start it again.
  Frame(setup, CEffectMask(0x100));
  EXPECT_TRUE(m_log.empty()) << "the trigger's release of 0 removes it at once";
  EXPECT_EQ(m_processor.GetInstanceCount(0), 0u);
}

}  // namespace
