/*
 * Turns moves of a colour chart, a hue fader and two buttons into listener calls, with the current
 * values kept in m_data. The chart reports through a window message in WindowProc, the buttons
 * through OnCommand and the fader through its listener interface; the handlers pass the new value
 * on with Notify. OnInitDialog has to run first, since it finds or makes the controls behind
 * m_chart and m_hue. Either pointer stays null when its control can't be made, and the handlers
 * check for that.
 */
#include "engine/executor/CExtendedColorDlg.h"

#include <cmath>
#include <numbers>

#include "app/shortcuts/CActionRoutableBtn.h"
#include "app/shortcuts/CActionRoutableFadr.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "skin/controls/colortable/CRV_FarbTafelCtrl.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

using lumira::user::ResourceTable;

// Angles are integers in which 32768 units make pi radians, so 16384 is a quarter turn.
constexpr double kHalfTurn = 32768.0;
constexpr long kHueFaderStep = 1000;

struct ColorInControl {
  const char* name;
  int id;
};
// RegisterControls walks this table, so a control added to the dialog needs a row here to be
// registered by name.
constexpr ColorInControl kColorInControls[] = {
    {"IDOK", IDOK},
    {"IDCANCEL", IDCANCEL},
    {"IDC_BTN_RESET_COLOR", CExtendedColorDlg::kReset},
    {"IDC_CHECK_REPLACE_COLOR", CExtendedColorDlg::kReplaceColor},
    {"IDC_GRP_COLORIZE", CExtendedColorDlg::kColorizeGroup},
    {"IDC_GRP_HUE", CExtendedColorDlg::kHueGroup},
    {"IDC_SLIDER_HUE", CExtendedColorDlg::kHueSlider},
    {"IDC_COLOR_CHART", CExtendedColorDlg::kColorChart},
};

}  // namespace

// The dialog works on its own copy of the data. The handlers change that copy while the dialog is
// open, so GetData returns the changed values even after Cancel.
CExtendedColorDlg::CExtendedColorDlg(const CExtendedColorDlgData& data, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_data(data) {
  SetHelpName("ExtendedColor");
}

// Runs while m_ownFader still exists, as members are destroyed after the body. It is defined here
// because the header only forward-declares the chart and fader classes, and unique_ptr needs the
// complete types to delete them.
CExtendedColorDlg::~CExtendedColorDlg() {
  // The skin's fader goes with the skin's controls; only our own is still here.
  if (m_ownFader) m_ownFader->CRV_FaderListenerAccu::UnregisterListener(static_cast<CRV_FaderListener*>(this));
}

void CExtendedColorDlg::RegisterControls() {
  for (const ColorInControl& control : kColorInControls) RegisterControl(control.name, control.id, nullptr, this);
}

// The angle counts from the positive y axis towards positive x, hence sine for x and cosine for y.
// Angle 16384 with strength 12800 gives a radius of 100 and the point (100, 0).
POINT CExtendedColorDlg::ChartPointOf(int angle, int strength) {
  const double theta = angle * std::numbers::pi / kHalfTurn;
  const double r = strength / 128.0;
  // Truncation makes the way back inexact: angle 0 with strength 200 has radius 1.5625, lands on
  // (0, 1) and reads back as strength 128.
  return POINT{static_cast<LONG>(std::trunc(r * std::sin(theta))), static_cast<LONG>(std::trunc(r * std::cos(theta)))};
}

void CExtendedColorDlg::ColorizeOf(POINT point, int* angle, int* strength) {
  // x goes first into atan2 to match ChartPointOf. The centre (0, 0) gives angle 0 and strength 0,
  // and the corner (255, 255) gives strength 46159, more than the 32640 at the end of an axis.
  const double p = point.x, q = point.y;
  *angle = static_cast<int>(std::trunc(std::atan2(p, q) * kHalfTurn / std::numbers::pi));
  *strength = static_cast<int>(std::trunc(std::sqrt(p * p + q * q) * 128.0));
}

BOOL CExtendedColorDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  RECT window{};
  GetWindowRect(&window);
  // Without SWP_NOSIZE the size arguments count, so the present width and height are passed again
  // and only the place changes.
  SetWindowPos(nullptr, m_data.position.left, m_data.position.top, window.right - window.left,
               window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE);

  PrepareChart();
  CheckDlgButton(kReplaceColor, m_data.replaceColor ? BST_CHECKED : BST_UNCHECKED);

  PrepareHueFader();
  return TRUE;
}

// The skin's chart carries the picture of the colours; one made here has
// none and stands in only for a skin without a chart.
void CExtendedColorDlg::PrepareChart() {
  // The cast also gives null when the control with this id is of another class, and then a chart
  // is made here too.
  m_chart = dynamic_cast<CRV_FarbTafelCtrl*>(GetDlgItem(kColorChart));
  if (!m_chart) {
    m_ownChart = std::make_unique<CRV_FarbTafelCtrl>();
    tagsRVFTCInit chart;
    chart.options = RVFTC_OPTION_SUBCLASS;
    chart.parent = this;
    chart.id = kColorChart;
    if (!m_ownChart->Init(&chart)) {
      // m_chart is still null here, so the dialog opens without a working chart and the chart
      // handlers skip it.
      m_ownChart.reset();
      return;
    }
    m_chart = m_ownChart.get();
  }
  m_chart->SetXRange(-kChartReach, kChartReach, 0);
  m_chart->SetYRange(-kChartReach, kChartReach, 0);
  m_chart->SetValues(0, 0);
  const POINT point = ChartPointOf(m_data.colorAngle, m_data.colorStrength);
  m_chart->SetValues(point.x, point.y);
}

// A fader made without the skin's art draws no groove and no knob and
// takes no drag, so the skin's fader is the one shown whenever the skin
// has it; our own stands in only for a skin without one.
void CExtendedColorDlg::PrepareHueFader() {
  // The skin's fader gets its range by a call, while our own gets the same range through the init
  // record.
  m_hue = GetFaderItem(kHueSlider);
  if (m_hue) {
    m_hue->SetRange(kHueMinimum, kHueMaximum, 0);
  } else {
    m_ownFader = std::make_unique<CRV_Fader>();
    tagsRVFInit fader;
    fader.options = RVF_OPT_SUBCLASS | RVF_OPT_INIT | RVF_OPT_SETRANGE;
    fader.flags = RVF_HORIZONTAL;
    fader.rangeMinimum = kHueMinimum;
    fader.rangeMaximum = kHueMaximum;
    fader.maximum = kHueMaximum;
    fader.defaultValue = 0;
    fader.value = m_data.hue;
    if (!m_ownFader->Init(&fader, this, kHueSlider)) {
      m_ownFader.reset();
      return;
    }
    m_hue = m_ownFader.get();
  }
  m_hue->SetValue(m_data.hue, false, true);
  m_hue->SetStep(kHueFaderStep);
  // Registered last, so that setting the first value above does not come back through this
  // registration as a change of hue by the user.
  m_hue->CRV_FaderListenerAccu::RegisterListener(static_cast<CRV_FaderListener*>(this), 0);
}

void CExtendedColorDlg::OnChartMoved() {
  if (!m_chart) return;
  POINT point{};
  m_chart->GetValues(reinterpret_cast<int*>(&point.x), reinterpret_cast<int*>(&point.y));
  int angle = 0, strength = 0;
  ColorizeOf(point, &angle, &strength);
  // The chart keeps only a point, so angle and strength are worked out anew at each move and
  // stored before the listeners hear of them.
  m_data.colorAngle = angle;
  m_data.colorStrength = strength;
  Notify([&](INaviOptiAdvancedDlgListener& l) { l.SetColorize(angle, strength); });
}

void CExtendedColorDlg::OnResetColor() {
  // The record keeps its angle and strength until the chart moves again.
  if (m_chart) m_chart->SetValues(0, 0);
  Notify([](INaviOptiAdvancedDlgListener& l) { l.ResetColorize(); });
}

void CExtendedColorDlg::OnReplaceColor() {
  const int on = IsDlgButtonChecked(kReplaceColor) == BST_CHECKED ? 1 : 0;
  // The listeners are called before m_data changes, so one that calls GetData meanwhile still
  // reads the old option. OnFaderPosChanged keeps the same order.
  Notify([&](INaviOptiAdvancedDlgListener& l) { l.SetReplaceColor(on); });
  m_data.replaceColor = on;
}

void CExtendedColorDlg::OnFaderPosChanged(const CRV_Sender& sender, long position, int) {
  // Only the fader in m_hue may set the hue; positions from another sender are dropped.
  if (!m_hue || sender.GetSender() != static_cast<void*>(m_hue)) return;
  const int value = static_cast<int>(position);
  Notify([&](INaviOptiAdvancedDlgListener& l) { l.SetHue(value); });
  m_data.hue = value;
}

CKeyToCommandMap& CExtendedColorDlg::GetKeyToCommandMap() {
  // A function-local static: built at the first call and then shared by all instances of the
  // dialog, so it must hold nothing that belongs to one of them.
  static CKeyToCommandMap map([](CKeyToCommandMap::Commands& commands) {
    commands.emplace_back(new CActionRoutableBtn("Cancel", "", 0, IDCANCEL, 10081, FALSE));
    commands.emplace_back(new CActionRoutableBtn("OK", "", 0, IDOK, 10080, FALSE));
    commands.emplace_back(new CActionRoutableBtn("Reset", "", 0, kReset, 10079, FALSE));
    commands.emplace_back(new CActionRoutableFadr("Hue", "", 0, kHueSlider, 10078, kHueCommandDivisor, 0));
  });
  return map;
}

BOOL CExtendedColorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == kReset) {
    OnResetColor();
    return TRUE;
  }
  if (code == BN_CLICKED && id == kReplaceColor) {
    OnReplaceColor();
    return TRUE;
  }
  // OK and Cancel are not handled above and take the base class's route.
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CExtendedColorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kChartMoved) {
    OnChartMoved();
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
