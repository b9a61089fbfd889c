// The photo-edit command executor over a real engine showing a real
// picture: the steps and clamps of the raise and lower commands, the texts
// shown over the picture, the switches, undo on an empty history and the
// refusal without a photo.
#include "engine/executor/CVazazORShortcutManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/modes/CVideoEngineState.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/IRvAction.h"
#include "tests/engine/ShownPictureFixture.h"

namespace {

// Runs each command against the fixture's engine and checks one of three results: the engine's
// tone values, the request left waiting in a cell, or the parameters of the picture after a frame.
class Executor : public ShownPictureFixture {
 protected:
  void SetUp() override {
    ShownPictureFixture::SetUp();
    // The history is installed before the executor is built and removed after it is gone, so the
    // executor never outlives it.
    SetTessoUndoManager(&undo_);
    hub_ = std::make_unique<CVazazORShortcutManager>([this] { return engine_.get(); });
  }
  void TearDown() override {
    hub_.reset();
    SetTessoUndoManager(nullptr);
    ShownPictureFixture::TearDown();
  }
  // The engine hands out the tone group as a whole, so all eight values are read to return one.
  // Valid members are 0 to 7; the tests use 0 for gamma and 2 for contrast.
  int32_t Tone(int member) {
    int32_t tone[8] = {};
    engine_->GetToneValues(tone);
    return tone[member];
  }
  // Reads the group before writing it back, so the other seven values keep what earlier commands
  // gave them.
  void SetTone(int member, int32_t value) {
    int32_t tone[8] = {};
    engine_->GetToneValues(tone);
    tone[member] = value;
    engine_->SetToneValues(tone);
  }
  // The request a command left in a two-value cell, taken as a frame takes
  // it, so that the next command starts from the state again.
  std::pair<int32_t, int32_t> PendingPair(int32_t cell) {
    // Filled with -1 because {0, 0} is a real request, meaning off; a pair that was never written
    // would otherwise look like one.
    int32_t pair[2] = {-1, -1};
    EXPECT_EQ(engine_->TakeRequestBlob(cell, pair, sizeof pair), 1) << "cell " << cell;
    return {pair[0], pair[1]};
  }

  CTessoUndoManager undo_;
  std::unique_ptr<CVazazORShortcutManager> hub_;
};

TEST_F(Executor, RaiseAndLowerStepTheToneGroupWithinItsClampsAndShowThePercent) {
  ShowPicture();
  struct Case {
    const char* what;
    int member;
    int32_t start;
    void (CVazazORShortcutManager::*command)();
    int32_t expected;
    const char* text;
  };
  // One step is 1024. 32000 + 1024 = 33024 is held to 32767, and -33024 is held to -32767 for
  // gamma but to -32768 for contrast. The texts show that difference: -32767 of 32768 truncates to
  // -99%, and only -32768 gives -100%.
  const Case cases[] = {
      {"gamma near the top", 0, 32000, &CVazazORShortcutManager::RaiseGamma, 32767, "Gamma (100%)"},
      {"gamma near the bottom", 0, -32000, &CVazazORShortcutManager::LowerGamma, -32767, "Gamma (-99%)"},
      {"gamma from nothing", 0, 0, &CVazazORShortcutManager::RaiseGamma, 1024, "Gamma (3%)"},
      {"contrast near the bottom", 2, -32000, &CVazazORShortcutManager::LowerContrast, -32768, "Contrast (-100%)"},
      {"contrast up", 2, 1000, &CVazazORShortcutManager::RaiseContrast, 2024, "Contrast (6%)"},
  };
  for (const Case& c : cases) {
    SetTone(c.member, c.start);
    (hub_.get()->*c.command)();
    EXPECT_EQ(Tone(c.member), c.expected) << c.what;
    EXPECT_EQ(hub_->GetLastShownText(), c.text) << c.what;
  }
  // The last values reach the picture at the next frame.
  Render();
  // These are the results of the last gamma case and the last contrast case. Both survive because
  // SetTone changes one member at a time.
  EXPECT_EQ(Shown().parameters.gamma, 1024);
  EXPECT_EQ(Shown().parameters.contrast, 2024);
}

TEST_F(Executor, SharpnessStepsAndSwitchesOffBelowFiveHundred) {
  ShowPicture();
  struct Case {
    const char* what;
    int32_t amount;
    void (CVazazORShortcutManager::*command)();
    std::pair<int32_t, int32_t> request;
  };
  // A request is the switch followed by the amount. 300 + 1024 = 1324 stays on; 1000 - 1024 = -24
  // is too small and becomes {0, 0}; -32000 - 1024 is held to -32768 and stays on, so the size of
  // the amount decides and not its sign.
  const Case cases[] = {
      {"300 raised", 300, &CVazazORShortcutManager::RaiseSharpness, {1, 1324}},
      {"1,000 lowered to -24 is off", 1000, &CVazazORShortcutManager::LowerSharpness, {0, 0}},
      {"at the bottom", -32000, &CVazazORShortcutManager::LowerSharpness, {1, -32768}},
  };
  for (const Case& c : cases) {
    const int32_t state[2] = {1, c.amount};
    // Writing the state directly gives each case its own starting amount without drawing a frame.
    engine_->WriteStateBlob(CVideoEngine::kBlurSharpen, state, sizeof state);
    (hub_.get()->*c.command)();
    EXPECT_EQ(PendingPair(CVideoEngine::kBlurSharpen), c.request) << c.what;
  }
}

TEST_F(Executor, PercentTextsTruncateTowardZeroOnEitherSide) {
  struct Case {
    int32_t value;
    const char* text;
  };
  // Positive values are measured against 32767 and negative ones against 32768, so both ends reach
  // a full 100. 327 * 100 / 32767 is just under 1 and shows as 0%.
  const Case cases[] = {{16384, "Color temperature (50%)"},
                        {-16384, "Color temperature (-50%)"},
                        {32767, "Color temperature (100%)"},
                        {-32768, "Color temperature (-100%)"},
                        {327, "Color temperature (0%)"}};
  for (const Case& c : cases)
    EXPECT_EQ(CVazazORShortcutManager::FormatPercent("Color temperature (%d%%)", c.value), c.text) << c.value;
  ShowPicture();
  hub_->SetColorTemperature(16384);
  EXPECT_EQ(hub_->GetLastShownText(), "Color temperature (50%)");
  int32_t value = 0;
  EXPECT_EQ(engine_->TakeRequestInt(CVideoEngine::kColourTemperature, &value, false), 1);
  EXPECT_EQ(value, 16384);
}

TEST_F(Executor, SepiaWhileBlackAndWhiteIsOnSwitchesToSepia) {
  ShowPicture();
  struct Case {
    const char* what;
    std::pair<int32_t, int32_t> state;
    bool sepia;
    std::pair<int32_t, int32_t> request;
    const char* text;
  };
  // The pair is the switch and the style, where 1 is black and white and 2 is sepia. Asking for
  // the other style replaces the current one in a single step; asking for the style already on
  // switches both values to 0.
  const Case cases[] = {
      {"sepia over black and white", {1, 1}, true, {1, 2}, "Sepia (on)"},
      {"sepia again is off", {1, 2}, true, {0, 0}, "Sepia (off)"},
      {"black and white from nothing", {0, 0}, false, {1, 1}, "Black & white (on)"},
  };
  for (const Case& c : cases) {
    const int32_t state[2] = {c.state.first, c.state.second};
    engine_->WriteStateBlob(CVideoEngine::kColourStyle, state, sizeof state);
    if (c.sepia)
      hub_->ToggleSepia(false);
    else
      hub_->ToggleBlackWhite(false);
    // Taking the request also clears it. Left waiting, it would be the starting point of the next
    // case in place of the state written above.
    EXPECT_EQ(PendingPair(CVideoEngine::kColourStyle), c.request) << c.what;
    EXPECT_EQ(hub_->GetLastShownText(), c.text) << c.what;
  }
  // The counter is static and the loop has already toggled sepia, so only the difference is
  // checked.
  const UINT before = CVazazORShortcutManager::GetUsageCount("Sepia");
  const int32_t off[2] = {0, 0};
  engine_->WriteStateBlob(CVideoEngine::kColourStyle, off, sizeof off);
  // This request is not taken, so the frame below finds {1, 2} and applies it.
  hub_->ToggleSepia(false);
  EXPECT_EQ(CVazazORShortcutManager::GetUsageCount("Sepia"), before + 1);
  // The switch reaches the picture.
  Render();
  EXPECT_EQ(Shown().parameters.useColorPalette, 1);
  EXPECT_EQ(Shown().parameters.colorPalette, 2);
}

TEST_F(Executor, LoweringTheSaturationStartsFromZeros) {
  ShowPicture();
  hub_->LowerSaturation();
  // The -1 fill proves that the zeros expected below were written by the command.
  int32_t hsv[4] = {-1, -1, -1, -1};
  ASSERT_EQ(engine_->TakeRequestBlob(CVideoEngine::kHueSaturationValue, hsv, sizeof hsv, false), 1);
  EXPECT_EQ(hsv[0], 0);
  // One step down from 0 is -1024, and -1024 * 100 / 32768 = -3.125 truncates to the -3% shown.
  EXPECT_EQ(hsv[1], -1024);
  EXPECT_EQ(hsv[2], 0);
  EXPECT_EQ(hsv[3], 0);
  EXPECT_EQ(hub_->GetLastShownText(), "Saturation (-3%)");
}

// Commands faster than the frames: each one starts from the request still
// waiting, so that neither a step nor another member's change is lost.
// (They started from the state the last frame published: a hue dragged
// and then a saturation set before the next frame lost the hue.)
TEST_F(Executor, EditsAskedForBetweenTwoFramesAllReachThePicture) {
  ShowPicture();
  hub_->SetHue(1200);
  hub_->SetSaturation(300);
  hub_->RaiseSharpness();
  hub_->RaiseSharpness();
  hub_->RaiseColorTemperature();
  hub_->RaiseColorTemperature();
  hub_->ToggleSepia(false);
  hub_->ToggleSepia(false);
  int32_t hsv[4] = {-1, -1, -1, -1};
  // With false as the last argument the request stays in its cell: the frame below still brings
  // hue 1200 and saturation 300 into the picture.
  ASSERT_EQ(engine_->TakeRequestBlob(CVideoEngine::kHueSaturationValue, hsv, sizeof hsv, false), 1);
  EXPECT_EQ(hsv[0], 1200);
  EXPECT_EQ(hsv[1], 300);
  Render();
  const CBitmapInfo shown = Shown();
  EXPECT_EQ(shown.parameters.hue, 1200);
  EXPECT_EQ(shown.parameters.saturation, 300);
  // Two steps of 1024 from 0. Had the second raise started from the last frame's state, this would
  // be 1024.
  EXPECT_EQ(shown.parameters.blurSharpAmount, 2048);
  EXPECT_EQ(shown.parameters.colorTemperature, 2048);
  EXPECT_EQ(shown.parameters.useColorPalette, 0) << "sepia twice is off again";
}

TEST_F(Executor, UndoOnAnEmptyHistoryAnswersNothingToDoAndIsCounted) {
  ShowPicture();
  // The count is kept outside the executor object, so other tests may have raised it already. An
  // undo that finds nothing to do still adds one.
  const UINT before = CVazazORShortcutManager::GetUsageCount("UnDo");
  EXPECT_EQ(hub_->Undo(), kRvNothingToDo);
  EXPECT_EQ(CVazazORShortcutManager::GetUsageCount("UnDo"), before + 1);
}

TEST_F(Executor, EditingNeedsAShownPhotoAndAnActiveOutputWindow) {
  // Checked before ShowPicture, since the refusal depends on nothing having been shown yet.
  EXPECT_FALSE(hub_->CanEdit(true, false)) << "no picture is shown";
  ShowPicture();
  EXPECT_TRUE(hub_->CanEdit(true, true));
  targets_.active = false;
  EXPECT_FALSE(hub_->CanEdit(true, false)) << "no output window shows the picture";
  // Restored so that the missing engine is the only reason left for the last refusal.
  targets_.active = true;
  CVazazORShortcutManager without([] { return static_cast<CVideoEngine*>(nullptr); });
  EXPECT_FALSE(without.CanEdit(true, false));
}

TEST_F(Executor, TheModeCommandsToggleTheirModes) {
  ShowPicture();
  using Mode = CVideoEngineState;
  hub_->ToggleHorizon();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kHorizon);
  hub_->ToggleHorizon();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal);
  hub_->ToggleCropRectangle();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kRectangle);
  hub_->ToggleCropRectangle();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal);
  hub_->SetRedEyeMode(1);
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kRedEye);
  // The bypass takes over from the red-eye mode, and switching it off leads to the normal mode,
  // not back to red-eye.
  hub_->ToggleBypass();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kBypass);
  hub_->ToggleBypass();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kNormal);
  hub_->ToggleWhiteBalanceMode();
  EXPECT_EQ(engine_->GetEditModeId(), Mode::kWhiteBalance);
}

}  // namespace
