/*
 * Drives the equaliser in a master effect chain through command records, as a caller would that
 * knows nothing of the effect classes. The fixture makes a chain for each test, and its helper
 * clears the shared record, fills it in and sends it; the result comes back as the return value
 * and the answers stay in the record. Code 4 stands for the equaliser as a whole and codes 5 to 14
 * for its bands 0 to 9. Other tests reach the process-wide slot by leaving the chain out of the
 * record, run audio through the chain, and check the doubling of ampersands.
 */
#include "audio/effects/MasterAudioFX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CGraphicEQ.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"

namespace {

class MasterAudioFXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInAudioEffects();
    InitMasterAudioFXChain(&chain);
    ASSERT_NE(chain, nullptr);
  }
  void TearDown() override {
    // A failed assertion in SetUp skips the test but still comes here, perhaps with no chain made.
    if (chain) chain->Release();
  }
  // Runs one command on the chain; answers its result, the record keeps
  // the answers.
  int Run(int command, int code, float value = 0.0f) {
    // Starts from an empty record, so an answer left by the previous command cannot pass for a new
    // one.
    record = MasterFXCommandRecord{};
    record.chain = chain;
    record.command = command;
    record.code = code;
    record.value = value;
    return MasterFXCommand(&record);
  }
  CGraphicEQ* Eq() { return static_cast<CGraphicEQ*>(chain->FindEffect(CGraphicEQ::kEffectId, 0)); }

  CAudioEffChain* chain = nullptr;
  MasterFXCommandRecord record;
};

TEST_F(MasterAudioFXTest, BandCodesReadAndSetTheEqualiser) {
  ASSERT_NE(Eq(), nullptr);
  EXPECT_EQ(Run(MasterFXCommandRecord::kSetValue, 9, -3.0f), 0);
  EXPECT_EQ(Run(MasterFXCommandRecord::kGetValue, 9), 0);
  EXPECT_FLOAT_EQ(record.answer, -3.0f);
  EXPECT_EQ(Run(MasterFXCommandRecord::kGetRange, 14), 0);
  EXPECT_FLOAT_EQ(record.answer, -12.5f);
  EXPECT_FLOAT_EQ(record.answer2, 12.5f);
  EXPECT_FLOAT_EQ(record.answer3, 0.0f);

  // Switched on, a band change redesigns that band.
  EXPECT_EQ(Run(MasterFXCommandRecord::kSwitch, 4, 1.0f), 0);
  // Switching answers the state from before the switch: 0 here, then 1 when it is switched off
  // again.
  EXPECT_FLOAT_EQ(record.answer, 0.0f) << "made switched off";
  EXPECT_EQ(Run(MasterFXCommandRecord::kSetValue, 5, 3.0f), 0);
  EXPECT_FLOAT_EQ(Eq()->GetBands()[0].gainDb, 3.0f);
  EXPECT_EQ(Run(MasterFXCommandRecord::kSwitch, 4, 0.0f), 0);
  EXPECT_FLOAT_EQ(record.answer, 1.0f);
  EXPECT_EQ(Run(MasterFXCommandRecord::kIsOn, 4), 0);
  EXPECT_FLOAT_EQ(record.answer, 0.0f);
}

TEST_F(MasterAudioFXTest, PresetsThroughCommands) {
  EXPECT_EQ(Run(MasterFXCommandRecord::kGetPresetCount, 4), 0);
  EXPECT_FLOAT_EQ(record.answer, 13.0f);
  // The value field carries the preset's index, as a float.
  EXPECT_EQ(Run(MasterFXCommandRecord::kGetPresetName, 4, 2.0f), 0);
  EXPECT_STREQ(record.text, "Rock");
  EXPECT_EQ(Run(MasterFXCommandRecord::kApplyPreset, 4, 2.0f), 0);
  EXPECT_EQ(Run(MasterFXCommandRecord::kGetMatchingPreset, 4), 0);
  EXPECT_FLOAT_EQ(record.answer, 2.0f);
  EXPECT_EQ(Run(MasterFXCommandRecord::kGetValue, 14), 0);
  EXPECT_FLOAT_EQ(record.answer, 3.5f);
}

TEST_F(MasterAudioFXTest, FailuresAnswerMinusTwo) {
  struct Case {
    int command;
    int code;
    float value;
  };
  for (const Case c : {Case{MasterFXCommandRecord::kGetValue, 0, 0}, Case{MasterFXCommandRecord::kGetValue, 23, 0},
                       Case{MasterFXCommandRecord::kGetPresetName, 4, 99}, Case{99, 4, 0}})
    EXPECT_EQ(Run(c.command, c.code, c.value), -2) << c.command << " " << c.code;
  record = MasterFXCommandRecord{};
  // The chain stays null, so the slot number decides; this is why the test does not go through
  // Run, which fills the chain in.
  record.chainSlot = 1;
  record.create = 1;
  EXPECT_EQ(MasterFXCommand(&record), -2) << "only slot 0 exists";
}

TEST_F(MasterAudioFXTest, TheProcessWideSlotIsMadeOnFirstUse) {
  record = MasterFXCommandRecord{};
  record.create = 1;
  record.command = MasterFXCommandRecord::kChainPlayStop;
  EXPECT_EQ(MasterFXCommand(&record), 0);
  record.create = 0;
  record.command = MasterFXCommandRecord::kGetValue;
  record.code = 9;
  EXPECT_EQ(MasterFXCommand(&record), -2) << "the slot's chain holds no equaliser";
}

TEST_F(MasterAudioFXTest, ProcessingRunsTheEqualiserOverFloatFrames) {
  // Code 10 is band 5, the one at 1000 Hz, where the test sine lies.
  EXPECT_EQ(Run(MasterFXCommandRecord::kSetValue, 10, -12.0f), 0);
  const int frames = 44100;
  std::vector<float> audio(2 * frames);
  for (int i = 0; i < frames; ++i) audio[2 * i] = audio[2 * i + 1] = 0.5f * std::sin(2 * M_PI * 1000.0 * i / 44100);
  for (int start = 0; start < frames; start += 441) ProcessMasterFX(chain, audio.data() + 2 * start, 441);
  EXPECT_TRUE(IsMasterFXPlaying(chain));
  EXPECT_TRUE(Eq()->IsOn(false)) << "switched on to process";
  float peak = 0;
  // Only the second half counts, after the filters have settled. A cut of 12 dB takes the
  // amplitude from 0.5 to about 0.126.
  for (int i = frames / 2; i < frames; ++i) peak = std::max(peak, std::fabs(audio[2 * i]));
  EXPECT_NEAR(20 * std::log10(peak / 0.5), -12.0, 0.2);
}

}  // namespace

// Without `all`, pairs that are already doubled stay as they are and a single ampersand is
// doubled: "&&&" is read as a pair and a single one and gives four. With `all`, every ampersand is
// doubled, so a pair becomes four. The bytes of a UTF-8 letter pass through unchanged.
TEST(EscapeAmpersands, DoublesEachAmpersandOnce) {
  struct Row {
    const char* text;
    bool all;
    const char* escaped;
  } rows[] = {
      {"Rock & Roll", false, "Rock && Roll"},
      {"no ampersand", false, "no ampersand"},
      {"A && B", false, "A && B"},
      {"A && B", true, "A &&&& B"},
      {"&", false, "&&"},
      {"&&&", false, "&&&&"},
      {"Caf\xc3\xa9 & Bar", true, "Caf\xc3\xa9 && Bar"},
      {"", true, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(EscapeAmpersands(row.text, row.all), row.escaped) << row.text;
}
