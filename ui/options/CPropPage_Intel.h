#pragma once
// The Video page of the options: aspect-ratio correction, deinterlacing and
// the preferred decoding size of DV video, with the automatic playback
// optimisation shown read-only. The template's further video settings
// (processor extensions, full-screen display modes, multi-monitor support,
// the read buffer and its thread priority) are hidden; their values travel
// through the page and come back unchanged; the full-screen object names
// the display of the mode shown. DV video is decoded by FFmpeg
// here, so every DV size can be chosen.

#include <memory>

#include "platform/base/CString.h"
#include "platform/mfc/CSpinButtonCtrl.h"
#include "ui/dialogs/CTessoPropertyPage.h"
#include "ui/options/IDisplayModeChoice.h"

class CPropPage_Intel : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 1567;
  enum : int {
    kFirstExtensionCheck = 1801,
    kSecondExtensionCheck = 1804,
    kResolutionText = 4417,
    kMonitorText = 4418,
    kMultiMonitorCheck = 4419,
    kAdjustModeButton = 4420,
    kAutoResolutionCheck = 4421,
    kCaptureDriverText = 4448,
    kAdjustInputButton = 4449,
    kCameraGroup = 4454,
    kOptimisationCheck = 4482,
    kForce320Check = 4483,
    kPlayGroup = 4484,
    kReadBufferCheck = 4485,
    kAvoidSeekingCheck = 4486,
    kReadBufferSpin = 4693,
    kReadBufferEdit = 4694,
    kReadBufferLabel = 4696,
    kPriorityCombo = 4697,
    kFullscreenCombo = 4700,
    kWindowsResolutionCheck = 4701,
    kAspectRatioCheck = 4706,
    kDeinterlaceCheck = 4707,
    kDvCombo = 4759,
    kOptimisationGroup = 5692,
    kFullscreenGroup = 5693,
  };

  CPropPage_Intel();
  ~CPropPage_Intel() override;

  UINT GetHelpId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The page values.
  int m_firstExtension = 0;
  int m_secondExtension = 0;
  int m_multiMonitor = 0;
  int m_autoResolution = 0;
  int m_playbackOptimisation = 0;
  int m_force320 = 0;
  int m_readBuffer = 0;
  CString m_readBufferCount;
  int m_avoidSeeking = 0;
  int m_priority = 0;
  int m_aspectRatio = 0;
  int m_deinterlace = 0;
  int m_dvResolution = 0;
  int m_fullscreenIndex = 0;
  TDisplayModeValues m_modes[2];
  CString m_captureDriver = "---- no Video Capture driver specified ----";

 private:
  void RefreshReadBufferLabel();
  void RefreshModeTexts();
  void ExchangeShownMode(CDataExchange* dx);
  void SelectByData(int combo, int value);

  CSpinButtonCtrl m_spin;
  // Holds the mode of `m_choiceIndex` once the texts were refreshed.
  std::unique_ptr<IDisplayModeChoice> m_choice;
  int m_choiceIndex = -1;
  // The mode whose flag the check box shows.
  int m_checkIndex = -1;
};
