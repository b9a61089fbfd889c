#pragma once
// Records spoken comments for photos: each recording is saved beside its
// photo under the photo's name with the extension of the chosen format.
// "<<" and ">>" end a pass so that the caller can step to another photo;
// a recording that runs continues into the next photo's file without a
// frame lost.

#include "audio/capture/CRecordAudioDlg.h"

class CRecordAudioCommentsDlg : public CRecordAudioDlg {
 public:
  static constexpr UINT kTemplateId = 1029;
  enum : int {
    kManualGroup = 5412, kMaxTimeLabel = 5411, kLine = 5413, kFrame = 4673, kInputLabel = 5410, kPrevious = 4509,
    kNext = 4510,
  };

  // `photo`: the caller's record of the current photo (not owned).
  CRecordAudioCommentsDlg(CFileInfo* photo, CWnd* parent);
  ~CRecordAudioCommentsDlg() override;

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\RecordAudioCommentDlg.ini"; }
  BOOL OnInitDialog() override;
  void RegisterControls() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* message) override;
  void OnOK() override;
  void OnCancel() override;

  void InitTarget() override;
  void UpdateTarget() override;
  // One pass for `photo`: 4509 previous, 4510 next, 1 closed, 2 cancelled
  // (or no window).
  int RunForFile(CFileInfo* photo, CWnd* owner);
  void EndLoop(int result);
  HWND GetNavigationTips() const { return m_tips; }

 private:
  void EnableOwnerChain(BOOL enable);

  HWND m_tips = nullptr;
  CFileInfo* m_photo;
  BOOL m_runLoop = FALSE;
  CWnd* m_owner = nullptr;
  bool m_loopEnded = false;
  int m_loopResult = 2;
};
