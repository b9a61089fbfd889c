#pragma once
// Tints the photo on show with a colour picked on a colour chart (its angle
// and strength), shifts all its colours with a hue slider and switches the
// replace-colour option. Every change goes at once to the listeners (the
// photo-edit command executor), so the picture follows the controls; the
// panel that opened the dialog gives the old values back after Cancel.

#include <memory>

#include "engine/executor/CExtendedColorDlgData.h"
#include "engine/executor/PhotoFXListeners.h"
#include "foundation/listeners/CListenerAccu.h"
#include "app/shortcuts/CKeyboardHandlerBase.h"
#include "skin/controls/fader/CRV_FaderListener.h"
#include "ui/dialogs/CTessoDlg.h"

class CRV_Fader;
class CRV_FarbTafelCtrl;

class CExtendedColorDlg : public CTessoDlg,
                          public CListenerAccu<INaviOptiAdvancedDlgListener>,
                          public CRV_FaderListener,
                          public CKeyboardHandlerBase {
 public:
  static constexpr UINT kTemplateId = 1403;
  static constexpr int kReset = 5352, kReplaceColor = 6149, kColorizeGroup = 6145, kHueGroup = 6146,
                       kHueSlider = 6086, kColorChart = 5373;
  // The chart's axes run from -kChartReach to kChartReach.
  static constexpr int kChartReach = 255;
  static constexpr int kHueMinimum = -32768, kHueMaximum = 32767, kHueCommandDivisor = 100;
  // The chart tells the dialog that its point moved.
  static constexpr UINT kChartMoved = 36898;
  // The section suffix of the dialog's keys in the shortcut file.
  static constexpr char kHandlerName[] = "ExtendedColor";

  CExtendedColorDlg(const CExtendedColorDlgData& data, CWnd* parent);
  ~CExtendedColorDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\ExtendedColorDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFaderPosChanged(const CRV_Sender& sender, long position, int horizontal) override;

  // Its commands "Cancel", "OK", "Reset" and "Hue" (the slider one
  // hundredth of its range further), bound to keys by the shortcut file.
  CKeyToCommandMap& GetKeyToCommandMap() override;
  const char* GetHandlerName() const override { return kHandlerName; }

  CListenerAccu<INaviOptiAdvancedDlgListener>& GetListeners() { return *this; }
  CExtendedColorDlgData GetData() const { return m_data; }
  // How far the "Hue" command moves the slider.
  static int HueCommandStep() { return (kHueMaximum - kHueMinimum) / kHueCommandDivisor; }

  // The chart point of an angle and a strength, and back.
  static POINT ChartPointOf(int angle, int strength);
  static void ColorizeOf(POINT point, int* angle, int* strength);

  // The skin's colour chart, else one made over the template's place.
  CRV_FarbTafelCtrl* GetChart() const { return m_chart; }
  // The skin's hue fader, else one made over the template's place.
  CRV_Fader* GetHueSlider() const { return m_hue; }

 private:
  template <typename F>
  void Notify(F&& call) {
    GetListeners().ForEachLocked([&](INaviOptiAdvancedDlgListener* listener) { call(*listener); });
  }
  void PrepareChart();
  void PrepareHueFader();
  void OnChartMoved();
  void OnResetColor();
  void OnReplaceColor();

  CExtendedColorDlgData m_data;
  CRV_FarbTafelCtrl* m_chart = nullptr;
  std::unique_ptr<CRV_FarbTafelCtrl> m_ownChart;
  CRV_Fader* m_hue = nullptr;
  std::unique_ptr<CRV_Fader> m_ownFader;
};
