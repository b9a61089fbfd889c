#pragma once
// The program's application object: starts the services in a fixed order,
// runs the mode loop that creates and runs the main window, and shuts
// everything down. It is the front door to the program, user and
// installation settings, and the configuration manager's factory, so the
// process has one manager.
//
// Subsystems above this folder are reached through the interfaces that the
// program's entry registers before the start; a subsystem that is not part
// of the build is skipped with a line in the debug log, never imitated.
// Unlike the start-up it replaces, an early end or a failure inside the
// start is reported through a non-zero exit code.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/cmdline/CStartCommandLine.h"
#include "app/core/CAppSettingsRecord.h"
#include "app/instance/CInstanceArea.h"
#include "app/instance/IInstanceRequestTarget.h"
#include "app/shell/TShellFileType.h"
#include "app/shortcuts/IPerformanceWindow.h"
#include "foundation/config/CConfigManFactory.h"
#include "foundation/config/CSingletonFactory.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVDuoIniFile.h"
#include "foundation/paths/RvPath.h"
#include "foundation/usage/ICRMSessionFacts.h"
#include "platform/base/CString.h"
#include "platform/mfc/CWinApp.h"

class CConfigurationManager;
class CBurnLog;
class CMenu;
class CPathInfo;
class CRV_DIB;
class CDriveManager;
class CDSCaptureEngine;
class ICaptureEngineProvider;
class CTimeFuncThread;
class CRegistryHandler;
class CDialogApplication;
class CSkinHelpService;
class CInfoBoxService;
class IMessageBoxRoute;
class CSplashDlg;
class CVideoRefreshListenerAccu;
class CRestartLauncher;
class CRVTessoThreadEnvironment;
class IMainWindow;
class MSJExceptionHandler;
class IMainWindowFactory;
class IRenderingEngine;
class IStartupService;

// The value of "FirstStart"/"BuildCount" that marks settings as set up for
// this build; the crash report names the same build.
constexpr int kBuildNumber = 466;

// The system's text of an error code; FALSE when it has none.
BOOL GetSystemErrorText(DWORD code, CString& text);
// `separator` and the system's text of `code`, for the end of a message;
// empty when the code is 0 or has no text.
std::string SystemReasonSuffix(DWORD code, const char* separator);

class CKestruneApp : public CWinApp,
                     public IApplicationObject,
                     public CConfigManFactory,
                     public CSingletonFactory<IPerformanceWindow>,
                     public CSingletonFactory<CDriveManager>,
                     public ICRMSessionFacts,
                     private IInstanceRequestTarget {
 public:
  // Exit codes of a start that ended early.
  enum : int {
    kExitOk = 0,
    kExitStartFailed = 1,
    kExitCrashed = 2,
    kExitHandOverFailed = 3,
    kExitUnknownSwitch = 4,
  };
  static constexpr int kStartMode = 7;
  // Messages to the main window of requests from a later instance.
  static constexpr UINT kOpenPathMessage = 1283;
  // A handed-over "/k <folder>" start: the folder to import from.
  static constexpr char kCameraImportHandOver[] = "/k ";
  static constexpr UINT kMediaScanCommand = 34070;

  CKestruneApp();
  ~CKestruneApp() override;
  CKestruneApp(const CKestruneApp&) = delete;
  CKestruneApp& operator=(const CKestruneApp&) = delete;

  // Registration by the program's entry, before InitInstance; not owned.
  void SetMainWindowFactory(IMainWindowFactory* factory) { m_mainWindowFactory = factory; }
  void SetFileSystemManagerService(IStartupService* service) { m_fileSystemManager = service; }
  void SetRenderingEngine(IRenderingEngine* engine) { m_renderingEngine = engine; }
  // The play engine: made at start under the player lock after the output
  // devices are listed, deleted at the end after the audio pump stopped.
  void SetPlayEngineService(IStartupService* service) { m_playEngineService = service; }
  // The player lock guards every field of the play engine; the setup lock
  // is taken before it, never while holding it. Both are re-entrant.
  std::recursive_mutex& GetPlayerLock() { return m_playerLock; }
  std::recursive_mutex& GetSetupLock() { return m_setupLock; }
  bool IsAudioPumpRunning() const;
  // The rendering thread while it runs, else null.
  IRenderingEngine* GetRenderingEngine() const { return m_renderingEngineStarted ? m_renderingEngine : nullptr; }
  // The drive manager the file model lives in is made above this folder.
  using DriveManagerCreator = CDriveManager* (*)();
  void SetDriveManagerCreator(DriveManagerCreator creator) { m_driveManagerCreator = creator; }
  void SetArguments(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }
  // Whether message boxes can be answered (a display runs); otherwise their
  // texts only go to the debug log.
  void SetInteractive(bool interactive) { m_interactive = interactive; }

  // Shows `text` in a message box when interactive; the box's answer, else
  // `unanswered`.
  virtual int DoMessageBox(LPCSTR text, UINT type, int unanswered);

  BOOL InitInstance() override;
  int ExitInstance() override;
  // The run has already happened inside InitInstance.
  int Run() override;

  CConfigurationManager* GetConfigurationManager() override;
  // The performance window the shortcuts show and save.
  void CreateInstance(IPerformanceWindow** instance) override;
  // The drive manager with CD drives; false (null) without a creator.
  bool CreateDriveManager(CDriveManager** instance);
  void CreateInstance(CDriveManager** instance) override { CreateDriveManager(instance); }

  // Program settings.
  virtual int GetSettingInt(LPCSTR section, LPCSTR key, int defaultValue);
  virtual CString GetSettingString(LPCSTR section, LPCSTR key, LPCSTR defaultValue);
  virtual BOOL WriteSettingInt(LPCSTR section, LPCSTR key, int value);
  // A null key with a null value deletes the whole section.
  virtual BOOL WriteSettingString(LPCSTR section, LPCSTR key, LPCSTR value);
  // Text into `buffer` (of `size` bytes, always terminated); its length.
  virtual int GetSettingToBuffer(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
  UINT GetSettingUInt(LPCSTR section, LPCSTR key, UINT defaultValue);
  BOOL WriteSettingUInt(LPCSTR section, LPCSTR key, UINT value);
  double GetSettingDouble(LPCSTR section, LPCSTR key, double defaultValue);
  BOOL WriteSettingDouble(LPCSTR section, LPCSTR key, double value);
  // Up to `size` bytes into `buffer`; the default block when the value is
  // missing or unreadable. False when neither could be given.
  BOOL GetSettingBinary(LPCSTR section, LPCSTR key, const void* defaultBlock, DWORD defaultSize, void* buffer,
                        DWORD* size);
  BOOL WriteSettingBinary(LPCSTR section, LPCSTR key, const void* data, DWORD size);
  // Installation settings ("Install.cfg" beside the program under the
  // writable "Installation.ini" of the common configuration folder).
  virtual CString GetInstallSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue);
  virtual int GetInstallSettingToBuffer(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
  virtual BOOL WriteInstallSetting(LPCSTR section, LPCSTR key, LPCSTR value);
  int GetInstallSettingBool(LPCSTR section, LPCSTR key, int defaultValue);
  BOOL WriteInstallSettingInt(LPCSTR section, LPCSTR key, int value);

  // The values of the program's services, loaded at the start and written
  // back at the end of the run.
  CAppSettingsRecord& GetSettingsRecord() { return m_settings; }
  // The current skin's folder (drive form, ending in a backslash): the
  // user's choice, else the installed skin of the installation's index,
  // else the default skin; empty before the settings are loaded.
  const std::string& GetSkinFolder() const { return m_skinFolder; }
  static std::string GetDefaultSkinFolder();
  // Opens the installation settings (the start does it first); true when
  // they are open.
  bool OpenInstallSettings();
  // The installation settings themselves, for the sections a subsystem
  // keeps in them ("MyWeb").
  CRVIniFile& GetInstallSettingsFile() { return m_installSettings; }

  // Writes "SECTION KEY VALUE" to the installation settings; false when a
  // token is missing or the settings are not open.
  bool ApplyConfigurationEntry(const std::string& text);

  // Counts the help use and opens the help page of `id` (a dialog's help id
  // is its template number + 0x20000); `caller` names the asker, or null.
  virtual void ShowHelp(LPCSTR caller, UINT id);
  virtual void WinHelp(DWORD_PTR data, UINT command);
  // The help context of `id` (0 for the index) and the number counted.
  static DWORD HelpContextOf(UINT id, UINT& counted);

  // The splash window: made and shown, given a step text, closed. Texts
  // reach it only while it exists.
  void CreateSplash();
  void SetSplashText(const char* text);
  void SetSplashTextById(UINT stringId);
  void CloseSplash();
  bool HasSplash() const { return m_splash != nullptr; }
  // From construction until the end of the run.
  bool IsRunning() const { return m_running; }

  // An orderly close asked from outside (SIGTERM): callable from any thread;
  // the main window is told to close and no further one is made.
  void RequestClose();

  // The program file (drive form) and the product's names, which are
  // settings of the installation.
  const std::string& GetModulePath();
  CString GetProductName() override;
  CString GetRegistrationName();
  // The product version, "%i.%i.%i.%i".
  static std::string GetProgramVersion();

  // What the usage statistics record of the program and the machine.
  CString GetVersionNumber() override;
  bool IsRecycleBinUsed() override;
  void GetOperatingSystem(CString& name, DWORD& major, DWORD& minor, DWORD& servicePackMajor,
                          DWORD& servicePackMinor) override;
  CString GetProcessorArchitectureName() override;
  UINT GetProcessorCount() override;
  DWORD GetProcessorMHz() override;
  CString GetProcessorVendor() override;
  DWORD GetPhysicalMemoryMB() override;
  // The undo history adds the edits it still holds to their usage counters
  // through the counter the program's entry hands over; none: nothing.
  void CountPendingEditActions() override {
    if (m_pendingEditCounter) m_pendingEditCounter();
  }
  void SetPendingEditCounter(std::function<void()> counter) { m_pendingEditCounter = std::move(counter); }
  // The undo history lets go of its action lists once the settings are
  // saved; the program's entry hands over how.
  void SetUndoRelease(std::function<void()> release) { m_undoRelease = std::move(release); }
  // Ends the picture jobs' thread, which uses process-wide objects (the
  // thumbnail cache's manager) that the closing deletes: once the window is
  // gone and before the closing; the program's entry hands over how.
  void SetJobThreadEnd(std::function<void()> end) { m_jobThreadEnd = std::move(end); }
  // Called once the command line's own actions are past and no running
  // instance took the run over, so this run will open its windows: the
  // program's entry starts what only such a run needs (the camera watch).
  void SetWindowedRunStarting(std::function<void()> starting) { m_windowedRunStarting = std::move(starting); }
  // No full-screen window exists yet, so its toolbar never moves.
  bool IsToolbarMovingEnabled() override { return false; }
  // The desktop integration; the program's entry hands it the extension
  // table before the start.
  CRegistryHandler& GetRegistryHandler();
  void SetShellFileTypes(std::vector<TShellFileType> rows);
  // The capture engine of the audio recording, made on first demand: null
  // while that subsystem is not registered or the engine cannot be made.
  void SetCaptureEngineProvider(ICaptureEngineProvider* provider) { m_captureProvider = provider; }
  CDSCaptureEngine* GetCaptureEngine();
  BOOL IsCaptureEnabled();
  // The chosen capture device: all zero (first four bytes zero) for the
  // default device; the name holds 255 bytes and its terminating zero.
  struct TDeviceSelection {
    GUID guid{};
    char name[256] = {};
  };
  TDeviceSelection& GetCaptureSelection() { return m_captureSelection; }
  // The chosen sound output device, alike.
  TDeviceSelection& GetOutputSelection() { return m_outputSelection; }
  CVideoRefreshListenerAccu& GetVideoRefreshListeners();
  CBurnLog& GetBurnLog();
  // Finishes an update after the shutdown.
  CRestartLauncher& GetRestartLauncher();
  // The folders of the run, each ending in a backslash; set up at start.
  const std::string& GetTempFolder() const { return m_tempFolder; }
  const std::string& GetUserFolder(const char* key) const;
  // "Photo album", or "My photo albums" for the plural.
  static CString GetAlbumFolderName(BOOL plural);
  // The options set them; the caller makes the folders and stores them.
  void SetUserFolder(const char* key, const std::string& folder) { m_userFolders[key ? key : ""] = folder; }
  void SetTempFolder(const std::string& folder) { m_tempFolder = folder; }
  // "My BurnData" in the common configuration folder, made on first use;
  // empty when it cannot be made.
  std::string GetBurnDataFolder();

  // The installed skins: the program's own "Skins" and the user's skin
  // folder, sorted by name; hidden skins are left out.
  void ScanSkins();
  const std::vector<std::unique_ptr<CPathInfo>>& GetInstalledSkins() const { return m_installedSkins; }
  // One item per skin (commands 3780 on), the current one checked, and the
  // skin gallery when the installation names one; TRUE for more than one
  // item.
  BOOL BuildSkinMenu(CMenu& menu);
  const char* GetSkinListFolder(int index) const;
  // Makes the listed skin the user's choice (SwitchToSkin); FALSE for an
  // index outside the list or the skin already in use.
  BOOL SelectSkin(int index);
  // Takes the skin in `folder` as the user's choice and has the mode loop
  // make the window again in the current mode: the skin's video pictures
  // are loaded anew and "Path"/"Skin-Path" names it. A skin that lacks a
  // file the program needs is refused with a message naming the file; the
  // current skin stays.
  BOOL SwitchToSkin(const char* folder);
  // Removes a whole section of the program settings.
  BOOL DeleteSettingSection(LPCSTR section);
  // The user's own skins ("Lumira\Skins" in the local data folder).
  static std::string GetUserSkinRoot();
  // The first file the program needs that the skin lacks ("Surface.ini",
  // "RVGUI\Dialogs\MainDlg.ini", ...); empty for a complete skin.
  static std::string FindMissingSkinFile(const std::string& folder);
  // Start-up: a skin folder that is gone or incomplete gives way to the
  // default skin (a message names the missing file); FALSE when the default
  // skin is incomplete too. Records the skin's name in the statistics and
  // loads the video pictures.
  BOOL ValidateSkin();
  static constexpr int kSkinVideoBitmapCount = 4;
  BOOL LoadSkinVideoBitmaps(const char* folder);
  void ReleaseSkinVideoBitmaps();
  BOOL LoadSkinBitmap(const char* name, const char* folder, const char* extension, CRV_DIB** out, BOOL showError);
  // "videobg1", "videobg2", "videoMO", "videofgNE"; null when not loaded.
  CRV_DIB* GetSkinVideoBitmap(int index) const;
  // "helpwizard.ini" of the skin, else of the default skin.
  RvOSAL::RvPath GetHelpWizardIniPath() const;

  // The version without its last number and last point ("1.00").
  static std::string GetShortVersion();
  // The code of the Windows versions the program knows, 0 here; the
  // system's name and version go to `systemName`.
  static int GetWindowsVersion(CString* systemName = nullptr);
  std::string GetPrintFolder();
  std::string GetUnknownPicturePath();
  // The installation's tutorial videos, "Tutorial"/"VideoPath_<index + 1>"
  // and "VideoName_<index + 1>". A path without a drive lies in the program
  // folder and must exist; with `searchCd`, a path with a drive is looked
  // for on every optical drive, the first one holding it wins. At most
  // `size` - 1 characters go to the buffer; the result is the text's length,
  // 0 when there is none.
  static constexpr int kTutorialVideoCount = 22;
  int GetTutorialVideoPath(int index, int size, char* buffer, BOOL searchCd);
  int GetTutorialVideoName(int index, int size, char* buffer);
  // Makes the folder, or empties it when it exists (links inside are
  // removed, never followed); FALSE for a drive root or another failure.
  BOOL PrepareEmptyFolder(const char* path);
  struct DriveListEntry {
    std::string name;         // "[c]"
    std::string path;         // "c:"
    std::string displayText;  // "label (/media/ann/STICK)"
    int mediaType = 25;       // a drive
  };
  void BuildDriveList();
  // Rebuilds when the number of drives changed; TRUE when rebuilt.
  BOOL RefreshDriveList();
  const DriveListEntry* GetDriveListEntry(int index) const;
  void ClearDriveList() { m_driveList.clear(); }
  // The switches of the start have been acted on.
  void MarkStartupFlagsDone();
  CString GetPicturesPath();
  // "TroubleShooting"/"Logfile": lines of the run go to the log file.
  bool IsLogEnabled();
  std::string GetLogFilePath();
  void WriteLogLine(const char* text);
  static BOOL IsForegroundProcess();
  BOOL IsMainWindowFullscreen();
  void LeaveFullscreen();
  HWND GetActiveVideoTarget();

  // Asks for the program to start again with `arguments` once this run has
  // ended, saved and let go of its instance lock.
  void SetRestartArguments(std::vector<std::string> arguments) {
    m_restartArguments = std::move(arguments);
    m_restartRequested = true;
  }
  bool IsRestartRequested() const { return m_restartRequested; }
  const std::vector<std::string>& GetRestartArguments() const { return m_restartArguments; }

  // The main window takes a later start's requests from its initialisation
  // until its destruction; before and after, they wait in the queue.
  void StartInstanceReceiver();
  void StopInstanceReceiver();

  void SetPendingMode(int mode) { m_pendingMode = mode; }
  // "GUI"/"_TransportBar" as the main window read it at its start.
  void SetTransportBarSetting(int value) { m_transportBar = value; }
  int GetTransportBarSetting() const { return m_transportBar; }
  int GetCurrentMode() const { return m_currentMode; }
  const CStartCommandLine& GetCommandLine() const { return m_commandLine; }
  DWORD GetCommandLineFlags() const { return m_commandLine.GetFlags(); }
  int GetExitCode() const { return m_exitCode; }

 protected:
  // The start-up body; false ends the start early.
  bool StartUp();
  // Acts on the switches that are actions of their own; true when the
  // program is done.
  bool RunCommandLineActions();
  // The command line's choice, unless a start-up ini makes its own.
  bool ShouldShowSplash() const;
  // "reset": deletes the configuration once the user agreed and no other
  // instance runs.
  void ResetSettingsAfterConfirmation();
  void RunFirstStartOfBuild();
  void MergeInstallUpdate();
  void LoadSettings();
  // "Path"/"Skin-Path" of the user settings, else the installed skin whose
  // index the installation names, else the default skin.
  void ChooseSkin(CRVIniFile& user);
  // The temporary folder and the user's media folders ("My Music",
  // "My Photos", "My Videos", "Library"), made and written back.
  void SetUpFolders();
  // Starts the rendering thread and waits until it is ready, asking the user
  // whether to go on waiting; false when the start is to end.
  bool StartRenderingEngine();
  // Creates the play engine; false ends the start.
  bool CreatePlayEngine();
  void StartAudioPump();
  void SaveSettings();
  void RunModeLoop();
  // Ends the background jobs' workers (idempotent).
  void EndBackgroundJobs();
  void Shutdown();
  // "--help" prints the switches, an unknown switch is refused with them;
  // true when the run ends here.
  bool AnswerUsage();
  // True when the start was handed to a running instance (or that failed).
  bool HandOverToRunningInstance();
  bool OnInstanceRequest(const CInstanceRequest& request) override;
  static void LogSkipped(const char* step);

 private:
  std::vector<std::string> m_arguments;
  std::string m_modulePath;
  std::vector<std::string> m_restartArguments;
  bool m_restartRequested = false;
  std::string m_tempFolder;
  std::map<std::string, std::string> m_userFolders;
  CStartCommandLine m_commandLine;
  std::unique_ptr<CConfigurationManager> m_configurationManager;
  std::unique_ptr<CRegistryHandler> m_registryHandler;
  std::unique_ptr<CRestartLauncher> m_restartLauncher;
  std::unique_ptr<CVideoRefreshListenerAccu> m_videoRefreshListeners;
  std::unique_ptr<CBurnLog> m_burnLog;
  std::unique_ptr<MSJExceptionHandler> m_exceptionHandler;
  std::unique_ptr<CRVTessoThreadEnvironment> m_threadEnvironment;
  CAppSettingsRecord m_settings;
  std::string m_skinFolder;
  std::vector<std::unique_ptr<CPathInfo>> m_installedSkins;
  CRV_DIB* m_skinVideoBitmaps[kSkinVideoBitmapCount] = {};
  std::vector<DriveListEntry> m_driveList;
  std::string m_printFolder;
  std::string m_unknownPicturePath;
  CRVDuoIniFile m_installSettings;
  bool m_installOpen = false;
  IMainWindowFactory* m_mainWindowFactory = nullptr;
  IStartupService* m_fileSystemManager = nullptr;
  DriveManagerCreator m_driveManagerCreator = nullptr;
  bool m_fileSystemManagerCreated = false;
  IRenderingEngine* m_renderingEngine = nullptr;
  std::function<void()> m_pendingEditCounter;
  std::function<void()> m_undoRelease;
  std::function<void()> m_jobThreadEnd;
  std::function<void()> m_windowedRunStarting;
  bool m_renderingEngineStarted = false;
  IStartupService* m_playEngineService = nullptr;
  ICaptureEngineProvider* m_captureProvider = nullptr;
  TDeviceSelection m_captureSelection;
  TDeviceSelection m_outputSelection;
  bool m_playEngineCreated = false;
  std::recursive_mutex m_playerLock;
  std::recursive_mutex m_setupLock;
  std::unique_ptr<CTimeFuncThread> m_audioPump;
  bool m_asyncEnvironmentCreated = false;
  std::unique_ptr<IMainWindow> m_mainWindow;
  std::unique_ptr<CSplashDlg> m_splash;
  std::unique_ptr<CDialogApplication> m_dialogApplication;
  std::unique_ptr<CSkinHelpService> m_skinHelp;
  std::unique_ptr<CInfoBoxService> m_infoBoxService;
  // Takes the boxes of a run without a display.
  std::unique_ptr<IMessageBoxRoute> m_unansweredRoute;
  // The splash's window, for a close asked from another thread.
  std::atomic<HWND> m_splashWindow{nullptr};
  // Guards the main window against a close request or a later start's
  // request from another thread.
  std::timed_mutex m_mainWindowLock;
  std::atomic<bool> m_closeRequested{false};
  CInstanceArea m_instanceArea;
  bool m_interactive = false;
  DWORD m_guiThreadId = 0;
  int m_pendingMode = 0;
  int m_currentMode = 0;
  int m_transportBar = 0;
  bool m_running = false;
  bool m_actionsDone = false;
  int m_exitCode = kExitOk;
};
