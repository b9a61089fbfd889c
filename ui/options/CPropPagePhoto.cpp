#include "ui/options/CPropPagePhoto.h"

#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CTessoDRBase.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "ui/options/OptionsPageTemplate.h"

namespace {

namespace t = options_template;

void EnsurePropPagePhotoTemplate() {
  t::Register(
      CPropPagePhoto::kTemplateId, "Photo",
      {
          t::Group(-1, 7, 7, 236, 80, "Slideshow options"),
          t::Label(-1, 14, 20, 80, "Change picture every"),
          t::Edit(CPropPagePhoto::kDurationEdit, 96, 18, 30),
          t::Label(-1, 130, 20, 20, "sec"),
          t::Check(CPropPagePhoto::kSoftFadeCheck, 14, 34, 80, "Soft picture fade"),
          t::Label(-1, 96, 34, 30, "Duration"),
          t::Edit(CPropPagePhoto::kFadeDurationEdit, 128, 32, 30),
          t::Label(-1, 162, 34, 14, "ms"),
          t::Check(CPropPagePhoto::kKeepProportionsCheck, 14, 48, 220, "Keep picture proportions (insert borders)"),
          t::Check(CPropPagePhoto::kRestartCheck, 14, 60, 220, "When finished, restart from the beginning."),
          t::Check(CPropPagePhoto::kStretchCheck, 14, 72, 220, "Stretch small pictures"),
          t::Group(-1, 7, 92, 236, 86, "Photo settings"),
          t::Check(CPropPagePhoto::kOptimizeCheck, 14, 104, 220, "Optimize in the slideshow monitor", false),
          t::Check(CPropPagePhoto::kNonDestructiveCheck, 14, 116, 110, "Non-destructive FX"),
          t::Check(CPropPagePhoto::kToolbarClickCheck, 14, 128, 220, "Show tools list in fullscreen mode with a mouse click."),
          t::Check(CPropPagePhoto::kOptiModeCheck, 14, 140, 220, "Note if optimization is active in fullscreen mode"),
          t::Check(CPropPagePhoto::kPageClickCheck, 14, 152, 110, "Change page via mouse-click"),
          t::Check(CPropPagePhoto::kPanningCheck, 128, 152, 110, "Allow panning"),
          t::Label(-1, 14, 166, 130, "Standard quality JPEG compression:"),
          t::Edit(CPropPagePhoto::kJpegQualityEdit, 146, 164, 30),
          t::Label(-1, 180, 166, 40, "[50..100]"),
      });
}

}  // namespace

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

CRegBOOL& CPropPagePhoto::PanoramaViewAllowed() {
  static CRegBOOL setting("VideoEngine", "PanoramaViewAllowed", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
  return setting;
}

CPropPagePhoto::CPropPagePhoto() : CTessoPropertyPage(kTemplateId, 0) {
  EnsurePropPagePhotoTemplate();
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

void ExchangeSetting(CDataExchange* dx, int id, CRegBOOL& setting) {
  int value = setting.GetValue() ? 1 : 0;
  DDX_Check(dx, id, value);
  if (dx->m_bSaveAndValidate) setting = value ? TRUE : FALSE;
}

}  // namespace

void CPropPagePhoto::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, kDurationEdit, m_duration);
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
  DDV_MinMaxInt(dx, m_jpegQuality, 50, 100);
}

BOOL CPropPagePhoto::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kSoftFadeCheck && HIWORD(wParam) == BN_CLICKED) {
    // Only the box is read: a value being typed elsewhere is checked when
    // the page is left.
    m_softFade = IsDlgButtonChecked(kSoftFadeCheck) == BST_CHECKED ? 1 : 0;
    EnableFadeDuration();
    return TRUE;
  }
  return CTessoPropertyPage::OnCommand(wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_options_CPropPagePhoto();
void DialogTemplateBuilder_ui_options_CPropPagePhoto() { EnsurePropPagePhotoTemplate(); }
