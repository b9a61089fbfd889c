#pragma once
// The main window's two archive commands on the explorer's selection, and
// the windows the ZIP manager asks through: the folder picker, the archive
// dialog and the main window's progress message. While the window lives it
// stands in the ZIP manager's registration.
#include "files/zip/IZipCommandUI.h"

class CKestruneDlg;

class CMainWindowZipCommands : public IZipCommandUI {
 public:
  static constexpr UINT kCreateArchiveCommand = 35151;
  static constexpr UINT kUnpackArchiveCommand = 35152;

  explicit CMainWindowZipCommands(CKestruneDlg& window) : m_window(window) {}
  ~CMainWindowZipCommands() override;

  // Takes or gives back the registration; giving back leaves another
  // window's alone.
  void Register();
  void Unregister();

  // Both act only while the explorer is the active list.
  void CreateArchive();
  void UnpackArchive();

  BOOL PickFolder(const char* title, CString& folder) override;
  int AskZipParameters(UINT form, ZipParameters& parameters) override;
  IProgressDlg* ShowProgressMessage(UINT textId, UINT formId) override;
  void CloseProgressMessage() override;

 private:
  CKestruneDlg& m_window;
};
