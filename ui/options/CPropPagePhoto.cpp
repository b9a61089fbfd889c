/*
 * Exchanges the Photo options between the page's controls and two kinds of storage. Plain members
 * hold values that the page's owner fills in and collects, while four settings objects are read
 * and written directly during the data exchange. Clicking the soft-fade box additionally switches
 * the fade duration field on or off.
 */
#include "ui/options/CPropPagePhoto.h"

#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CTessoDRBase.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"

// Built on first use and returned by reference, so an assignment through it is seen by everyone
// who calls this function. The three accessors below work the same way.
CRegBOOL& CPropPagePhoto::NeedClickForToolbar() {
  static CRegBOOL setting("Fullscreen", "NeedClickForToolbar", FALSE, CTessoDRBase::FLAG_USER_SETTINGS);
  return setting;
}

CRegBOOL& CPropPagePhoto::SaveOptiMode() {
  static CRegBOOL setting("Fullscreen", "SaveOptiMode", FALSE, CTessoDRBase::FLAG_USER_SETTINGS);
  return setting;
}

CRegBOOL& CPropPagePhoto::UseButtonsForSelect() {
  static CRegBOOL setting("Fullscreen", "UseButtonsForSelect", FALSE, CTessoDRBase::FLAG_USER_SETTINGS);
  return setting;
}

// Sits under "VideoEngine" and is given TRUE, unlike its three neighbours.
CRegBOOL& CPropPagePhoto::PanoramaViewAllowed() {
  static CRegBOOL setting("VideoEngine", "PanoramaViewAllowed", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
  return setting;
}

CPropPagePhoto::CPropPagePhoto() : CTessoPropertyPage(kTemplateId, 0) {
  SetHelpName("PropertyPage_Photo");
}

void CPropPagePhoto::EnableFadeDuration() {
  if (CWnd* edit = GetDlgItem(kFadeDurationEdit)) edit->EnableWindow(m_softFade ? TRUE : FALSE);
}

BOOL CPropPagePhoto::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  EnableFadeDuration();
  if (CWnd* optimize = GetDlgItem(kOptimizeCheck)) optimize->ShowWindow(SW_SHOW);
  return TRUE;
}

namespace {

// Serves both directions: when loading, the setting goes to the box; when saving, DDX_Check
// overwrites value with the box's state, which is then assigned to the setting.
void ExchangeSetting(CDataExchange* dx, int id, CRegBOOL& setting) {
  int value = setting.GetValue() ? 1 : 0;
  DDX_Check(dx, id, value);
  if (dx->m_bSaveAndValidate) setting = value ? TRUE : FALSE;
}

}  // namespace

void CPropPagePhoto::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, kDurationEdit, m_duration);
  // A range check directly follows its own field, since MFC puts the focus back on the field
  // exchanged last when a check fails. A duration of 3601 is refused, and the failure ends the
  // exchange, so the fields below are not read.
  DDV_MinMaxInt(dx, m_duration, 0, 3600);
  DDX_Check(dx, kSoftFadeCheck, m_softFade);
  DDX_Text(dx, kFadeDurationEdit, m_fadeDuration);
  DDV_MinMaxInt(dx, m_fadeDuration, 0, 60000);
  DDX_Check(dx, kKeepProportionsCheck, m_keepProportions);
  DDX_Check(dx, kRestartCheck, m_restart);
  DDX_Check(dx, kStretchCheck, m_stretchSmall);
  DDX_Check(dx, kOptimizeCheck, m_optimizeMonitor);
  DDX_Check(dx, kNonDestructiveCheck, m_nonDestructive);
  ExchangeSetting(dx, kToolbarClickCheck, NeedClickForToolbar());
  ExchangeSetting(dx, kOptiModeCheck, SaveOptiMode());
  ExchangeSetting(dx, kPageClickCheck, UseButtonsForSelect());
  ExchangeSetting(dx, kPanningCheck, PanoramaViewAllowed());
  DDX_Text(dx, kJpegQualityEdit, m_jpegQuality);
  // m_jpegQuality starts at 0, outside this range, so a value from 50 to 100 has to be filled in
  // before the page opens.
  DDV_MinMaxInt(dx, m_jpegQuality, 50, 100);
}

BOOL CPropPagePhoto::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kSoftFadeCheck && HIWORD(wParam) == BN_CLICKED) {
    // Only the box is read: a value being typed elsewhere is checked when
    // the page is left.
    m_softFade = IsDlgButtonChecked(kSoftFadeCheck) == BST_CHECKED ? 1 : 0;
    // Must follow the assignment, because EnableFadeDuration looks at the member and not at the
    // box.
    EnableFadeDuration();
    return TRUE;
  }
  return CTessoPropertyPage::OnCommand(wParam, lParam);
}
