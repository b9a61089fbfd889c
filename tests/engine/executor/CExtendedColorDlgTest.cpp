// The colour-in dialog: it opens on the values it is given, tells its
// listeners every change at once (from its controls and its own keys) and
// hands back the values it ended with.
#include "engine/executor/CExtendedColorDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "effects/tone/CToneTable.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "skin/controls/colortable/CRV_FarbTafelCtrl.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "skin/render/CRV_FaderGUIBase.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ProgramSkin.h"
#include "tests/support/SkinControl.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::ModalAnswers;

// The advanced panel's side of the dialog: writes down every call.
class ColourPanel : public INaviOptiAdvancedDlgListener {
 public:
  void SetColorize(int angle, int strength) override {
    calls.push_back("colorize " + std::to_string(angle) + " " + std::to_string(strength));
  }
  void ResetColorize() override { calls.push_back("reset"); }
  void SetHue(int value) override { calls.push_back("hue " + std::to_string(value)); }
  void SetReplaceColor(int value) override { calls.push_back("replace " + std::to_string(value)); }
  void ToggleWhiteBalance(int) override {}
  void ToggleSepia(int) override {}
  void ToggleBlackWhite(int) override {}
  void SetSaturation(int) override {}
  void SetColorTemperature(int) override {}
  void SetCommentEditing(int) override {}
  void OpenTextOptions() override {}
  void SetComment(const char*) override {}
  std::vector<std::string> calls;
};

void Pump() {
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessage(&message);
  }
}

// Scan codes as the shortcut file names keys; bit 14 of the high word
// marks a key that was down before (a release).
constexpr UINT kHueKey = 0x23, kResetKey = 0x13, kReleased = 0x4000;

void Click(HWND dialog, int id) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

TEST(ColorInValues, ChartPointsAndColourTurnAgree) {
  const struct {
    POINT point;
    int angle, strength;
    const char* what;
  } cases[] = {
      {{0, 128}, 0, 16384, "straight up the second axis is no turn"},
      {{128, 0}, 16384, 16384, "along the first axis is a quarter turn"},
      {{0, 0}, 0, 0, "the centre has no strength"},
  };
  for (const auto& c : cases) {
    int angle = -1, strength = -1;
    CExtendedColorDlg::ColorizeOf(c.point, &angle, &strength);
    EXPECT_EQ(angle, c.angle) << c.what;
    EXPECT_EQ(strength, c.strength) << c.what;
    const POINT back = CExtendedColorDlg::ChartPointOf(c.angle, c.strength);
    EXPECT_EQ(back.x, c.point.x) << c.what;
    EXPECT_EQ(back.y, c.point.y) << c.what;
  }
  EXPECT_EQ(CExtendedColorDlg::HueCommandStep(), 655);
}

TEST(ColorInDialog, OpensOnItsValuesAndTellsEveryChange) {
  CExtendedColorDlgData data;
  data.colorAngle = 16384;
  data.colorStrength = 16384;
  data.hue = 1200;
  data.replaceColor = 1;
  data.position = RECT{40, 50, 90, 80};
  ColourPanel panel;
  // The dialog's own keys: H moves the hue, R resets the colour.
  const std::filesystem::path shortcuts = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Lumira";
  std::filesystem::create_directories(shortcuts);
  std::ofstream(shortcuts / "shortcuts.ini") << "[Shortcuts_ExtendedColor]\nHue=0x23\nReset=0x13\n";
  CExtendedColorDlg dialog(data, nullptr);
  dialog.GetListeners().AddListener(&panel);

  int chartX = 0, chartY = 0;
  long opened = 0;
  RECT place{};
  bool replaceShown = false;
  std::vector<std::string> afterReset;
  CExtendedColorDlgData duringReset;
  ModalAnswers answers({[&](HWND window) {
    ASSERT_NE(dialog.GetChart(), nullptr);
    ASSERT_NE(dialog.GetHueSlider(), nullptr);
    dialog.GetChart()->GetValues(&chartX, &chartY);
    opened = dialog.GetHueSlider()->GetPos();
    ::GetWindowRect(window, &place);
    replaceShown = dialog.IsDlgButtonChecked(CExtendedColorDlg::kReplaceColor) == BST_CHECKED;

    Click(window, CExtendedColorDlg::kReset);
    afterReset = panel.calls;
    duringReset = dialog.GetData();
    int x = -1, y = -1;
    dialog.GetChart()->GetValues(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    dialog.CheckDlgButton(CExtendedColorDlg::kReplaceColor, BST_UNCHECKED);
    Click(window, CExtendedColorDlg::kReplaceColor);
    // The "Hue" and "Reset" keys of the shortcut file, pressed twice and once.
    IDialogKeyHandler& keys = dialog;
    keys.OnKeyDown(0, 1, kHueKey);
    keys.OnKeyUp(0, 1, kHueKey | kReleased);
    keys.OnKeyDown(0, 1, kHueKey);
    keys.OnKeyUp(0, 1, kHueKey | kReleased);
    keys.OnKeyDown(0, 1, kResetKey);
    keys.OnKeyUp(0, 1, kResetKey | kReleased);
    Pump();

    // A click on the chart's right edge, half-way down: a quarter turn.
    RECT chart{};
    dialog.GetChart()->GetClientRect(&chart);
    const LPARAM at = MAKELPARAM(chart.right - 1, (chart.bottom - chart.top) / 2);
    dialog.GetChart()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    dialog.GetChart()->SendMessage(WM_LBUTTONUP, 0, at);
    Pump();
    Click(window, IDCANCEL);
  }});
  dialog.DoModal();
  ASSERT_EQ(answers.answered, 1);

  EXPECT_EQ(chartX, 128);
  EXPECT_EQ(chartY, 0);
  EXPECT_EQ(opened, 1200);
  EXPECT_EQ(place.left, 40);
  EXPECT_EQ(place.top, 50);
  EXPECT_TRUE(replaceShown);
  EXPECT_EQ(afterReset, std::vector<std::string>{"reset"}) << "opening told the listeners something";
  EXPECT_EQ(duringReset.colorAngle, 16384) << "reset changed the kept angle";
  EXPECT_EQ(duringReset.colorStrength, 16384);

  std::filesystem::remove(shortcuts / "shortcuts.ini");
  ASSERT_EQ(panel.calls.size(), 6u);
  EXPECT_EQ(panel.calls[1], "replace 0");
  EXPECT_EQ(panel.calls[2], "hue 1855");
  EXPECT_EQ(panel.calls[3], "hue 2510");
  EXPECT_EQ(panel.calls[4], "reset");
  const CExtendedColorDlgData result = dialog.GetData();
  EXPECT_EQ(panel.calls[5], "colorize " + std::to_string(result.colorAngle) + " " +
                                std::to_string(result.colorStrength));
  EXPECT_NEAR(result.colorAngle, 16384, 400) << "the right edge is not a quarter turn";
  EXPECT_GT(result.colorStrength, 200 * 128);
  EXPECT_EQ(result.hue, 2510);
  EXPECT_EQ(result.replaceColor, 0);
  dialog.GetListeners().RemoveListener(&panel);
}

// In the program's skin the hue is the skin's fader, drawn with its groove
// and knob: a drag on the knob and the dialog's "Hue" key both move the hue
// and tell the listeners, and OK hands the moved hue back.
TEST(ColorInDialog, TheProgramsSkinGivesAHueFaderThatADragAndAKeyMove) {
  lumira::test::TempDir dir;
  lumira::test::ProgramSkin skin(LUMIRA_MAKE_PROGRAM_SKIN, dir.file("Skins/Default"));
  ASSERT_TRUE(skin.made());
  CRVGUIUtils gui;
  const std::filesystem::path shortcuts = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Lumira";
  std::filesystem::create_directories(shortcuts);
  std::ofstream(shortcuts / "shortcuts.ini") << "[Shortcuts_ExtendedColor]\nHue=0x23\n";

  CExtendedColorDlgData data;
  data.hue = 0;
  ColourPanel panel;
  CExtendedColorDlg dialog(data, nullptr);
  dialog.GetListeners().AddListener(&panel);
  bool skinFader = false, drawn = false;
  long dragged = 0, keyed = 0;
  ModalAnswers answers({[&](HWND window) {
    CRV_Fader* fader = dialog.GetHueSlider();
    ASSERT_NE(fader, nullptr);
    skinFader = lumira::test::IsSkinControl(dialog, "IDC_SLIDER_HUE", fader);
    ASSERT_NE(fader->GetRenderer(), nullptr) << "the hue fader has no art to draw";
    fader->UpdateWindow();
    const CRVRect<int> thumb = fader->GetRenderer()->GetThumbRect();
    drawn = thumb.right > thumb.left && thumb.bottom > thumb.top;
    const int y = (thumb.top + thumb.bottom) / 2, x = (thumb.left + thumb.right) / 2;
    fader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    fader->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 10, y));
    fader->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 10, y));
    Pump();
    dragged = dialog.GetData().hue;
    IDialogKeyHandler& keys = dialog;
    keys.OnKeyDown(0, 1, kHueKey);
    keys.OnKeyUp(0, 1, kHueKey | kReleased);
    Pump();
    keyed = dialog.GetData().hue;
    Click(window, IDOK);
  }});
  const INT_PTR result = dialog.DoModal();
  std::filesystem::remove(shortcuts / "shortcuts.ini");
  dialog.GetListeners().RemoveListener(&panel);
  ASSERT_EQ(answers.answered, 1);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(skinFader) << "the hue is not the skin's fader";
  EXPECT_TRUE(drawn) << "the hue fader has no knob";
  EXPECT_GT(dragged, 0) << "a drag to the right did not move the hue";
  EXPECT_EQ(keyed, dragged + CExtendedColorDlg::HueCommandStep()) << "the Hue key did not move the hue";
  ASSERT_FALSE(panel.calls.empty());
  EXPECT_EQ(panel.calls.front(), "hue " + std::to_string(dragged));
  EXPECT_EQ(panel.calls.back(), "hue " + std::to_string(keyed));
  EXPECT_EQ(dialog.GetData().hue, keyed);
}

// In the program's skin the chart is the skin's, as large as its picture,
// and each point shows the tint a mid grey takes when that point is picked:
// red up, blue a third of a turn clockwise, green a third anticlockwise,
// grey in the middle, each as the photo's tint makes it.
TEST(ColorInDialog, TheProgramsSkinGivesAChartOfTheTintEachPointPicks) {
  lumira::test::TempDir dir;
  lumira::test::ProgramSkin skin(LUMIRA_MAKE_PROGRAM_SKIN, dir.file("Skins/Default"));
  ASSERT_TRUE(skin.made());
  CRVGUIUtils gui;
  CExtendedColorDlgData data;
  ColourPanel panel;
  CExtendedColorDlg dialog(data, nullptr);
  dialog.GetListeners().AddListener(&panel);
  // Chart values of points a third of a turn apart, 200 from the middle.
  const struct {
    int p, q;
    const char* what;
  } cases[] = {
      {0, 200, "up"}, {173, -100, "a third clockwise"}, {-173, -100, "a third anticlockwise"}, {0, 0, "the middle"}};
  bool skinChart = false;
  RECT client{};
  std::vector<COLORREF> shown, picked;
  ModalAnswers answers({[&](HWND window) {
    CRV_FarbTafelCtrl* chart = dialog.GetChart();
    ASSERT_NE(chart, nullptr);
    skinChart = lumira::test::IsSkinControl(dialog, "IDC_COLOR_CHART", chart);
    chart->GetClientRect(&client);
    const int w = client.right, h = client.bottom;
    // The cross-hair in a corner, away from every probe.
    chart->SetValues(-255, -255);
    chart->UpdateWindow();
    // The inverse of the chart's mapping of a point to its values.
    const auto place = [&](int p, int q) { return POINT{(p + 255) * w / 510, h - (q + 255) * h / 510}; };
    HDC dc = ::GetDC(chart->GetSafeHwnd());
    for (const auto& c : cases) shown.push_back(::GetPixel(dc, place(c.p, c.q).x, place(c.p, c.q).y));
    ::ReleaseDC(chart->GetSafeHwnd(), dc);
    for (const auto& c : cases) {
      const LPARAM at = MAKELPARAM(place(c.p, c.q).x, place(c.p, c.q).y);
      chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
      chart->SendMessage(WM_LBUTTONUP, 0, at);
      Pump();
      // The tint the photo gets at that point, on a mid grey.
      CToneTable tint;
      tint.Build(ToneTint, dialog.GetData().colorStrength, dialog.GetData().colorAngle, 0);
      picked.push_back(RGB(tint.Channel(2)[128], tint.Channel(1)[128], tint.Channel(0)[128]));
    }
    Click(window, IDCANCEL);
  }});
  dialog.DoModal();
  dialog.GetListeners().RemoveListener(&panel);
  ASSERT_EQ(answers.answered, 1);
  EXPECT_TRUE(skinChart) << "the chart is not the skin's";
  EXPECT_GT(client.right, 100) << "the chart is not as large as its picture";
  EXPECT_GT(client.bottom, 60);
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < shown.size(); ++i) {
    const COLORREF s = shown[i], p = picked[i];
    EXPECT_NEAR(GetRValue(s), GetRValue(p), 4) << cases[i].what;
    EXPECT_NEAR(GetGValue(s), GetGValue(p), 4) << cases[i].what;
    EXPECT_NEAR(GetBValue(s), GetBValue(p), 4) << cases[i].what;
  }
  EXPECT_GT(GetRValue(shown[0]), GetGValue(shown[0]) + 40) << "up is not red";
  EXPECT_GT(GetBValue(shown[1]), GetRValue(shown[1]) + 40) << "a third clockwise is not blue";
  EXPECT_GT(GetGValue(shown[2]), GetRValue(shown[2]) + 40) << "a third anticlockwise is not green";
}

}  // namespace
