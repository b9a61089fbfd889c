#pragma once
// Where a photo album's background music comes from: an audio file already
// on the service (the first button, IDOK) or a file of the user's drive
// (the second, ending the dialog with 6). Cancel answers IDCANCEL.

#include "skin/controls/button/CRV_UniButton.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CChooseAudioSourceDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1602;
  static constexpr int kFileButtonId = 4428;
  // The dialog's results besides IDCANCEL.
  static constexpr int kOnlineAudio = IDOK;
  static constexpr int kAudioFile = 6;

  explicit CChooseAudioSourceDlg(CWnd* parent);

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\ChooseAudioSource.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CRV_UniButton m_online;
  CRV_UniButton m_file;
};
