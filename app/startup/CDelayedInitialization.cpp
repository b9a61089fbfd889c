#include "app/startup/CDelayedInitialization.h"

#include <algorithm>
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

constexpr const char* kFirstStart = "FirstStart";

CKestruneApp* App() { return dynamic_cast<CKestruneApp*>(AfxGetApp()); }

// Waits on the platform clock until `milliseconds` after `start`, so that
// the wait follows a clock a test moves; the real sleeps only pace the
// looking.
void WaitOnClock(DWORD start, DWORD milliseconds) {
  for (DWORD passed = 0; passed < milliseconds; passed = GetTickCount() - start)
    Sleep(std::min<DWORD>(milliseconds - passed, 50));
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void RegisterDelayedStartServices(IDelayedStartServices* services) { g_services.store(services); }

IDelayedStartServices* GetDelayedStartServices() { return g_services.load(); }

std::timed_mutex& DelayedStartLock() {
  static std::timed_mutex lock;
  return lock;
}

CDelayedInitialization::CDelayedInitialization(int promptShown)
    : CRVTessoThread(&CDelayedInitialization::Body, this, nullptr), m_started(GetTickCount()),
      m_promptShown(promptShown) {
  Start(nullptr, THREAD_PRIORITY_IDLE, 0, 0, nullptr, nullptr);
}

CDelayedInitialization::~CDelayedInitialization() {
  if (m_hThread) WaitForSingleObject(m_hThread, INFINITE);
  Detach();
  IDelayedStartServices* services = GetDelayedStartServices();
  if (services && m_watcher) services->ReleaseWatcher(m_watcher);
  if (services && m_demoPictures) services->ReleaseFileInfo(m_demoPictures);
}

UINT CDelayedInitialization::Body(LPVOID self) {
  static_cast<CDelayedInitialization*>(self)->Work();
  return 0;
}

void CDelayedInitialization::Work() {
  {
    std::lock_guard lock(DelayedStartLock());
    WaitOnClock(m_started, kDelayMilliseconds);
    IDelayedStartServices* services = GetDelayedStartServices();
    CConfigurationManager* manager = GetConfigurationManager();
    if (manager && manager->IsProfileModeChosen())
      m_userDirectoriesSize = static_cast<LONGLONG>(manager->GetUserDirectoriesSize());
    if (services) services->EnsureDatabaseOpen();

    CKestruneApp* app = App();
    if (app && app->GetSettingInt(kFirstStart, "ScanDemoContent", 0) == 0 && GetStartupIniPath().IsEmpty()) {
      const std::string folder = platform::ProgramLinuxFolder() + "/My Photos";
      if (FolderExists(folder) && services) m_demoPictures = services->FillFolderRecord(platform::ToDrivePath(folder).c_str());
      app->WriteSettingInt(kFirstStart, "ScanDemoContent", 1);
    }
    if (services) services->StartDatabaseService();
    if (!m_promptShown && services) m_promptShown = services->OfferFolderAssignment() ? 1 : 0;
    if (services) m_backupReminder = services->IsBackupReminderDue();
    if (services) {
      services->RegisterAlbumFileType();
      if (app && app->GetSettingInt(kFirstStart, "KillOldCDCache", 0) == 0) {
        services->ClearOldCdCache();
        app->WriteSettingInt(kFirstStart, "KillOldCDCache", 1);
      }
    }
    if (!m_promptShown && services) m_promptShown = services->CheckFileAssociations() ? 1 : 0;
  }
  Queue(m_promptShown, 1);
}

void CDelayedInitialization::OnInvoke(int id) {
  IDelayedStartServices* services = GetDelayedStartServices();
  if (!services) return;
  m_watcher = services->CreateNewFileWatcher();
  services->OnDelayedStartDone(this, id);
}

void CDelayedInitialization::OnInvokeDone(bool last) {
  if (last) delete this;
}
