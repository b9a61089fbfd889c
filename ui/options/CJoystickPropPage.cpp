/*
 * Shows the four joystick values and takes the user's changes back into the public members. The
 * sliders and the preset are read in DoDataExchange, whereas the mode is recorded in OnCommand as
 * soon as a radio button reports. Slider movements refresh the labels beside them at once but
 * reach m_pollTime and m_threshold only when the controls are read back.
 */
#include "ui/options/CJoystickPropPage.h"

#include <cstdio>

#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"

CJoystickPropPage::CJoystickPropPage() : CTessoPropertyPage(kTemplateId, 0) {}

BOOL CJoystickPropPage::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  // A stored mode the page does not know is the SideWinder's.
  if (m_mode != 0 && m_mode != 1) m_mode = 2;
  // This exchange also attaches the two slider objects to their windows, so it has to come before
  // they are used.
  UpdateData(FALSE);
  if (m_poll.GetSafeHwnd()) {
    // The range goes first: a new trackbar runs from 0 to 100, so a poll time of 300 set
    // beforehand would be cut to 100.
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
  // Only the reading direction is handled here; the positions are set once in OnInitDialog, so
  // UpdateData(FALSE) does not move the sliders.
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
  // Scroll messages from either slider end up here, and both labels are simply rewritten.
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
