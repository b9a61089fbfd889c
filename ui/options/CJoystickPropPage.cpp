#include "ui/options/CJoystickPropPage.h"

#include <cstdio>

#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "ui/options/OptionsPageTemplate.h"

namespace {

namespace t = options_template;

void EnsureJoystickPropPageTemplate() {
  t::Register(CJoystickPropPage::kTemplateId, "Joystick settings",
              {
                  t::Group(-1, 7, 7, 236, 52, "Joystick"),
                  t::Radio(CJoystickPropPage::kNoJoystick, 14, 20, 200, "No joystick control", true),
                  t::Radio(CJoystickPropPage::kStandard, 14, 32, 200, "Standard joystick", false),
                  t::Radio(CJoystickPropPage::kSideWinder, 14, 44, 200, "MS SideWinder Freestyle Pro", false),
                  t::Combo(CJoystickPropPage::kPresetCombo, 14, 64, 120, false),
                  t::Label(-1, 14, 66, 80, "Query time"),
                  t::Slider(CJoystickPropPage::kPollSlider, 96, 64, 110),
                  t::Label(CJoystickPropPage::kPollText, 210, 66, 34, ""),
                  t::Label(-1, 14, 86, 80, "Y threshold"),
                  t::Slider(CJoystickPropPage::kThresholdSlider, 96, 84, 110),
                  t::Label(CJoystickPropPage::kThresholdText, 210, 86, 34, ""),
              },
              110);
}

}  // namespace

CJoystickPropPage::CJoystickPropPage() : CTessoPropertyPage(kTemplateId, 0) {
  EnsureJoystickPropPageTemplate();
}

BOOL CJoystickPropPage::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  // A stored mode the page does not know is the SideWinder's.
  if (m_mode != 0 && m_mode != 1) m_mode = 2;
  UpdateData(FALSE);
  if (m_poll.GetSafeHwnd()) {
    m_poll.SetRange(10, 500, TRUE);
    m_poll.SetPos(m_pollTime);
  }
  if (m_yThreshold.GetSafeHwnd()) {
    m_yThreshold.SetRange(0, 100, TRUE);
    m_yThreshold.SetPos(m_threshold);
  }
  CheckRadioButton(kNoJoystick, kSideWinder, m_mode == 0 ? kNoJoystick : m_mode == 1 ? kStandard : kSideWinder);
  ShowValues();
  return TRUE;
}

void CJoystickPropPage::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kPollSlider, m_poll);
  DDX_Control(dx, kThresholdSlider, m_yThreshold);
  DDX_CBIndex(dx, kPresetCombo, m_preset);
  if (dx->m_bSaveAndValidate) {
    if (m_poll.GetSafeHwnd()) m_pollTime = m_poll.GetPos();
    if (m_yThreshold.GetSafeHwnd()) m_threshold = m_yThreshold.GetPos();
  }
}

BOOL CJoystickPropPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kNoJoystick:
      m_mode = 0;
      return TRUE;
    case kStandard:
      m_mode = 1;
      return TRUE;
    case kSideWinder:
      m_mode = 2;
      return TRUE;
    default:
      return CTessoPropertyPage::OnCommand(wParam, lParam);
  }
}

LRESULT CJoystickPropPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CTessoPropertyPage::WindowProc(message, wParam, lParam);
  if (message == WM_HSCROLL) ShowValues();
  return result;
}

void CJoystickPropPage::ShowValues() {
  char text[32];
  if (m_poll.GetSafeHwnd()) {
    std::snprintf(text, sizeof text, "%d ms", m_poll.GetPos());
    SetDlgItemText(kPollText, text);
  }
  if (m_yThreshold.GetSafeHwnd()) {
    std::snprintf(text, sizeof text, "%d %%", m_yThreshold.GetPos());
    SetDlgItemText(kThresholdText, text);
  }
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_options_CJoystickPropPage();
void DialogTemplateBuilder_ui_options_CJoystickPropPage() { EnsureJoystickPropPageTemplate(); }
