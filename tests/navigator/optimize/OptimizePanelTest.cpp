// The basic optimisation panel inside the photo navigator: what its
// controls send to a recording listener in the hub's place, and how the
// hub's refreshes set them without sending anything back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CRV_FaderGUIBase.h"
#include "platform/mfc/CDC.h"
#include "tests/navigator/optimize/OptimizeFixture.h"
#include "tests/support/ModalAnswers.h"

namespace {

using BasicPanel = CNaviOptiBasicDlg;
using optimize_test::Recorder;

class BasicPanelTest : public optimize_test::OptimizeView {
 protected:
  void SetUp() override {
    OptimizeView::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    OpenOptimized();
    // Asserted before panel_ is set: if the panel is missing, panel_ stays null and TearDown
    // leaves the listener alone.
    ASSERT_NE(Basic(), nullptr);
    panel_ = Basic();
    panel_->GetListeners().AddListener(&recorder_);
  }
  void TearDown() override {
    // The recorder is a member of the fixture and the panel belongs to the window, so they are
    // parted before the base takes the window down.
    if (panel_) panel_->GetListeners().RemoveListener(&recorder_);
    OptimizeView::TearDown();
  }
  CRV_Fader* Slider(UINT id) { return panel_->GetFaderItem(static_cast<int>(id)); }
  CRV_ComboBox* Combo(UINT id) { return panel_->GetComboBoxItem(static_cast<int>(id)); }
  void Choose(UINT comboId, int index) {
    CRV_ComboBox* combo = Combo(comboId);
    ASSERT_NE(combo, nullptr);
    // The qualified call sets the row through the plain combo box class. Selecting by code sends
    // no CBN_SELCHANGE, so the panel's handler is called by hand on the next line, as a user's
    // choice would lead to it.
    combo->CComboBox::SetCurSel(index);
    panel_->OnComboSelChange(CRV_Sender(static_cast<void*>(combo)));
  }
  void Move(UINT sliderId, long value) {
    CRV_Fader* slider = Slider(sliderId);
    ASSERT_NE(slider, nullptr);
    slider->SetValue(value, true, true);
  }
  CString EntryText(int index) {
    // Reads the text from the list itself, so it shows what the user would see and not what the
    // panel believes it has set.
    CString text;
    Combo(CGammaOptimizationDlg::kGammaCombo)->GetLBText(index, text);
    return text;
  }

  BasicPanel* panel_ = nullptr;
  Recorder recorder_;
};

TEST_F(BasicPanelTest, ChoosingACurveModeMovesTheSliderAndSendsNothing) {
  // The amounts all differ where it matters: the sixth one belongs to the shadows, so after
  // choosing mode 1 the slider must stand at -16384 and not at the 100 given for gamma.
  panel_->RefreshGamma(100, 200, 300, 0, 0, -16384, 500, 600);
  recorder_.calls.clear();
  Choose(CGammaOptimizationDlg::kGammaCombo, 1);  // "Shadow"
  EXPECT_TRUE(recorder_.calls.empty());
  EXPECT_EQ(Slider(BasicPanel::kGammaSlider)->GetPos(), -16384);
  // The same slider now works on the shadows: the chosen mode decides which operation a move
  // calls.
  Move(BasicPanel::kGammaSlider, -8000);
  EXPECT_EQ(recorder_.calls, std::vector<std::string>{"Shadows -8000"});
}

// One slider serves the five modes of the combo, while contrast and sharpness have sliders of
// their own and are tried with mode 0.
TEST_F(BasicPanelTest, EachSliderAndModeCallsItsOperation) {
  struct Case {
    int mode;
    UINT slider;
    const char* call;
  };
  const Case cases[] = {
      {0, BasicPanel::kGammaSlider, "Gamma 4000"},          {1, BasicPanel::kGammaSlider, "Shadows 4000"},
      {2, BasicPanel::kGammaSlider, "Midtones 4000"},       {3, BasicPanel::kGammaSlider, "Lights 4000"},
      {4, BasicPanel::kGammaSlider, "Brightness 4000"},     {0, BasicPanel::kContrastSlider, "Contrast 4000"},
      {0, BasicPanel::kSharpnessSlider, "Sharpness 4000"},
  };
  for (const Case& c : cases) {
    Choose(CGammaOptimizationDlg::kGammaCombo, c.mode);
    // Five rows share the gamma slider, which may still stand at 4000 from the row before. Going
    // to 0 first makes the move to 4000 a real change, and clearing the calls afterwards drops
    // what this step sent.
    Move(c.slider, 0);
    recorder_.calls.clear();
    Move(c.slider, 4000);
    EXPECT_EQ(recorder_.calls, std::vector<std::string>{c.call}) << c.mode << " " << c.slider;
  }
}

// The amount is taken as a share of 32767 and its fraction is cut off, not rounded. 327 gives
// 0.998 and so 0, which shows the plain name; 328 gives 1.001 and so 1%. Both ends come out at a
// full 100 although -32768 lies one further out.
TEST(GammaEntries, ShowTheValueAsAPercentageAndZeroAsThePlainName) {
  const struct {
    int value;
    const char* text;
  } cases[] = {
      {-32768, "Gamma (-100%)"}, {32767, "Gamma (100%)"}, {0, "Gamma"},
      {-16384, "Gamma (-50%)"},  {327, "Gamma"},          {328, "Gamma (1%)"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(CGammaComboBox::EntryText("Gamma", c.value).GetString(), c.text) << c.value;
}

TEST_F(BasicPanelTest, ARefreshRewritesEveryEntryAndKeepsTheSelection) {
  // Chosen before the refresh, so that the slider has to take the mid tones' new amount and not
  // gamma's.
  Choose(CGammaOptimizationDlg::kGammaCombo, 2);
  // The first amount is gamma's, the third contrast's, the sixth the shadows' and the seventh the
  // mid tones'. 16384 of 32767 is just over 50, shown as 50%.
  panel_->RefreshGamma(-32768, 0, 32767, 0, 0, 0, 16384, 0);
  EXPECT_STREQ(EntryText(0).GetString(), "Gamma (-100%)");
  EXPECT_STREQ(EntryText(1).GetString(), "Shadow");
  EXPECT_STREQ(EntryText(2).GetString(), "Mid tones (50%)");
  EXPECT_EQ(panel_->GetGammaMode(), 2);
  EXPECT_EQ(Slider(BasicPanel::kGammaSlider)->GetPos(), 16384);
  EXPECT_EQ(Slider(BasicPanel::kContrastSlider)->GetPos(), 32767);
  EXPECT_TRUE(recorder_.calls.empty()) << "a refresh sends nothing back";
}

// The hub refreshes the panel whenever a photo's record arrives, on a loaded
// machine while the user already has the list open and moves in it: a
// refresh that changes no entry leaves the row the keys moved to lit, so
// that Enter takes it.
TEST_F(BasicPanelTest, ARefreshThatChangesNoEntryKeepsTheRowTheKeysLitInTheOpenList) {
  CRV_ComboBox* combo = Combo(CGammaOptimizationDlg::kGammaCombo);
  ASSERT_NE(combo, nullptr);
  // Brings all entries to zero before the list opens, so that the same call further down changes
  // no text.
  panel_->RefreshGamma(0, 0, 0, 0, 0, 0, 0, 0);
  combo->ShowDropDown(TRUE);
  ASSERT_TRUE(combo->GetDroppedState());
  // Sent straight to the combo, so the test needs no keyboard focus. Two steps down from row 0
  // light row 2, which is not yet the selected row when the refresh arrives.
  combo->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  combo->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  panel_->RefreshGamma(0, 0, 0, 0, 0, 0, 0, 0);
  combo->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(combo->GetDroppedState());
  EXPECT_EQ(combo->CComboBox::GetCurSel(), 2) << "Enter took another row than the keys lit";
}

TEST_F(BasicPanelTest, TheRedEyeSizesActAsOneGroup) {
  // Gives one number for each size from tiny to big, so a comparison shows the whole group and
  // catches a second button left checked.
  auto checked = [this] {
    std::vector<int> on;
    for (UINT id : {BasicPanel::kTiny, BasicPanel::kSmall, BasicPanel::kMedium, BasicPanel::kBig})
      on.push_back(panel_->IsUniButtonItemChecked(static_cast<int>(id)) ? 1 : 0);
    return on;
  };
  Press(*panel_, BasicPanel::kTiny);
  EXPECT_EQ(checked(), (std::vector<int>{1, 0, 0, 0}));
  recorder_.calls.clear();
  Press(*panel_, BasicPanel::kSmall);
  // Changing from one size to another switches the mode on again before it sends the size. The
  // order is part of the check.
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"RedEyeMode 1", "RedEyeSize 10010"}));
  EXPECT_EQ(checked(), (std::vector<int>{0, 1, 0, 0}));
  recorder_.calls.clear();
  // Pressing the checked size again switches the tool off: only the mode is sent, no size, and no
  // button stays checked.
  Press(*panel_, BasicPanel::kSmall);
  EXPECT_EQ(recorder_.calls, std::vector<std::string>{"RedEyeMode 0"});
  EXPECT_EQ(checked(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(BasicPanelTest, ButtonsAndTheClippingComboCallTheirOperations) {
  const struct {
    UINT id;
    const char* call;
  } cases[] = {
      {BasicPanel::kAutoExposure, "AutoExposure"}, {BasicPanel::kAutoColor, "AutoColor"}, {BasicPanel::kAlignHorizon, "Horizon"},
      {BasicPanel::kArea, "Crop"},                 {BasicPanel::kAreaSet, "AssignCrop"},  {BasicPanel::kAreaReset, "ResetArea"},
      {BasicPanel::kRedEyes, "RedEyeAuto"},
  };
  for (const auto& c : cases) {
    recorder_.calls.clear();
    Press(*panel_, c.id);
    // Comparing the whole list means that a button which called its operation twice, or a second
    // one as well, would fail.
    EXPECT_EQ(recorder_.calls, std::vector<std::string>{c.call}) << c.id;
    EXPECT_FALSE(panel_->IsUniButtonItemChecked(static_cast<int>(c.id))) << "the next refresh sets the check";
  }
  CRV_ComboBox* area = Combo(BasicPanel::kAreaCombo);
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->GetCount(), 10);
  // The entries carry their aspect as item data, which is not the row number: row 2 sends "Aspect
  // 5" below. Code that compares aspects has to read the data and not the selected index.
  EXPECT_EQ(static_cast<int>(area->GetItemData(area->CComboBox::GetCurSel())), 0) << "drawing freely at start";
  recorder_.calls.clear();
  Choose(BasicPanel::kAreaCombo, 2);
  EXPECT_EQ(recorder_.calls, std::vector<std::string>{"Aspect 5"});
}

TEST_F(BasicPanelTest, RefreshesSetTheChecksWithoutSendingAnything) {
  AutoLevelParameters levels;
  // Only the contrast flag is set. It checks the exposure button and must leave the colour button
  // alone, so the two can't be fed from the same flag.
  levels.useAutoContrast = 1;
  panel_->RefreshAutoLevel(levels);
  // The 8 is an aspect and not a row: the combo has to find the entry whose item data is 8, which
  // is read back below.
  panel_->RefreshCropTool(1, 8);
  // An angle of zero with the flag set still checks the horizon button, so the check follows the
  // flag and not the angle.
  panel_->RefreshRotation(0.0, 1);
  panel_->RefreshAutoRedEye(1);
  panel_->RefreshBlurSharp(1, 12000);
  EXPECT_TRUE(panel_->IsUniButtonItemChecked(static_cast<int>(BasicPanel::kAutoExposure)));
  EXPECT_FALSE(panel_->IsUniButtonItemChecked(static_cast<int>(BasicPanel::kAutoColor)));
  EXPECT_TRUE(panel_->IsUniButtonItemChecked(static_cast<int>(BasicPanel::kArea)));
  EXPECT_TRUE(panel_->IsUniButtonItemChecked(static_cast<int>(BasicPanel::kAlignHorizon)));
  EXPECT_TRUE(panel_->IsUniButtonItemChecked(static_cast<int>(BasicPanel::kRedEyes)));
  CRV_ComboBox* area = Combo(BasicPanel::kAreaCombo);
  EXPECT_EQ(static_cast<int>(area->GetItemData(area->CComboBox::GetCurSel())), 8);
  EXPECT_EQ(Slider(BasicPanel::kSharpnessSlider)->GetPos(), 12000);
  EXPECT_TRUE(recorder_.calls.empty());
}

// Before any drag each slider shows its track and its thumb: the painted
// row holds the track's colour beside the panel's and the thumb's.
TEST_F(BasicPanelTest, EverySliderShowsItsTrackAndThumbBeforeAnyDrag) {
  for (UINT id : {BasicPanel::kGammaSlider, BasicPanel::kContrastSlider, BasicPanel::kSharpnessSlider}) {
    CRV_Fader* slider = Slider(id);
    ASSERT_NE(slider, nullptr) << id;
    // Puts the slider at its default value, the state a user finds before touching it.
    slider->SetValue(slider->GetDefaultValue(), false, false);
    // The panel is hidden without a photo on show: its slider is drawn by
    // its own renderer as its paint would draw it.
    const CRVSize<int> size = slider->GetSize();
    CClientDC screen(slider);
    CRVControlRC context;
    context.SetSize(size);
    context.BeginDraw(&screen);
    slider->GetRenderer()->Invalidate(slider);
    slider->GetRenderer()->DrawNormal(&context, slider);
    // The pixels are read from the context's own drawing DC, between BeginDraw and EndDraw, so
    // nothing has to reach the screen.
    CDC* drawn = context.GetDrawDC();
    ASSERT_NE(drawn, nullptr) << id;
    std::set<COLORREF> colours;
    // Walks along the middle row and counts different colours. Panel, track and thumb make at
    // least three; a slider without its thumb or its track would give fewer in plain colours.
    for (int x = 0; x < size.cx; ++x) colours.insert(::GetPixel(drawn->GetSafeHdc(), x, size.cy / 2));
    EXPECT_GE(colours.size(), 3u) << "slider " << id << " row of " << size.cx;
    std::set<COLORREF> column;
    // Looks down one column an eighth of the way in, at x = 20 for a width of 160, so that it
    // crosses the track near its left end. A single colour there would mean that nothing is drawn
    // across it.
    for (int y = 0; y < size.cy; ++y) column.insert(::GetPixel(drawn->GetSafeHdc(), size.cx / 8, y));
    EXPECT_GE(column.size(), 2u) << "slider " << id << ": a track across the row, not a flat face";
    context.EndDraw();
  }
}

TEST_F(BasicPanelTest, TheGammaComboIsThePanelsOwnAndDescribesTheChosenKind) {
  // The cast gives null if the skin's control was made as an ordinary combo box, which would still
  // show its entries but lack the kinds and amounts used here.
  auto* combo = dynamic_cast<CGammaComboBox*>(Combo(CGammaOptimizationDlg::kGammaCombo));
  ASSERT_NE(combo, nullptr) << "the skin's IDC_COMBO_GAMMA is the panel's gamma combo";
  EXPECT_EQ(combo, panel_->GetGammaCombo());
  const struct {
    int kind;
    const char* description;
  } cases[] = {
      {0, "Control gamma"},
      {1, "Only change the brightness of areas that are dark."},
      {2, "Only change the brightness of areas with medium brightness."},
      {3, "Only change the areas that are bright."},
      {4, "Set absolute brightness"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(combo->SelectKind(c.kind)) << c.kind;
    EXPECT_EQ(combo->GetSelectedKind(), c.kind);
    EXPECT_STREQ(panel_->GetKindDescription().GetString(), c.description) << c.kind;
    EXPECT_EQ(panel_->IsGammaKind(), c.kind == 0) << c.kind;
  }
  // The selected entry alone takes a new amount; the selection stays.
  ASSERT_TRUE(combo->SelectKind(3));
  EXPECT_EQ(combo->SetSelectedAmount(-16384), 3);
  EXPECT_STREQ(EntryText(3).GetString(), "Lights (-50%)");
  EXPECT_STREQ(EntryText(0).GetString(), "Gamma");
  EXPECT_EQ(combo->GetSelectedKind(), 3);
}

// F24: no shortcut uses it.
constexpr UINT kUnboundKey = 0x87;

// The player of a program where setup 1 holds a video.
class VideoPlayer : public IControllerPlaylistPlayer {
 public:
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  ISetupPlaylist* GetActivePlaylist() override { return nullptr; }
  bool IsDeckActive(int) override { return false; }
  void SetCrossfadeTime(int) override {}
  bool IsDeckVideo(int deck) override { return deck == 1; }
};

// Registers itself as the playback services for its lifetime, so the controller can get the player
// above from it. The destructor takes it out again, also when an assertion leaves the test early.
class VideoPlayback : public IPlaybackServices {
 public:
  VideoPlayback() { SetPlaybackServices(this); }
  ~VideoPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int) override { return nullptr; }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController&) override {
    return std::make_unique<VideoPlayer>();
  }
};

TEST_F(BasicPanelTest, AKeyNothingTakesWhileAVideoIsLoadedSaysOnlyPhotosAreEdited) {
  ASSERT_TRUE(CTessoMain::HasInstance());
  CTessoMain& controller = *CTessoMain::GetInstance();
  // The test creates and destroys the controller's player itself, so it must not start with one
  // that belongs to something else.
  ASSERT_EQ(controller.GetPlaylistPlayer(), nullptr) << "the fixture has no player of its own";
  VideoPlayback playback;
  struct Case {
    bool video;
    UINT message;
    UINT key;
    int boxes;
    bool handled;
  };
  // With a video loaded, an unbound key gives one box and counts as handled, on key down and on
  // key up. Escape is handled without a box, with or without a video, and a system key is left
  // alone. Without a video the unbound key goes unhandled.
  const Case cases[] = {
      {true, WM_KEYDOWN, kUnboundKey, 1, true},      {true, WM_KEYUP, kUnboundKey, 1, true},
      {true, WM_KEYDOWN, VK_ESCAPE, 0, true},   {true, WM_SYSKEYDOWN, kUnboundKey, 0, false},
      {false, WM_KEYDOWN, kUnboundKey, 0, false},    {false, WM_KEYDOWN, VK_ESCAPE, 0, true},
  };
  for (const Case& c : cases) {
    if (c.video)
      controller.CreatePlaylistPlayer();
    else
      controller.DestroyPlaylistPlayer();
    ASSERT_EQ(controller.IsVideoLoaded(), c.video);
    // Declared outside the inner block, because the answers write into it and it is counted after
    // they are gone.
    std::vector<std::string> texts;
    bool handled = false;
    {
      // One answer waits; a box that should not come takes it and shows.
      lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDOK, &texts)});
      // The message is handed to the panel directly and never queued, so the returned value is the
      // panel's own answer.
      MSG message{panel_->GetSafeHwnd(), c.message, c.key, 1, 0, {}};
      handled = panel_->HandleKeyMessage(message) != 0;
    }
    EXPECT_EQ(static_cast<int>(texts.size()), c.boxes) << c.video << " " << c.message << " " << c.key;
    EXPECT_EQ(handled, c.handled) << c.video << " " << c.message << " " << c.key;
  }
  // Done before playback goes out of scope, so that the controller doesn't keep a player from
  // services that are no longer registered.
  controller.DestroyPlaylistPlayer();
  EXPECT_TRUE(recorder_.calls.empty()) << "keys send nothing to the hub";
}

}  // namespace

// The panel's sliders are dragged from where their thumbs stand, whether or
// not they were drawn since they were set (the fixture never draws them).
TEST_F(BasicPanelTest, DraggingASliderFromItsThumbCallsItsOperationLive) {
  // Sets a known start: at 0 the thumb stands in the middle, where the press below has to hit it.
  // The call this move sends is cleared before the drag.
  Move(BasicPanel::kGammaSlider, 0);
  CRV_Fader* slider = Slider(BasicPanel::kGammaSlider);
  const HWND handle = slider->GetSafeHwnd();
  RECT client{};
  ASSERT_TRUE(::GetClientRect(handle, &client));
  // In a client area 200 wide the press is at x = 100 and the move goes to 120, so the value has
  // to rise above 0.
  const int x = client.right / 2, y = client.bottom / 2;  // 0 stands in the middle
  recorder_.calls.clear();
  ::SendMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ::SendMessage(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 20, y));
  // Counted before the button is released: the one call comes from the move itself, and the press
  // alone must send nothing.
  ASSERT_EQ(recorder_.calls.size(), 1u) << "the move called nothing";
  // The value for 20 pixels depends on the slider's width in the skin, so the call is compared
  // with the slider's own position and not with a fixed number.
  const long dragged = slider->GetPos();
  EXPECT_GT(dragged, 0);
  EXPECT_EQ(recorder_.calls[0], "Gamma " + std::to_string(dragged));
  ::SendMessage(handle, WM_LBUTTONUP, 0, MAKELPARAM(x + 20, y));
  // Letting go at the same place must leave the value as dragged, without a jump back or a second
  // step.
  EXPECT_EQ(slider->GetPos(), dragged);
}
