#include "mainwnd/window/CDelayedStartServices.h"

#include <string>

#include "app/core/CKestruneApp.h"
#include "app/runtime/AppServices.h"
#include "app/startup/StartupIni.h"
#include "app/update/CUpdateCheckDlg.h"
#include "files/manager/IDatabaseHandler.h"
#include "foundation/config/IApplicationObject.h"
#include "mainwnd/messages/MainWindowMessages.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CWinThread.h"
#include "rvdba/dbview/IRVDBFileWatcher.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBConnection.h"

CDelayedStartServices::CDelayedStartServices() { RegisterDelayedStartServices(this); }

CDelayedStartServices::~CDelayedStartServices() {
  if (GetDelayedStartServices() == this) RegisterDelayedStartServices(nullptr);
  if (m_watcher) m_watcher->Release();
}

void CDelayedStartServices::EnsureDatabaseOpen() {
  if (IDatabaseHandler* handler = GetDatabaseHandler()) handler->EnsureOpen();
}

void CDelayedStartServices::StartDatabaseService() {
  const uint32_t started = rvdba::RVDBStartKORP(0);
  if (started != rvdba::RVDB_OK)
    OutputDebugString(("main window: the database's background program did not start: " + std::to_string(started) + "\n").c_str());
}

// Files entered into the database from outside (the background program's
// watched folders); the window then scans what is new (the message a scan
// request also uses).
void* CDelayedStartServices::CreateNewFileWatcher() {
  CWnd* window = AfxGetMainWnd();
  if (!window || !window->GetSafeHwnd()) return nullptr;
  rvdba::IRVDBFileWatcher* watcher = nullptr;
  const uint32_t made = rvdba::RVDBCreateFileWatcher(window->GetSafeHwnd(), mainmsg::kScanNewFiles, &watcher);
  if (made != rvdba::RVDB_OK) {
    OutputDebugString(("main window: no watcher of new files in the database: " + std::to_string(made) + "\n").c_str());
    return nullptr;
  }
  if (m_watcher) m_watcher->Release();
  m_watcher = watcher;
  m_watcher->AddRef();
  return watcher;
}

void CDelayedStartServices::ReleaseWatcher(void* watcher) {
  if (watcher) static_cast<rvdba::IRVDBFileWatcher*>(watcher)->Release();
}

void CDelayedStartServices::OnDelayedStartDone(CDelayedInitialization*, int) {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  if (!app) return;
  const CString instructions = GetStartupIniPath();
  RunUpdateReminder(*app, AfxGetMainWnd(), !instructions.IsEmpty() && CanOpenFile(instructions));
}
