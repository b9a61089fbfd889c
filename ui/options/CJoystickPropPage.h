#pragma once
// The Joystick page of the options: how the play controls' joystick is
// read ("Joystick"/"mode", "pollTime", "YPosThreshold" and the hidden
// "preset"). No input of this program reads a joystick yet; the page keeps
// the four values.

#include "platform/mfc/CSliderCtrl.h"
#include "ui/dialogs/CTessoPropertyPage.h"

class CJoystickPropPage : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 725;
  enum : int {
    kPollSlider = 4117,
    kPollText = 4126,
    kNoJoystick = 4119,
    kStandard = 4121,
    kSideWinder = 4123,
    kPresetCombo = 4125,
    kThresholdSlider = 4128,
    kThresholdText = 4130,
  };

  CJoystickPropPage();

  UINT GetHelpId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The page values: mode 0 none, 1 standard, 2 SideWinder Freestyle Pro.
  int m_preset = 0;
  int m_pollTime = 50;
  int m_threshold = 30;
  int m_mode = 0;

 private:
  void ShowValues();

  CSliderCtrl m_poll;
  CSliderCtrl m_yThreshold;
};
