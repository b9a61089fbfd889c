#include "app/startup/CDelayedInitialization.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/startup/IDelayedStartServices.h"
#include "app/startup/StartupIni.h"
#include "foundation/config/CConfigurationManager.h"
#include "platform/base/ProgramFile.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinApp.h"

namespace {

std::atomic<IDelayedStartServices*> g_services{nullptr};
std::atomic<bool> g_cancelled{false};

// Held around every call into the registered services and by their
// withdrawal, so that a main window that closes during the delayed work
// waits for the one call in progress instead of being called after it is
// gone. Recursive: the window may close from a dialog that a call shows.
std::recursive_mutex& ServicesCallLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Runs `call` with the registered services, if any.
template <typename Call>
void WithServices(Call&& call) {
  std::lock_guard lock(ServicesCallLock());
  if (IDelayedStartServices* services = g_services.load()) call(*services);
}

constexpr const char* kFirstStart = "FirstStart";

CKestruneApp* DelayedInitializationApp() { return dynamic_cast<CKestruneApp*>(AfxGetApp()); }

// Waits on the platform clock until `milliseconds` after `start`, so that
// the wait follows a clock a test moves; the real sleeps only pace the
// looking.
void WaitOnClock(DWORD start, DWORD milliseconds) {
  for (DWORD passed = 0; passed < milliseconds && !g_cancelled; passed = GetTickCount() - start)
    Sleep(std::min<DWORD>(milliseconds - passed, 50));
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void RegisterDelayedStartServices(IDelayedStartServices* services) {
  std::lock_guard lock(ServicesCallLock());
  g_services.store(services);
}

IDelayedStartServices* GetDelayedStartServices() { return g_services.load(); }

void CancelDelayedInitialization() { g_cancelled = true; }

std::timed_mutex& DelayedStartLock() {
  static std::timed_mutex lock;
  return lock;
}

CDelayedInitialization::CDelayedInitialization(int promptShown)
    : CRVTessoThread(&CDelayedInitialization::Body, this, nullptr), m_started(GetTickCount()),
      m_promptShown(promptShown) {
  // A cancel was meant for the work of an earlier window.
  g_cancelled = false;
  // Idle priority only once the catalogue is open (see RunSteps).
  Start(nullptr, THREAD_PRIORITY_NORMAL, 0, 0, nullptr, nullptr);
}

CDelayedInitialization::~CDelayedInitialization() {
  if (m_hThread) WaitForSingleObject(m_hThread, INFINITE);
  Detach();
  WithServices([this](IDelayedStartServices& services) {
    if (m_watcher) services.ReleaseWatcher(m_watcher);
    if (m_demoPictures) services.ReleaseFileInfo(m_demoPictures);
  });
}

UINT CDelayedInitialization::Body(LPVOID self) {
  static_cast<CDelayedInitialization*>(self)->Work();
  return 0;
}

void CDelayedInitialization::Work() {
  RunSteps();
  // Also after a cancel: the invocation is what deletes this object.
  Queue(m_promptShown, 1);
}

void CDelayedInitialization::RunSteps() {
  std::lock_guard lock(DelayedStartLock());
  WaitOnClock(m_started, kDelayMilliseconds);
  // A window that closed meanwhile may take the application with it.
  if (g_cancelled) return;
  CConfigurationManager* manager = GetConfigurationManager();
  if (manager && manager->IsProfileModeChosen())
    m_userDirectoriesSize = static_cast<LONGLONG>(manager->GetUserDirectoriesSize());
  WithServices([](IDelayedStartServices& services) { services.EnsureDatabaseOpen(); });
  // The window's lists wait for that login, and a first start's catalogue
  // takes seconds to make: at idle priority a busy machine would starve it
  // for minutes. A thread may lower its priority but never raise it again,
  // so the login ran at the priority the thread began with.
  SetThreadPriority(THREAD_PRIORITY_IDLE);

  CKestruneApp* app = g_cancelled ? nullptr : DelayedInitializationApp();
  if (app && app->GetSettingInt(kFirstStart, "ScanDemoContent", 0) == 0 && GetStartupIniPath().IsEmpty()) {
    const std::string folder = platform::ProgramDataLinuxFolder() + "/My Photos";
    if (FolderExists(folder))
      WithServices([&](IDelayedStartServices& services) {
        m_demoPictures = services.FillFolderRecord(platform::ToDrivePath(folder).c_str());
      });
    app->WriteSettingInt(kFirstStart, "ScanDemoContent", 1);
  }
  WithServices([](IDelayedStartServices& services) { services.StartDatabaseService(); });
  if (!m_promptShown)
    WithServices([this](IDelayedStartServices& services) { m_promptShown = services.OfferFolderAssignment() ? 1 : 0; });
  WithServices([this](IDelayedStartServices& services) { m_backupReminder = services.IsBackupReminderDue(); });
  if (g_cancelled) return;
  WithServices([app](IDelayedStartServices& services) {
    services.RegisterAlbumFileType();
    if (app && app->GetSettingInt(kFirstStart, "KillOldCDCache", 0) == 0) {
      services.ClearOldCdCache();
      app->WriteSettingInt(kFirstStart, "KillOldCDCache", 1);
    }
  });
  if (!m_promptShown)
    WithServices([this](IDelayedStartServices& services) { m_promptShown = services.CheckFileAssociations() ? 1 : 0; });
}

void CDelayedInitialization::OnInvoke(int id) {
  if (g_cancelled) return;
  WithServices([this, id](IDelayedStartServices& services) {
    m_watcher = services.CreateNewFileWatcher();
    services.OnDelayedStartDone(this, id);
  });
}

void CDelayedInitialization::OnInvokeDone(bool last) {
  if (last) delete this;
}
