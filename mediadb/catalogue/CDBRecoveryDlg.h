#pragma once
// Shown right after an older copy of the catalogue was loaded: finds the
// files on the local disks that changed since that copy and lets the user
// choose which side wins. The search starts on a short timer once the
// window shows; when nothing changed the dialog closes by itself with
// IDCANCEL, else OK settles every listed file and closes with IDOK.

#include "mediadb/catalogue/CDBChangedFiles.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CDBRecoveryDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 24151;
  static constexpr int kProgressId = 4589;
  static constexpr int kFrameId = 4673;
  static constexpr int kFromFilesId = 5247;
  static constexpr int kIntoFilesId = 5248;
  static constexpr int kExplanationId = 5317;
  static constexpr int kQuestionId = 5318;
  static constexpr UINT_PTR kStartTimer = 1;

  explicit CDBRecoveryDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  const char* GetIniFileName() const override { return "Dialogs\\DBRecoveryDlg.ini"; }
  void RegisterControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  const CDBChangedFiles& GetChangedFiles() const { return m_changed; }

 private:
  void RunSearch();
  // Moves the bar and keeps the window alive; false when the program is
  // closing or the dialog was closed meanwhile.
  bool ShowProgress(int position);
  void EnableChoice(BOOL enable);

  CRV_PeakMeterCtrl m_progress;
  CRV_PeakMeterCtrl* m_meter = nullptr;
  bool m_stopped = false;
  CDBChangedFiles m_changed;
};
