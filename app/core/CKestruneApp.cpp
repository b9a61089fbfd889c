#include "app/core/CKestruneApp.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "app/cmdline/ConfigurationEntry.h"
#include "app/core/CDialogApplication.h"
#include "app/core/CSkinHelpService.h"
#include "app/core/ICaptureEngineProvider.h"
#include "app/core/IMainWindowFactory.h"
#include "app/core/IRenderingEngine.h"
#include "app/core/IStartupService.h"
#include "app/pump/CTimeFuncThread.h"
#include "app/pump/IAudioPumpTick.h"
#include "app/critop/CLogCriticalOperation.h"
#include "app/events/CBurnLog.h"
#include "app/events/CVideoRefreshListenerAccu.h"
#include "app/events/PlayerDefaults.h"
#include "app/perf/CPerformanceWindow.h"
#include "app/route/CInfoBoxService.h"
#include "app/route/IMessageBoxRoute.h"
#include "app/skin/SkinSystemColours.h"
#include "app/shell/CRegistryHandler.h"
#include "app/shell/ShellIconCache.h"
#include "app/splash/CSplashDlg.h"
#include "app/startup/CheckUserRights.h"
#include "app/startup/StartupArguments.h"
#include "app/startup/StartupIni.h"
#include "app/core/CPathInfo.h"
#include "app/update/CRestartLauncher.h"
#include "app/weblinks/WebLinks.h"
#include "foundation/config/CApplicationClosingListener.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/crash/CrashRecorder.h"
#include "foundation/crash/CrashReport.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "foundation/crash/PureCallHandler.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/mail/CrashMail.h"
#include "foundation/paths/RvPath.h"
#include "foundation/settings/CDynamicRegistryBase.h"
#include "foundation/threads/CAsyncWorking.h"
#include "foundation/threads/CRVTessoThreadEnvironment.h"
#include "foundation/trace/CFunctionTrace.h"
#include "foundation/usage/CCRMDataManager.h"
#include "foundation/usage/CrashStatistics.h"
#include "platform/diag/Exceptions.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/user/ModalLoops.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "ui/crash/CCrashGuardDlg.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// The last run failed: its report is shown once, and mailed only when the
// user asks for it.
void ShowCrashGuard() {
  if (!ReadCrashLog()) return;
  // It comes before the main window, which otherwise sets the skin's
  // colours: without them its standard controls would be the classic grey.
  ApplySkinSystemColours();
  CCrashGuardDlg dialog(CString(), [](CString& result) { return SendCrashReport(GetCrashMailSettings(), result); });
  dialog.DoModal();
}

// The code a C++ exception is reported under, as the platform's exception
// code for it reads.
constexpr DWORD kCppExceptionCode = 0xE06D7363;

void Log(const std::string& line) { OutputDebugString((line + "\n").c_str()); }

// Boxes of a run that nobody can answer (no display): the text goes to the
// debug log and the box is left as a user would close it.
class CUnansweredMessageBoxRoute final : public IMessageBoxRoute {
 public:
  int ShowMessageBox(LPCSTR text, UINT type) override {
    Log(std::string("message: ") + (text ? text : ""));
    switch (type & MB_TYPEMASK) {
      case MB_OK:
        return IDOK;
      case MB_YESNO:
        return IDNO;
      case MB_ABORTRETRYIGNORE:
        return IDABORT;
      default:
        return IDCANCEL;
    }
  }
};

}  // namespace

CKestruneApp::CKestruneApp() : CWinApp("Lumira") {
  // Faults are recorded with their stacks from the start, for the report.
  InstallExceptionRecorder();
  InstallPureCallHandler();
  m_running = true;
  SetApplicationObject(this);
  CreateNotToShowAgainStore();
  // The program's dialogs and boxes reach the application through these.
  m_dialogApplication = std::make_unique<CDialogApplication>(*this);
  SetDialogApplication(m_dialogApplication.get());
  m_skinHelp = std::make_unique<CSkinHelpService>(*this);
  SetRVHelpService(m_skinHelp.get());
  m_infoBoxService = std::make_unique<CInfoBoxService>();
  SetInfoBoxRoute(m_infoBoxService.get());
  SetMessageBoxRoute(m_infoBoxService.get());
}

CKestruneApp::~CKestruneApp() {
  if (m_restartLauncher) m_restartLauncher->Reset();
  ReleaseSkinVideoBitmaps();
  if (GetMessageBoxRoute() == m_infoBoxService.get() ||
      (m_unansweredRoute && GetMessageBoxRoute() == m_unansweredRoute.get()))
    SetMessageBoxRoute(nullptr);
  if (GetInfoBoxRoute() == m_infoBoxService.get()) SetInfoBoxRoute(nullptr);
  if (GetDialogApplication() == m_dialogApplication.get()) SetDialogApplication(nullptr);
  if (GetRVHelpService() == m_skinHelp.get()) SetRVHelpService(nullptr);
  DestroyNotToShowAgainStore();
  m_exceptionHandler.reset();
  if (m_installOpen) m_installSettings.Close();
  if (GetApplicationObject() == this) SetApplicationObject(nullptr);
  RemoveExceptionRecorder();
}

bool CKestruneApp::OpenInstallSettings() {
  if (m_installOpen) return true;
  // The shipped file below its writable overlay.
  const std::string installCfg = platform::GetProgramDataFolder() + "\\Install.cfg";
  RvOSAL::RvPath overlay;
  GetConfigurationManager()->GetCommonFilePath(overlay, "Installation.ini", CConfigurationManager::kItemFileOrEmpty);
  m_installOpen = m_installSettings.CRVDuoIniFileOpen(installCfg.c_str(), overlay.GetFullPathString(), 0);
  return m_installOpen;
}

CRegistryHandler& CKestruneApp::GetRegistryHandler() {
  if (!m_registryHandler) m_registryHandler = std::make_unique<CRegistryHandler>(*this);
  return *m_registryHandler;
}

CVideoRefreshListenerAccu& CKestruneApp::GetVideoRefreshListeners() {
  if (!m_videoRefreshListeners) m_videoRefreshListeners = std::make_unique<CVideoRefreshListenerAccu>();
  return *m_videoRefreshListeners;
}

CBurnLog& CKestruneApp::GetBurnLog() {
  if (!m_burnLog) m_burnLog = std::make_unique<CBurnLog>();
  return *m_burnLog;
}

CRestartLauncher& CKestruneApp::GetRestartLauncher() {
  if (!m_restartLauncher) m_restartLauncher = std::make_unique<CRestartLauncher>(*this);
  return *m_restartLauncher;
}

void CKestruneApp::SetShellFileTypes(std::vector<TShellFileType> rows) {
  GetRegistryHandler().SetFileTypes(std::move(rows));
}

CConfigurationManager* CKestruneApp::GetConfigurationManager() {
  if (!m_configurationManager) m_configurationManager = std::make_unique<CConfigurationManager>();
  return m_configurationManager.get();
}

void CKestruneApp::LogSkipped(const char* step) {
  Log(std::string("start-up: ") + step + " is not part of this build; skipped");
}

BOOL CKestruneApp::InitInstance() {
  m_running = true;
  try {
    if (!StartUp()) {
      if (m_exitCode == kExitOk && !m_actionsDone) m_exitCode = kExitStartFailed;
      return FALSE;
    }
    return TRUE;
  } catch (...) {
    // The whole run of the windows lies inside: the report names only the
    // code, so the terminal gets what was thrown.
    std::fprintf(stderr, "lumira: ended by an exception nobody caught: %s\n",
                 platform::DescribeCurrentException().c_str());
  }
  // The report goes to the crash log; the run ends as failed, never as if it
  // had completed.
  if (!m_exceptionHandler) m_exceptionHandler = std::make_unique<MSJExceptionHandler>();
  WriteCrashReport(kCppExceptionCode, nullptr);
  m_exitCode = kExitCrashed;
  return FALSE;
}

bool CKestruneApp::AnswerUsage() {
  CStartCommandLine given;
  given.Parse(m_arguments);
  if (!given.GetUnknownSwitches().empty()) {
    for (const std::string& unknown : given.GetUnknownSwitches())
      std::fprintf(stderr, "lumira: unknown switch \"%s\"\n", unknown.c_str());
    std::fputs(CStartCommandLine::GetUsageText(), stderr);
    m_exitCode = kExitUnknownSwitch;
    return true;
  }
  if (!given.WantsHelp()) return false;
  std::fputs(CStartCommandLine::GetUsageText(), stdout);
  std::fflush(stdout);
  m_actionsDone = true;
  return true;
}

bool CKestruneApp::StartUp() {
  // Before anything is made: a mistyped switch must not start the program.
  if (AnswerUsage()) return false;
  if (!m_interactive && GetMessageBoxRoute() == m_infoBoxService.get()) {
    if (!m_unansweredRoute) m_unansweredRoute = std::make_unique<CUnansweredMessageBoxRoute>();
    SetMessageBoxRoute(m_unansweredRoute.get());
  }
  m_guiThreadId = GetCurrentThreadId();
  m_threadEnvironment = std::make_unique<CRVTessoThreadEnvironment>(TRUE, TRUE);
  // Fixes the crash log's path, so it follows the configuration manager.
  if (!m_exceptionHandler) m_exceptionHandler = std::make_unique<MSJExceptionHandler>();

  CConfigurationManager* manager = GetConfigurationManager();
  OpenInstallSettings();
  // Reads [install] restricteduser, so it follows the installation settings.
  if (!CheckUserRights(true)) return false;

  LogSkipped("the font library");
  m_commandLine.Parse(ApplyStartupIni(m_arguments));
  // A switch that was an action of its own ends the run as done.
  if (RunCommandLineActions()) {
    m_actionsDone = true;
    return false;
  }

  if (HandOverToRunningInstance()) return false;
  if (m_windowedRunStarting) m_windowedRunStarting();
  // Skinned controls stay blank until the program says they may draw.
  SetShapedControls(true);
  SetTooltipsEnabled(true);
  SetDrawControls(true);
  if (ShouldShowSplash() && m_interactive) {
    CreateSplash();
    SetSplashText("Register autostart services");
  }
  // A file that took the last run down is named now, before anything
  // touches it again; then this run's markers have a log of their own.
  RecoverCriticalOperationLogs();
  SetUpFolders();

  if (GetSettingInt("FirstStart", "BuildCount", 0) != kBuildNumber) RunFirstStartOfBuild();
  {
    CRVIniFile user;
    manager->GetUserSettings(user);
    if (user.GetInt("FirstStart", "BuildCount", 0) != kBuildNumber) {
      user.WriteString("LISTBOX_2951", "BigIconsisze", "100");
      user.WriteInt("FirstStart", "BuildCount", kBuildNumber);
      user.Flush();
    }
  }
  LoadSettings();
  // This run's usage statistics start here; a crash of the last run is
  // counted now, on this thread, never inside its fault handler.
  CCRMDataManager::GetInstance();
  // A close asked while an earlier start-up box waited shows no more boxes.
  if (CountNewCrashReport() && !m_closeRequested) ShowCrashGuard();
  GetRegistryHandler().EnsureAutoPlay();
  SetMpegPlayerDefaults();

  if (m_fileSystemManager) {
    if (!m_fileSystemManager->Create()) {
      Log("start-up: the file-system manager could not be created");
      return false;
    }
    m_fileSystemManagerCreated = true;
  } else {
    LogSkipped("the file-system manager");
  }
  if (!CreatePlayEngine()) return false;
  if (!StartRenderingEngine()) return false;
  if (!ValidateSkin()) {
    // Without a display the program's templates still serve; with one, a
    // program without its skin cannot draw its windows.
    if (m_interactive) return false;
    Log("start-up: the skin is incomplete");
  }
  StartAudioPump();
  // The lists' thumbnails and the cache cleaning run on the shared workers.
  CreateAsyncEnvironment();
  m_asyncEnvironmentCreated = true;

  RunModeLoop();
  return true;
}

bool CKestruneApp::CreatePlayEngine() {
  if (!m_playEngineService) {
    LogSkipped("the play engine");
    return true;
  }
  // The service takes the player lock itself; around it, it hands the new
  // engine to those that take the setup lock first.
  if (!m_playEngineService->Create()) {
    Log("start-up: the play engine could not be created");
    return false;
  }
  m_playEngineCreated = true;
  Log("start-up: the play engine was created");
  return true;
}

void CKestruneApp::StartAudioPump() {
  if (!GetAudioPumpTick()) {
    LogSkipped("the audio pump");
    return;
  }
  m_audioPump = std::make_unique<CTimeFuncThread>();
  m_audioPump->SetUseMultimediaClock(GetSettingInt("TroubleShooting", "NoPerformanceCounter", 0) != 0);
  if (m_audioPump->Start()) {
    Log("start-up: the audio pump started");
  } else {
    Log("start-up: the audio pump did not start");
    m_audioPump.reset();
  }
}

bool CKestruneApp::IsAudioPumpRunning() const { return m_audioPump && m_audioPump->IsStarted(); }

bool CKestruneApp::ShouldShowSplash() const {
  // A start-up ini may decide: 0 never, 1 always, 2 as the command line says.
  CRVIniFile startupIni;
  OpenStartupIni(startupIni);
  const int choice = startupIni.IsOpen() ? startupIni.GetInt("StartUp", "ShowSplash", 2) : 2;
  if (choice == 0) return false;
  if (choice == 1) return true;
  return m_commandLine.ShouldShowSplash();
}

bool CKestruneApp::RunCommandLineActions() {
  const DWORD flags = m_commandLine.GetFlags();
  if (flags & kCmdReset) ResetSettingsAfterConfirmation();
  if (flags & (kCmdUnregister | kCmdRegister)) {
    if (flags & kCmdUnregister) {
      GetRegistryHandler().RunUnregisterAction();
      // The media-insert handlers are registered again at the next start.
      WriteSettingInt("FirstStart", "RegisteredAutoplay", 0);
    }
    if (flags & kCmdRegister) GetRegistryHandler().RunRegisterAction();
    return true;
  }
  // With an instance running, these two are handed over to it instead.
  const bool instanceRuns = CInstanceArea::IsRunning(CInstanceArea::ChannelFolder());
  if ((flags & kCmdResetDialogs) && !instanceRuns) {
    ResetNotToShowAgainAnswers();
    return true;
  }
  if ((flags & kCmdCfgEntry) && !instanceRuns) {
    if (!ApplyConfigurationEntry(m_commandLine.GetConfigurationEntry())) {
      Log("cfgentry: expected SECTION KEY VALUE");
      m_exitCode = kExitStartFailed;
    }
    return true;
  }
  if (flags & kCmdSilent) {
    if (CConfigurationManager* manager = GetConfigurationManager()) manager->RunMaintenance();
    return true;
  }
  return false;
}

void CKestruneApp::ResetSettingsAfterConfirmation() {
  const char* product = m_pszAppName;
  char text[768];
  std::snprintf(text, sizeof text,
                "Use this function to set the %s back to its original state. Do you really want to reset all "
                "program settings?\n\nWarning, this will affect all program users. The following settings will "
                "also be deleted:\n\t- Favorites\n\t- Conversion settings\n\tProgram views",
                product);
  if (DoMessageBox(text, MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2, IDNO) != IDYES) return;
  while (CInstanceArea::IsRunning(CInstanceArea::ChannelFolder())) {
    std::snprintf(text, sizeof text,
                  "There are %s more opened. The settings can only be reset once they have closed. Please close "
                  "all %s and click on \"OK\".",
                  product, product);
    if (DoMessageBox(text, MB_OKCANCEL | MB_ICONWARNING, IDCANCEL) != IDOK) return;
    Sleep(2000);
  }
  if (GetConfigurationManager()->DeleteConfiguration())
    DoMessageBox("All program settings have been successfully reset.", MB_OK | MB_ICONINFORMATION, IDOK);
}

bool CKestruneApp::ApplyConfigurationEntry(const std::string& text) {
  ConfigurationEntry entry;
  if (!ParseConfigurationEntry(text, entry) || !m_installOpen) return false;
  return m_installSettings.WriteString(entry.section.c_str(), entry.key.c_str(), entry.value.c_str()) &&
         m_installSettings.Flush();
}

bool CKestruneApp::StartRenderingEngine() {
  if (!m_renderingEngine) {
    LogSkipped("the rendering thread");
    return true;
  }
  if (!m_renderingEngine->Start()) {
    Log("start-up: the rendering thread did not start");
    return false;
  }
  m_renderingEngineStarted = true;
  DWORD wait = 10000;
  while (!m_renderingEngine->WaitUntilReady(wait)) {
    if (DoMessageBox("!!! Waiting for video engine TIMED OUT !!!", MB_RETRYCANCEL, IDCANCEL) != IDRETRY) return false;
    wait = 1000;
  }
  return true;
}

void CKestruneApp::RunModeLoop() {
  m_pendingMode = kStartMode;
  while (m_pendingMode != 0 && !m_closeRequested) {
    m_currentMode = m_pendingMode;
    m_pendingMode = 0;
    if (m_currentMode != 2 && m_currentMode != 7) break;
    if (!m_mainWindowFactory) {
      LogSkipped("the main window");
      break;
    }
    std::unique_ptr<IMainWindow> window = m_mainWindowFactory->CreateMainWindow(m_currentMode);
    if (!window) continue;
    {
      std::lock_guard guard(m_mainWindowLock);
      m_mainWindow = std::move(window);
    }
    // A close asked for while the window was being made reaches it now.
    if (m_closeRequested) m_mainWindow->PostMessage(WM_CLOSE, 0, 0);
    if (m_renderingEngineStarted) m_renderingEngine->ResumeRendering();
    // The window announces its start-up steps in the splash and closes it;
    // it takes the requests of later starts while it has a handle.
    m_mainWindow->DoModal();
    CloseSplash();
    StopInstanceReceiver();
    if (m_renderingEngineStarted) m_renderingEngine->PauseRendering();
    std::lock_guard guard(m_mainWindowLock);
    m_mainWindow.reset();
  }
  CloseSplash();
  if (m_playEngineCreated) m_playEngineService->Finish();
  // The settings sweep below must not meet a job's own settings, which come
  // and go on the workers' threads.
  EndBackgroundJobs();
  WriteSettingInt("Main", "StartupMode", m_currentMode);
  SaveSettings();
  // The undo history's actions hold photos and edit records of this run.
  if (m_undoRelease) m_undoRelease();
  Shutdown();
}

void CKestruneApp::CreateSplash() {
  CloseSplash();
  const std::string program = platform::GetProgramDataFolder();
  CSplashDlg::Services services;
  services.programFolder = program;
  services.defaultSkinFolder = program + "\\Skins\\Default";
  // The splash shows before the settings choose a skin: the default one
  // until then.
  services.skinFolder = m_skinFolder.empty() ? services.defaultSkinFolder : m_skinFolder.substr(0, m_skinFolder.size() - 1);
  services.showHelp = [this](UINT context) { ShowHelp("SplashDlg", context); };
  services.openAddress = [](const std::string& address) {
    // Skins and installation files are outside input: web pages only.
    if (IsOpenableWebAddress(address)) OpenWithDesktop(address);
  };
  auto splash = std::make_unique<CSplashDlg>(std::move(services));
  if (!splash->Show()) {
    Log("start-up: the splash window could not be made");
    return;
  }
  m_splashWindow = splash->GetSafeHwnd();
  m_splash = std::move(splash);
}

void CKestruneApp::SetSplashText(const char* text) {
  if (m_splash && m_splash->GetSafeHwnd()) m_splash->SetStatusText(text);
}

void CKestruneApp::SetSplashTextById(UINT stringId) {
  CString text;
  if (text.LoadString(stringId)) SetSplashText(text);
}

void CKestruneApp::CloseSplash() {
  m_splashWindow = nullptr;
  if (!m_splash) return;
  if (m_splash->GetSafeHwnd()) m_splash->SendMessage(WM_CLOSE, 0, 0);
  m_splash.reset();
}

void CKestruneApp::RequestClose() {
  m_closeRequested = true;
  if (HWND splash = m_splashWindow.load()) ::PostMessage(splash, WM_CLOSE, 0, 0);
  std::lock_guard guard(m_mainWindowLock);
  if (m_mainWindow && m_mainWindow->PostMessage(WM_CLOSE, 0, 0)) return;
  // No window takes the close yet: a start-up box that waits for an answer,
  // or one that opens a moment later, would keep the program from ending.
  // Nobody will answer them now; the start-up then makes no window.
  lumira::user::RefuseModalLoopsOfThread(m_nThreadID);
}

CDSCaptureEngine* CKestruneApp::GetCaptureEngine() {
  return m_captureProvider ? m_captureProvider->GetCaptureEngine() : nullptr;
}

BOOL CKestruneApp::IsCaptureEnabled() { return m_captureProvider && m_captureProvider->IsCaptureEnabled(); }

void CKestruneApp::Shutdown() {
  StopInstanceReceiver();
  m_instanceArea.ReleaseInfoArea();
  {
    std::lock_guard guard(m_mainWindowLock);
    m_mainWindow.reset();
  }
  EndBackgroundJobs();
  if (m_renderingEngineStarted) m_renderingEngine->Stop();
  m_renderingEngineStarted = false;
  // The pump is joined before the engine it drives goes away.
  if (m_audioPump) {
    m_audioPump->Stop();
    m_audioPump.reset();
    Log("start-up: the audio pump stopped");
  }
  if (m_captureProvider) {
    std::lock_guard lock(m_playerLock);
    m_captureProvider->ReleaseCaptureEngine();
  }
  if (m_playEngineCreated) {
    // Without the player lock: the service first lets go of the decks,
    // whose loader may need that lock to finish its job.
    m_playEngineService->Destroy();
  }
  m_playEngineCreated = false;
  if (m_fileSystemManagerCreated) m_fileSystemManager->Destroy();
  m_fileSystemManagerCreated = false;
}

void CKestruneApp::EndBackgroundJobs() {
  // No window is left to post jobs; queued ones are dropped, running ones
  // are waited for.
  if (m_asyncEnvironmentCreated) DestroyAsyncEnvironment();
  m_asyncEnvironmentCreated = false;
  if (m_jobThreadEnd) m_jobThreadEnd();
}

int CKestruneApp::ExitInstance() {
  Shutdown();
  // The lists are gone: the icons their caches kept go with them.
  ClearShellIconCaches();
  // An orderly end: nothing of this run is left to report.
  DeleteCriticalOperationLog();
  // The update's leftovers go once nothing of this run holds them.
  if (m_restartLauncher) m_restartLauncher->ApplyAfterShutdown();
  // Closing writes the usage statistics (their manager is a singleton).
  GetApplicationClosingListener()->NotifyClosing();
  DestroyApplicationClosingListener();
  CloseAllTraceLogs();
  if (m_threadEnvironment) m_threadEnvironment->OnThreadEnd();
  m_threadEnvironment.reset();
  m_running = false;
  return m_exitCode;
}

void CKestruneApp::CreateInstance(IPerformanceWindow** instance) {
  if (instance) *instance = new CPerformanceWindow();
}

bool CKestruneApp::CreateDriveManager(CDriveManager** instance) {
  if (!instance) return false;
  *instance = m_driveManagerCreator ? m_driveManagerCreator() : nullptr;
  return *instance != nullptr;
}

int CKestruneApp::Run() { return ExitInstance(); }

int CKestruneApp::DoMessageBox(LPCSTR text, UINT type, int unanswered) {
  Log(std::string("message: ") + (text ? text : ""));
  if (!m_interactive) return unanswered;
  const int answer = DoInfoFrameworkMessageBox(text, type, 0);
  // 0 and -1: nobody was asked.
  return answer > 0 ? answer : unanswered;
}

bool CKestruneApp::HandOverToRunningInstance() {
  const std::string folder = CInstanceArea::ChannelFolder();
  if (m_instanceArea.CreateInfoArea(folder)) {
    // Requests are taken from now on and wait for the main window.
    m_instanceArea.StartInstanceReceiver();
    return false;
  }
  if (folder.empty()) {
    DoMessageBox("Unable to setup shared memory area", MB_OK | MB_ICONERROR, IDOK);
    return false;
  }
  CInstanceRequest request;
  request.processId = static_cast<int32_t>(GetCurrentProcessId());
  const DWORD flags = m_commandLine.GetFlags();
  if (flags & kCmdCfgEntry) {
    request.type = CInstanceRequest::kConfigurationEntry;
    request.data = m_commandLine.GetConfigurationEntry();
  } else if (flags & kCmdResetDialogs) {
    request.type = CInstanceRequest::kResetDialogs;
  } else if (flags & kCmdMediaScan) {
    request.type = CInstanceRequest::kMediaScan;
  } else if ((flags & kCmdCameraImport) && !m_commandLine.GetStartPath().empty()) {
    request.data = kCameraImportHandOver + m_commandLine.GetStartPath();
  } else if (!m_commandLine.GetStartPath().empty()) {
    request.data = m_commandLine.GetStartPath();
  } else if (flags & (kCmdCameraImport | kCmdMediaStart)) {
    request.data = m_commandLine.GetWholeText();
  } else {
    // Nothing to hand over: the running window comes to the front, and no
    // second program runs unseen beside it.
    request.type = CInstanceRequest::kActivate;
  }
  if (!CInstanceArea::SendRequest(folder, request)) {
    DoMessageBox("cannot send cmdSwitch to running Lumira", MB_OK | MB_ICONERROR, IDOK);
    m_exitCode = kExitHandOverFailed;
    return true;
  }
  m_actionsDone = true;
  return true;
}

void CKestruneApp::StartInstanceReceiver() { m_instanceArea.SetTarget(this); }

void CKestruneApp::StopInstanceReceiver() { m_instanceArea.SetTarget(nullptr); }

bool CKestruneApp::OnInstanceRequest(const CInstanceRequest& request) {
  switch (request.type) {
    case CInstanceRequest::kPath:
    case CInstanceRequest::kActivate:
    case CInstanceRequest::kMediaScan: {
      // The mode loop may be replacing the window: then the request waits
      // for the next one.
      std::unique_lock guard(m_mainWindowLock, std::chrono::seconds(2));
      if (!guard.owns_lock() || !m_mainWindow) return false;
      if (request.type == CInstanceRequest::kMediaScan)
        return m_mainWindow->PostMessage(WM_COMMAND, kMediaScanCommand, 0) != FALSE;
      // The main window owns the text and frees it with delete[]; an empty
      // one only brings the window to the front.
      char* text = new char[request.data.size() + 1];
      request.data.copy(text, request.data.size());
      text[request.data.size()] = '\0';
      if (m_mainWindow->PostMessage(kOpenPathMessage, reinterpret_cast<WPARAM>(text), 0)) return true;
      delete[] text;
      return false;
    }
    case CInstanceRequest::kConfigurationEntry:
      ApplyConfigurationEntry(request.data);
      return true;
    case CInstanceRequest::kResetDialogs:
      ResetNotToShowAgainAnswers();
      return true;
    default:
      return true;
  }
}
