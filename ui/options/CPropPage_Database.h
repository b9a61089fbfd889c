#pragma once
// The Database page of the options: the automatic update of the media
// database for new files, and the backup copies the camera import keeps of
// imported files (on or off, their folder, the backup assistant and the
// reset of manually excluded files). The assistant and the reset belong to
// the backup and import subsystems, which hand them in; without them their
// buttons are disabled.

#include <functional>

#include "platform/base/CString.h"
#include "ui/dialogs/CTessoPropertyPage.h"

class CPropPage_Database : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 24152;
  static constexpr UINT kCaptionString = 59826;
  enum : int {
    kBrowseButton = 1836,
    kStartAssistant = 4428,
    kOldVersionsStart = 4429,
    kAutoUpdateCheck = 4482,
    kKeepStatesCheck = 5076,
    kKeepBackupsCheck = 5094,
    kBackupFolderEdit = 5095,
    kBackupGroup = 5098,
    kResetButton = 5106,
    kOldVersionsText = 5317,
    kOldVersionsGroup = 5318,
    kAssistantText = 5830,
    kResetText = 5832,
    kSimilarityCheck = 6530,
    kVisualisationCheck = 6566,
  };

  CPropPage_Database();

  UINT GetHelpId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Handed in by the options routine; unset leaves the button disabled.
  std::function<void(CWnd* parent)> m_runBackupAssistant;
  std::function<void(CWnd* parent)> m_resetExcludedFiles;

  // The page values.
  int m_autoUpdate = 0;
  int m_keepStates = 0;
  CString m_backupFolder;
  int m_keepBackups = 0;
  int m_similaritySample = 1;
  int m_visualisation = 1;

 private:
  void RefreshBackupControls();
};
