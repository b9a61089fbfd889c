#pragma once
// The Photo page of the options: slideshow timing and fading, fitting of
// pictures, the full-screen view's behaviour, non-destructive editing, the
// default JPEG quality and panning. Four full-screen settings are bound to
// their setting objects directly, so they change whenever the page's
// controls are read back.

#include "ui/dialogs/CTessoPropertyPage.h"

class CRegBOOL;

class CPropPagePhoto : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 863;
  enum : int {
    kDurationEdit = 4246,
    kKeepProportionsCheck = 4410,
    kSoftFadeCheck = 4411,
    kFadeDurationEdit = 4412,
    kStretchCheck = 4735,
    kOptimizeCheck = 5012,
    kNonDestructiveCheck = 5013,
    kRestartCheck = 5080,
    kToolbarClickCheck = 5910,
    kPageClickCheck = 5973,
    kOptiModeCheck = 6370,
    kJpegQualityEdit = 6453,
    kPanningCheck = 6462,
  };

  CPropPagePhoto();

  UINT GetHelpId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The page values.
  int m_duration = 0;  // seconds
  int m_softFade = 0;
  int m_fadeDuration = 0;  // ms
  int m_keepProportions = 0;
  int m_restart = 0;
  int m_stretchSmall = 0;
  int m_optimizeMonitor = 0;
  int m_jpegQuality = 0;
  int m_nonDestructive = 0;

  // The full-screen settings the page binds directly (user settings file).
  static CRegBOOL& NeedClickForToolbar();
  static CRegBOOL& SaveOptiMode();
  static CRegBOOL& UseButtonsForSelect();
  static CRegBOOL& PanoramaViewAllowed();

 private:
  void EnableFadeDuration();
};
