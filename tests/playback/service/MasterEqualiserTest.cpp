// The equaliser and volume dialogs' changes on the real master output of
// the play engine (SDL's dummy driver): presets, bands and the volume.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "audio/effects/RegisterBuiltInAudioEffects.h"
#include "playback/service/IMasterSound.h"
#include "mainwnd/window/CMasterEQDlg.h"
#include "playback/service/CMasterEqualiser.h"
#include "mainwnd/window/CVolumeDlg.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/service/CPlaybackService.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"

namespace {

// Drives the equaliser's logic and both dialogs against a live playback service, then reads the
// outcome back from the master sound and the engine's unit. SetUp builds a new service for each
// fixture test and borrows its master sound, which the equaliser objects and dialogs receive by
// pointer. A dialog turns a fader notice into a band or volume on that sound, and a dialog opened
// later takes its fader position from the volume as it stands. The final test leaves the fixture
// out and passes a null sound.
class MasterEqualiser : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its audio starts, so it must be set before Create; the last
    // argument replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The program registers them before the engine makes its master chain.
    RegisterBuiltInAudioEffects();
    service = std::make_unique<CPlaybackService>(nullptr, lock);
    ASSERT_TRUE(service->Create());
    sound = service->GetMasterSound();
    // A fatal failure in SetUp keeps googletest from running the test body, which is why the tests
    // use sound without checking it again.
    ASSERT_NE(sound, nullptr);
  }
  // Declared before service, so it is destroyed after it; the service works with this very mutex,
  // not a copy.
  std::recursive_mutex lock;
  std::unique_ptr<CPlaybackService> service;
  IMasterSound* sound = nullptr;
};

TEST_F(MasterEqualiser, ResetLoadsPresetZeroAndShowsItsName) {
  CMasterEqualiser equaliser(sound);
  // Each entry pairs a preset's name with the number ApplyPreset takes; the numbers count up from
  // kFirstPreset.
  const auto presets = equaliser.ListPresets();
  ASSERT_GE(presets.size(), 2u);
  EXPECT_EQ(presets[0].second, CMasterEqualiser::kFirstPreset);
  EXPECT_EQ(presets[1].second, CMasterEqualiser::kFirstPreset + 1);
  // Away from preset 0 first: every band of preset 1 and no match of 0.
  const CMasterEqualiser::TBands other = equaliser.ApplyPreset(presets[1].second);
  EXPECT_EQ(equaliser.GetPresetName(), presets[1].first);
  const CMasterEqualiser::TBands reset = equaliser.ApplyPreset(CMasterEqualiser::kFirstPreset);
  // If both presets had equal bands, the loop below would pass even when the second ApplyPreset
  // changed nothing.
  EXPECT_NE(reset, other);
  // ApplyPreset returns the bands it has set, so a caller can place its faders without asking the
  // sound again; both views must agree.
  for (int band = 0; band < IMasterSound::kBands; ++band)
    EXPECT_EQ(reset[static_cast<size_t>(band)], sound->GetBand(band)) << "band " << band;
  EXPECT_EQ(equaliser.GetPresetName(), presets[0].first);
  EXPECT_NE(equaliser.GetPresetName(), "User");
}

TEST_F(MasterEqualiser, ABandMovedAfterAPresetShowsUser) {
  CMasterEqualiser equaliser(sound);
  const auto presets = equaliser.ListPresets();
  ASSERT_GE(presets.size(), 3u);
  equaliser.ApplyPreset(presets[2].second);
  ASSERT_EQ(equaliser.GetPresetName(), presets[2].first);
  equaliser.MoveBand(0, CMasterEqualiser::kFaderEnd);
  EXPECT_EQ(sound->GetBand(0), CMasterEqualiser::kFaderEnd);
  // The name follows from comparing bands: once none of the presets fits, the match is -1 and the
  // name becomes "User".
  EXPECT_EQ(sound->GetMatchingPreset(), -1);
  EXPECT_EQ(equaliser.GetPresetName(), "User");
  // The argument is a position in the list, here 2, not the preset's number, and it gives that
  // preset's name whatever the bands are now.
  EXPECT_EQ(equaliser.GetPresetName(presets[2].first.empty() ? -1 : 2), presets[2].first) << "by index still";
}

TEST_F(MasterEqualiser, TheWindowsFadersBoostUpwardsAndNameTheBanksBands) {
  CMasterEQDlg dialog(sound, nullptr);
  ASSERT_TRUE(dialog.CreateModeless(nullptr));
  const HWND window = dialog.GetSafeHwnd();
  // Moves a fader as the user drags it: the position, then the notice.
  auto drag = [&](int id, long position) {
    // TBM_SETPOS sends the parent no scroll notice, so the dialog learns of the move only from the
    // second message. SendMessage returns after the dialog has handled it, so checks can follow at
    // once.
    const HWND fader = ::GetDlgItem(window, id);
    ::SendMessage(fader, TBM_SETPOS, TRUE, position);
    ::SendMessage(window, WM_VSCROLL, TB_THUMBTRACK, reinterpret_cast<LPARAM>(fader));
  };
  // Trackbar positions grow downwards while band values grow with boost, so the dialog mirrors
  // them: position 0 gives kFaderEnd, and kFaderEnd gives 0.
  drag(CMasterEQDlg::kFirstBandFader, 0);
  EXPECT_EQ(sound->GetBand(0), CMasterEqualiser::kFaderEnd) << "the top of the fader is the most boost";
  drag(CMasterEQDlg::kFirstBandFader + 1, CMasterEqualiser::kFaderEnd);
  EXPECT_EQ(sound->GetBand(1), 0) << "the bottom the most cut";
  drag(CMasterEQDlg::kVolumeFader, 0);
  EXPECT_FLOAT_EQ(sound->GetMonitorVolume(), 1.0f) << "the volume's top is full volume";
  const char* const labels[] = {"60", "170", "310", "600", "800", "1k", "3k", "6k", "12k", "16k"};
  // The label ids have a gap of two after the fourth band: band 3 is 6134, band 4 is 6137 and band
  // 9 is 6142.
  for (int band = 0; band < 10; ++band) {
    char text[16] = {};
    ::GetWindowText(::GetDlgItem(window, 6131 + band + (band >= 4 ? 2 : 0)), text, sizeof text);
    EXPECT_STREQ(text, labels[band]) << "band " << band;
  }
  dialog.DestroyWindow();
}

TEST_F(MasterEqualiser, TheVolumeFaderSetsTheMonitorVolume) {
  CMasterEqualiser equaliser(sound);
  // MoveVolume counts upwards, unlike the dialogs' trackbars: 63 / 126 = 0.5. Positions outside
  // the range are held to its ends, so 200 gives 1.0 and -5 gives 0.0.
  struct Case {
    long position;
    float volume;
  } cases[] = {{126, 1.0f}, {63, 0.5f}, {0, 0.0f}, {200, 1.0f}, {-5, 0.0f}};
  for (const Case& c : cases) {
    equaliser.MoveVolume(c.position);
    EXPECT_EQ(CMasterEqualiser::GetVolume(), c.volume) << "fader " << c.position;
    // The unit keeps silence as its own least level.
    if (c.volume > 0)
      EXPECT_EQ(service->GetEngine()->GetUnitVolume(0), c.volume) << "fader " << c.position;
    else
      EXPECT_LE(service->GetEngine()->GetUnitVolume(0), 0.0f) << "fader " << c.position;
  }
  EXPECT_EQ(CMasterEqualiser::FaderOfVolume(0.5f), 63);
  EXPECT_EQ(CMasterEqualiser::FaderOfVolume(1.0f), 126);
}

// The volume dialog's fader dragged from its bottom to its top: the
// monitor gets louder all the way, from silence to full volume, and the
// equaliser opened afterwards shows the fader where the volume was left.
TEST_F(MasterEqualiser, TheVolumeDialogsFaderGoesFromSilenceAtTheBottomToFullAtTheTop) {
  CVolumeDlg dialog(sound, nullptr);
  ASSERT_TRUE(dialog.CreateModeless(nullptr));
  const HWND window = dialog.GetSafeHwnd();
  const HWND fader = ::GetDlgItem(window, CVolumeDlg::kVolumeFader);
  ASSERT_NE(fader, nullptr);
  // Below the least volume, so that the silence at the first position already passes the strict
  // comparison.
  float last = -1.0f;
  for (long position = CMasterEqualiser::kFaderEnd; position >= 0; --position) {
    ::SendMessage(fader, TBM_SETPOS, TRUE, position);
    ::SendMessage(window, WM_VSCROLL, TB_THUMBTRACK, reinterpret_cast<LPARAM>(fader));
    const float volume = CMasterEqualiser::GetVolume();
    if (position == CMasterEqualiser::kFaderEnd) EXPECT_EQ(volume, 0.0f) << "the bottom is silence";
    EXPECT_GT(volume, last) << "up is louder, at " << position;
    last = volume;
  }
  EXPECT_EQ(CMasterEqualiser::GetVolume(), 1.0f) << "the top is full volume";
  EXPECT_FLOAT_EQ(sound->GetMonitorVolume(), 1.0f);
  dialog.DestroyWindow();

  // Half way in the volume dialog; the equaliser's fader stands there too.
  CVolumeDlg again(sound, nullptr);
  ASSERT_TRUE(again.CreateModeless(nullptr));
  EXPECT_EQ(::SendMessage(::GetDlgItem(again.GetSafeHwnd(), CVolumeDlg::kVolumeFader), TBM_GETPOS, 0, 0), 0)
      << "it opens where the volume stands";
  const HWND half = ::GetDlgItem(again.GetSafeHwnd(), CVolumeDlg::kVolumeFader);
  ::SendMessage(half, TBM_SETPOS, TRUE, CMasterEqualiser::kFaderCentre);
  ::SendMessage(again.GetSafeHwnd(), WM_VSCROLL, TB_THUMBTRACK, reinterpret_cast<LPARAM>(half));
  EXPECT_FLOAT_EQ(CMasterEqualiser::GetVolume(), 0.5f);
  again.DestroyWindow();
  CMasterEQDlg equaliser(sound, nullptr);
  ASSERT_TRUE(equaliser.CreateModeless(nullptr));
  EXPECT_EQ(::SendMessage(::GetDlgItem(equaliser.GetSafeHwnd(), CMasterEQDlg::kVolumeFader), TBM_GETPOS, 0, 0),
            CMasterEqualiser::kFaderCentre);
  equaliser.DestroyWindow();
}

TEST(MasterEqualiserWithoutEngine, ShowsFlatBandsAndUser) {
  CMasterEqualiser equaliser(nullptr);
  for (int value : equaliser.GetBands()) EXPECT_EQ(value, CMasterEqualiser::kFaderCentre);
  EXPECT_TRUE(equaliser.ListPresets().empty());
  EXPECT_EQ(equaliser.GetPresetName(), "User");
  // Has no sound to act on and must be ignored: band 3 still reads kFaderCentre below, not 100.
  equaliser.MoveBand(3, 100);
  EXPECT_EQ(equaliser.ApplyPreset(CMasterEqualiser::kFirstPreset)[3], CMasterEqualiser::kFaderCentre);
}

}  // namespace
