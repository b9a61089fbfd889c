#pragma once
// The main window as the shortcuts' target: while the window is initialised
// it stands in IMainWindowCommands::s_current, so the routable commands of
// the key table reach it. Operations whose subsystem the program lacks
// (the play engine, the video monitor, the database search) are logged as
// not built instead of pretending to act.
#include "app/shortcuts/IMainWindowCommands.h"

class CKestruneDlg;

class CMainWindowCommandTarget : public IMainWindowCommands {
 public:
  explicit CMainWindowCommandTarget(CKestruneDlg& window) : m_window(window) {}
  ~CMainWindowCommandTarget() override;

  // Takes or gives back the process-wide place; giving back leaves another
  // target alone.
  void Register();
  void Unregister();

  HWND GetMainWindowHandle() override;
  HWND GetVideoMonitor() override;
  void OnListKey(UINT navigationKey, int argument, bool repeat) override;
  void OnVideomonitorEscape() override;
  void PlaySelection() override;
  void SelectNextDBSearchResult() override;
  void SelectPrevDBSearchResult() override;
  void OnNaviOpenNext() override {}
  void OnNaviOpenPrev() override {}
  void OnRVDatabaseSearch() override;
  void OnSlideshowopts() override;
  void OnRotateLeft() override;
  void OnRotateRight() override;

 private:
  CKestruneDlg& m_window;
};
