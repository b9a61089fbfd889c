#pragma once
// The main window's progress box as the file operations, the file search
// and the panorama export ask for it. While the window lives it stands in
// their registration.
#include "files/ops/IMainWindowProgress.h"

class CKestruneDlg;

class CMainWindowProgress : public IMainWindowProgress {
 public:
  explicit CMainWindowProgress(CKestruneDlg& window) : m_window(window) {}
  ~CMainWindowProgress() override;
  CMainWindowProgress(const CMainWindowProgress&) = delete;
  CMainWindowProgress& operator=(const CMainWindowProgress&) = delete;

  // Takes or gives back the registration; giving back leaves another
  // window's alone.
  void Register();
  void Unregister();

  IProgressDlg* GetProgressBox() override;
  // `cancel` shows and enables the box's Cancel button. A box that is shown
  // already is handed back as it is.
  IProgressDlg* ShowProgressMessageText(const char* text, UINT templateId, BOOL cancel) override;
  void CloseProgressMessage() override;
  CWnd* ShowConvertDialog() override;

 private:
  CKestruneDlg& m_window;
};
