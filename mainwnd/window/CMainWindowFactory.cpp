/*
 * Creates the main window for the application's mode loop and is the host through which that
 * window reaches the application. Registration spans the factory's lifetime, while windows come
 * and go with each call of CreateMainWindow. Requests that cannot be met while a window is open,
 * such as restoring the database, are stored and carried out before the next window is made. Most
 * other methods forward straight to the application.
 */
#include "mainwnd/window/CMainWindowFactory.h"

#include <utility>

#include "app/core/CKestruneApp.h"
#include "app/core/IRenderingEngine.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "files/manager/IDatabaseHandler.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "mainwnd/window/CTessoGUI_Vistorb.h"
#include "mainwnd/window/ICameraImportDialog.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/base/CException.h"

namespace {

// Adapts the dialog to the interface the mode loop uses, and owns it by value, so the dialog is
// constructed and destroyed together with this object.
class MainWindow : public IMainWindow {
 public:
  INT_PTR DoModal() override {
    const INT_PTR result = m_window.DoModal();
    EndShownFolderWatch();
    // The mode loop has run the window once.
    if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetFirstPass(false);
    return result;
  }
  BOOL PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Closing goes through the window's own request and reports TRUE at once. Other messages are
    // posted, and give FALSE while there is no window handle.
    if (message == WM_CLOSE) {
      m_window.RequestClose();
      return TRUE;
    }
    const HWND window = m_window.GetSafeHwnd();
    return window ? ::PostMessage(window, message, wParam, lParam) : FALSE;
  }

 private:
  CTessoGUI_Vistorb m_window;
};

}  // namespace

CMainWindowFactory::CMainWindowFactory(CKestruneApp& application) : m_application(application) {
  SetMainWindowHost(this);
  // The folder dialogs take the explorer's start folder and favourites.
  RegisterExplorerFolders();
  RegisterBrowserLists();
}

CMainWindowFactory::~CMainWindowFactory() {
  // A host registered later by someone else is left alone.
  if (GetMainWindowHost() == this) SetMainWindowHost(nullptr);
  UnregisterBrowserLists();
  UnregisterExplorerFolders();
  CTessoMain::DeleteInstance();
}

std::unique_ptr<IMainWindow> CMainWindowFactory::CreateMainWindow(int mode) {
  // Runs before the mode is checked, so a stored restore is carried out even when the call then
  // returns null, as for mode 3.
  RestorePendingDatabase();
  if (mode != 2 && mode != 7) return nullptr;
  // Made before the window, on the GUI thread.
  if (!CTessoMain::GetInstance()) return nullptr;
  // "x" names a file whose folder the first window's explorer opens with.
  if (!std::exchange(m_commandLineApplied, true)) {
    // The exchange lets only the first call that gets this far read the command line. Later
    // windows skip the block, so the start folder and the import are not applied again.
    const std::string& folder = m_application.GetCommandLine().GetExplorerStartFolder();
    if (!folder.empty()) CExplorerStartFolder::Set(folder.c_str());
    const CStartCommandLine& line = m_application.GetCommandLine();
    // The import needs both the flag and a path; with one alone nothing is set pending.
    if ((line.GetFlags() & kCmdCameraImport) && !line.GetStartPath().empty()) {
      SetPendingImportSource(line.GetStartPath());
      SetImportAtStart(true);
    }
    m_application.MarkStartupFlagsDone();
  }
  try {
    return std::make_unique<MainWindow>();
  } catch (CException* error) {
    // A broken installation: the user is told, and the program ends.
    char text[512] = "";
    // The text starts empty, so the box still appears if the exception supplies no message.
    error->GetErrorMessage(text, sizeof text);
    // The exception is caught by pointer and must be released with its own Delete, after its
    // message has been copied.
    error->Delete();
    m_application.CloseSplash();
    m_application.DoMessageBox(text, MB_OK | MB_ICONERROR, IDOK);
    return nullptr;
  }
}

void CMainWindowFactory::SetSplashText(const char* text) { m_application.SetSplashText(text); }
void CMainWindowFactory::CloseSplash() { m_application.CloseSplash(); }
CString CMainWindowFactory::GetCaption() { return m_application.GetProductName(); }
void CMainWindowFactory::SetNextMode(int mode) { m_application.SetPendingMode(mode); }
int CMainWindowFactory::GetCurrentMode() { return m_application.GetCurrentMode(); }
int CMainWindowFactory::GetSettingInt(const char* section, const char* key, int defaultValue) {
  return m_application.GetSettingInt(section, key, defaultValue);
}
void CMainWindowFactory::SetTransportBarSetting(int value) { m_application.SetTransportBarSetting(value); }
int CMainWindowFactory::GetTransportBarSetting() { return m_application.GetTransportBarSetting(); }
void CMainWindowFactory::WriteSettingInt(const char* section, const char* key, int value) {
  m_application.WriteSettingInt(section, key, value);
}

void CMainWindowFactory::StartInstanceReceiver() { m_application.StartInstanceReceiver(); }
void CMainWindowFactory::StopInstanceReceiver() { m_application.StopInstanceReceiver(); }

std::string CMainWindowFactory::GetTempFolder() { return m_application.GetTempFolder(); }

DWORD CMainWindowFactory::GetRenderingThreadId() {
  IRenderingEngine* engine = m_application.GetRenderingEngine();
  // Without an engine the answer is 0.
  return engine ? engine->GetThreadId() : 0;
}

// Only stores the path. A second request replaces the first, and null or an empty path cancels it.
void CMainWindowFactory::RequestDatabaseRestore(const char* path) { m_pendingRestore = path ? path : ""; }

void CMainWindowFactory::RequestRestart(const char* argument) {
  // Null and an empty string both clear the arguments of an earlier request.
  if (argument && *argument)
    m_application.SetRestartArguments({argument});
  else
    m_application.SetRestartArguments({});
}

// Reading resets the flag, so one successful restore is reported once.
bool CMainWindowFactory::TakeRestoreFollowUp() { return std::exchange(m_restoreFollowUp, false); }

// No window holds the catalogue now; the load pauses the background work
// itself and reports its own failures.
void CMainWindowFactory::RestorePendingDatabase() {
  // The path is taken out before the attempt, so a failed restore is not repeated with the next
  // window.
  const std::string path = std::exchange(m_pendingRestore, std::string());
  if (path.empty()) return;
  auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  if (!handler) return;
  m_application.CreateSplash();
  m_restoreFollowUp = handler->RestoreFromFile(path.c_str());
}
