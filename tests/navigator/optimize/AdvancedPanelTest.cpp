// The advanced optimisation panel inside the photo navigator: what its
// switches, sliders and text send to a recording listener in the hub's
// place, and how the hub's refreshes set them without sending anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/executor/CVazazORShortcutManager.h"
#include "navigator/optimize/CNaviOptiAdvancedDlg.h"
#include "skin/controls/edit/CRV_Edit.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "tests/navigator/optimize/OptimizeFixture.h"
#include "tests/support/ModalAnswers.h"

namespace {

using Panel = CNaviOptiAdvancedDlg;
using Menu = CKDTNavigatorMenuOptimize;
using Log = std::vector<std::string>;

// One object takes both the optimisation and the panorama calls, so a test sees them in a single
// log in the order they were sent. Comparing the whole log also catches calls that should not have
// come.
class AdvancedRecorder : public INaviOptiAdvancedDlgListener, public IPanoramaListener {
 public:
  Log calls;
  void Add(const char* name, int value) { calls.push_back(std::string(name) + " " + std::to_string(value)); }
  // Both values go into one number: 3000 and 64 are logged as 3000064.
  void SetColorize(int a, int b) override { Add("Colorize", a * 1000 + b); }
  void ResetColorize() override { calls.emplace_back("ColorizeReset"); }
  void ToggleWhiteBalance(int on) override { Add("WhiteBalance", on); }
  void ToggleSepia(int on) override { Add("Sepia", on); }
  void ToggleBlackWhite(int on) override { Add("BlackWhite", on); }
  void SetHue(int v) override { Add("Tone", v); }
  void SetSaturation(int v) override { Add("Saturation", v); }
  void SetColorTemperature(int v) override { Add("Temperature", v); }
  void SetReplaceColor(int v) override { Add("Replace", v); }
  void SetCommentEditing(int on) override { Add("TextOn", on); }
  void OpenTextOptions() override { calls.emplace_back("TextOptions"); }
  // The quotes make an empty text visible in the log, as Text ''.
  void SetComment(const char* text) override { calls.push_back(std::string("Text '") + text + "'"); }
  void SetPanoramaView(int on) override { Add("Panorama", on); }
};

class AdvancedPanelTest : public optimize_test::OptimizeView {
 protected:
  void SetUp() override {
    OptimizeView::SetUp();
    // A fatal failure or a skip in the base SetUp returns from that function only, so it has to be
    // asked for here before the view is used.
    if (HasFatalFailure() || IsSkipped()) return;
    // The hub is published before the view is opened, so that it is there when the menu connects
    // the panel's listeners to it.
    IVazazORShortcutManager::s_current = &hub_;
    OpenOptimized();
    SetAppMode(eAppModeExpert);
    Navigator()->GetMenu().OpenTopic(Menu::kAdvancedTopic, true);
    Pump();
    panel_ = Navigator()->GetMenu().GetAdvancedPanel();
    ASSERT_NE(panel_, nullptr);
    ASSERT_NE(panel_->GetSafeHwnd(), nullptr);
    // Added after the topic has opened, so whatever the panel sends while it is being set up is
    // not in the log. The recorder listens beside the hub and does not replace it.
    panel_->GetListeners().AddListener(&recorder_);
  }
  void TearDown() override {
    // The panel is null when SetUp stopped early. The recorder is taken off before the base
    // teardown, while the panel is still there to ask.
    if (panel_) panel_->GetListeners().RemoveListener(&recorder_);
    OptimizeView::TearDown();
    // Cleared last, after the view has been torn down. The hub is a member of the fixture and is
    // destroyed after TearDown, so the static pointer would otherwise dangle into the next test.
    IVazazORShortcutManager::s_current = nullptr;
  }
  bool Checked(UINT id) { return panel_->IsUniButtonItemChecked(static_cast<int>(id)) != 0; }
  CRV_Fader* Slider(UINT id) { return panel_->GetFaderItem(static_cast<int>(id)); }
  // Types `text` into the image text as the edit reports it.
  void Type(const char* text) {
    CRV_Edit* edit = panel_->GetEditItem(static_cast<int>(Panel::kImageTextEdit));
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(text);
    // The change is reported by hand, so the panel hears of it even when the text is the same as
    // before; the test of repeated texts relies on that.
    panel_->OnEditChanged(CRV_Sender(static_cast<void*>(edit)));
    Pump();
  }
  CString EditText() {
    CString text;
    panel_->GetDlgItem(static_cast<int>(Panel::kImageTextEdit))->GetWindowText(text);
    return text;
  }

  // The hub's engine getter returns null, so the hub can stay connected as a listener without a
  // video engine behind it.
  CVazazORShortcutManager hub_{[] { return static_cast<CVideoEngine*>(nullptr); }};
  Panel* panel_ = nullptr;
  AdvancedRecorder recorder_;
};

TEST_F(AdvancedPanelTest, EachSwitchSendsItsNewStateAndTheOptionsButtonOpensTheOptions) {
  struct Case {
    UINT id;
    const char* name;
  };
  const Case cases[] = {
      {Panel::kSepia, "Sepia"},           {Panel::kWhiteBalance, "WhiteBalance"}, {Panel::kBlackWhite, "BlackWhite"},
      {Panel::kImageTextSwitch, "TextOn"}, {Panel::kPanorama, "Panorama"},
  };
  for (const Case& c : cases)
    for (int state : {1, 0}) {
      // The switch turns itself over before it reports the click.
      panel_->CheckUniButtonItem(static_cast<int>(c.id), state, TRUE);
      // Cleared after the switch has been set, so the log holds only what the press sends. Running
      // state 1 and then 0 shows that the new state is sent, not a fixed value.
      recorder_.calls.clear();
      Press(*panel_, c.id);
      EXPECT_EQ(recorder_.calls, Log{std::string(c.name) + " " + std::to_string(state)}) << c.name;
    }
  recorder_.calls.clear();
  Press(*panel_, Panel::kImageTextOptions);
  EXPECT_EQ(recorder_.calls, Log{"TextOptions"});
}

TEST_F(AdvancedPanelTest, SlidersSendLiveAndRefreshesMoveThemQuietly) {
  for (UINT id : {Panel::kSaturationSlider, Panel::kTemperatureSlider}) ASSERT_NE(Slider(id), nullptr) << id;
  Slider(Panel::kSaturationSlider)->SetValue(4000, true, true);
  Slider(Panel::kTemperatureSlider)->SetValue(-3000, true, true);
  EXPECT_EQ(recorder_.calls, (Log{"Saturation 4000", "Temperature -3000"}));
  recorder_.calls.clear();
  // The refreshed positions differ from the 4000 and -3000 set above, so the checks cannot pass on
  // the old ones.
  panel_->RefreshSaturation(-20000);
  panel_->RefreshColorTemperature(12000);
  EXPECT_EQ(Slider(Panel::kSaturationSlider)->GetPos(), -20000);
  EXPECT_EQ(Slider(Panel::kTemperatureSlider)->GetPos(), 12000);
  EXPECT_TRUE(recorder_.calls.empty()) << "a refresh sends nothing back";
}

TEST_F(AdvancedPanelTest, TheImageTextIsSentOnceForEachNewText) {
  // Four reports, two calls: the second Holiday equals the last text sent and is dropped, the
  // first empty text is new and goes out, and the second empty one is dropped again.
  Type("Holiday");
  Type("Holiday");
  Type("");
  Type("");
  EXPECT_EQ(recorder_.calls, (Log{"Text 'Holiday'", "Text ''"}));
  recorder_.calls.clear();
  // The hub's text shows in the edit and is not sent back, nor when the
  // edit loses the focus with it.
  panel_->RefreshBitmapText("From the side file", BitmapTextRenderOptions{}, 1);
  Pump();
  EXPECT_STREQ(EditText().GetString(), "From the side file");
  EXPECT_TRUE(Checked(Panel::kImageTextSwitch));
  panel_->OnEditKillFocus(CRV_Sender(static_cast<void*>(panel_->GetEditItem(static_cast<int>(Panel::kImageTextEdit)))));
  Type("From the side file");
  EXPECT_TRUE(recorder_.calls.empty());
  panel_->RefreshBitmapText("From the side file", BitmapTextRenderOptions{}, 0);
  EXPECT_FALSE(Checked(Panel::kImageTextSwitch));
}

TEST_F(AdvancedPanelTest, ThePaletteAndWhiteBalanceRefreshesCheckTheirButtons) {
  struct Case {
    int on, style;
    bool blackWhite, sepia;
  };
  // A button is checked only when the palette is on and the style is its own. The third row
  // follows one that checked sepia, so turning the palette off must clear it; the last row shows
  // that being on with style 3 checks neither.
  const Case cases[] = {{1, 1, true, false}, {1, 2, false, true}, {0, 1, false, false}, {0, 2, false, false},
                        {1, 3, false, false}};
  for (const Case& c : cases) {
    panel_->RefreshColorPalette(c.on, c.style);
    EXPECT_EQ(Checked(Panel::kBlackWhite), c.blackWhite) << c.on << " " << c.style;
    EXPECT_EQ(Checked(Panel::kSepia), c.sepia) << c.on << " " << c.style;
  }
  panel_->RefreshWhiteBalance(1, RGB(1, 2, 3));
  EXPECT_TRUE(Checked(Panel::kWhiteBalance));
  panel_->RefreshWhiteBalance(0, 0);
  EXPECT_FALSE(Checked(Panel::kWhiteBalance));
  EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(AdvancedPanelTest, ThePanoramaRefreshesCheckEnableAndHideTheSwitch) {
  CWnd* pan = panel_->GetDlgItem(static_cast<int>(Panel::kPanorama));
  ASSERT_NE(pan, nullptr);
  panel_->RefreshPanoramaView(1);
  EXPECT_TRUE(Checked(Panel::kPanorama));
  panel_->RefreshPanoramaView(0);
  EXPECT_FALSE(Checked(Panel::kPanorama));
  panel_->RefreshPanoramaEnabled(0);
  EXPECT_FALSE(pan->IsWindowEnabled());
  panel_->RefreshPanoramaEnabled(1);
  EXPECT_TRUE(pan->IsWindowEnabled());
  panel_->RefreshPanoramaAvailable(0);
  // The style bit is read instead of IsWindowVisible because that call also depends on the parent
  // windows; here only the switch's own state matters.
  EXPECT_EQ(pan->GetStyle() & WS_VISIBLE, 0u);
  panel_->RefreshPanoramaAvailable(1);
  EXPECT_NE(pan->GetStyle() & WS_VISIBLE, 0u);
  EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(AdvancedPanelTest, TheColourValuesAreRememberedFromTheirRefreshes) {
  // The fourth and fifth arguments are the colourise values. Each position gets a different
  // number, so a value taken from the wrong one would show.
  panel_->RefreshGamma(1, 2, 3, 4000, -5000, 6, 7, 8);
  panel_->RefreshHue(1234);
  panel_->RefreshReplaceHue(-321);
  EXPECT_EQ(panel_->GetColourise1(), 4000);
  EXPECT_EQ(panel_->GetColourise2(), -5000);
  EXPECT_EQ(panel_->GetColourTone(), 1234);
  EXPECT_EQ(panel_->GetReplaceColour(), -321);
  EXPECT_TRUE(recorder_.calls.empty());
}

class EscapeCounter final : public IOptimizationDlg {
 public:
  virtual ~EscapeCounter() = default;
  int count = 0;
  void OnEscapePressed() override { ++count; }
};

TEST_F(AdvancedPanelTest, KeysInTheTextKeepReturnAndLettersAndEscapeClosesThePanel) {
  CRV_Edit* edit = panel_->GetEditItem(static_cast<int>(Panel::kImageTextEdit));
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  ASSERT_EQ(::GetFocus(), edit->GetSafeHwnd());
  EscapeCounter escape;
  panel_->GetEscapeListeners().AddListener(&escape);
  // Hands a key message aimed at the edit straight to the panel. A result of 1 means the panel has
  // dealt with the key, 0 that it goes on to the edit.
  auto key = [this](UINT message, WPARAM which) {
    MSG msg{};
    msg.hwnd = panel_->GetDlgItem(static_cast<int>(Panel::kImageTextEdit))->GetSafeHwnd();
    msg.message = message;
    msg.wParam = which;
    msg.lParam = 1;
    return panel_->HandleKeyMessage(msg);
  };
  EXPECT_EQ(key(WM_KEYDOWN, VK_RETURN), 1) << "Return stays in the text";
  EXPECT_EQ(key(WM_KEYDOWN, 'A'), 0) << "letters are the text's";
  recorder_.calls.clear();
  // The text may go out with the change itself or with the arrow key that follows; the log must
  // hold it once, so the two ways may not both send it.
  edit->SetWindowText("Typed");
  key(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(recorder_.calls, Log{"Text 'Typed'"}) << "the typed text goes once, arrows or not";
  EXPECT_EQ(escape.count, 0);
  EXPECT_EQ(key(WM_KEYDOWN, VK_ESCAPE), 1);
  EXPECT_EQ(escape.count, 1);
  // The counter lives on the test's stack and the panel outlives it, so it has to be taken off
  // here. No ASSERT stands between adding and removing it that could skip this line.
  panel_->GetEscapeListeners().RemoveListener(&escape);
}

TEST_F(AdvancedPanelTest, OnlyAnOpenTopicIsConnectedToTheHub) {
  Menu& menu = Navigator()->GetMenu();
  EXPECT_TRUE(panel_->GetListeners().Contains(&hub_));
  menu.CloseTopic(Menu::kAdvancedTopic);
  Pump();
  // Closing takes the hub off the panel's listeners but leaves the panel alive; the fixture's
  // TearDown still uses it to remove the recorder.
  EXPECT_FALSE(panel_->GetListeners().Contains(&hub_));
  EXPECT_EQ(menu.GetAdvancedPanel(), panel_) << "the panel lives as long as the menu";
}

// "Color in" opens the colour-in dialog over its button on the values the
// hub last showed; what the dialog changes reaches the hub at once, Cancel
// sends the old values back and OK keeps the new ones.
TEST_F(AdvancedPanelTest, ColorInChangesLiveAndCancelGivesTheOldValuesBack) {
  panel_->RefreshHue(1200);
  // A replace value other than 0 makes the dialog open with its replace box checked, so unchecking
  // it is a real change.
  panel_->RefreshReplaceHue(1);
  panel_->RefreshGamma(0, 0, 0, 3000, 64, 0, 0, 0);
  const HWND colorIn = ::GetDlgItem(panel_->GetSafeHwnd(), Panel::kExtendedColor);
  ASSERT_NE(colorIn, nullptr) << "the skin's panel has no \"Color in\"";
  RECT button{};
  ::GetWindowRect(colorIn, &button);
  // Cancel runs first. The second pass must find the box checked again, which shows that the value
  // given back is the one the dialog next opens on.
  for (const int end : {IDCANCEL, IDOK}) {
    recorder_.calls.clear();
    RECT place{};
    bool replaceShown = false;
    // The answers are set up before the command is sent, because that SendMessage does not return
    // until the modal dialog has ended.
    lumira::test::ModalAnswers answers({[&](HWND window) {
      CExtendedColorDlg* dialog = panel_->GetExtendedColorDlg();
      ASSERT_NE(dialog, nullptr);
      ::GetWindowRect(window, &place);
      replaceShown = dialog->IsDlgButtonChecked(CExtendedColorDlg::kReplaceColor) == BST_CHECKED;
      // CheckDlgButton changes the box without notifying the dialog, so the click is sent
      // separately on the next line.
      dialog->CheckDlgButton(CExtendedColorDlg::kReplaceColor, BST_UNCHECKED);
      ::SendMessage(window, WM_COMMAND, MAKEWPARAM(CExtendedColorDlg::kReplaceColor, BN_CLICKED), 0);
      ::SendMessage(window, WM_COMMAND, MAKEWPARAM(end, BN_CLICKED), 0);
    }});
    ::SendMessage(panel_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(Panel::kExtendedColor, BN_CLICKED), 0);
    ASSERT_EQ(answers.answered, 1) << end;
    EXPECT_EQ(panel_->GetExtendedColorDlg(), nullptr) << "the dialog outlived its run";
    // Both rectangles are in screen coordinates, so the dialog's top left corner must lie exactly
    // on the button's.
    EXPECT_EQ(place.left, button.left) << end;
    EXPECT_EQ(place.top, button.top) << end;
    EXPECT_TRUE(replaceShown) << end;
    // Unchecking sends 0 at once. Cancel then sends the old 1, OK sends nothing more, and the
    // untouched hue and colourise values are not sent in either case.
    const Log expected = end == IDCANCEL ? Log{"Replace 0", "Replace 1"} : Log{"Replace 0"};
    EXPECT_EQ(recorder_.calls, expected) << end;
  }
}

}  // namespace
