/*
 * Carries out the steps of the delayed start-up by passing each one to the service that does the
 * work. Steps that change the desktop's file types first check that the user agreed. Failures and
 * several outcomes go to the debug output, and the start-up goes on. When the steps are done,
 * OnDelayedStartDone shows the closing questions and reminders.
 */
#include "mainwnd/window/CDelayedStartServices.h"

#include <string>

#include "app/core/CKestruneApp.h"
#include "app/runtime/AppServices.h"
#include "app/shell/CRegistryHandler.h"
#include "app/startup/CDelayedInitialization.h"
#include "app/startup/StartupIni.h"
#include "app/update/CUpdateCheckDlg.h"
#include "files/cache/CDCacheFolder.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/paths/FileSizeText.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "app/events/MainWindowMessages.h"
#include "mainwnd/window/IBurnCommands.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CWinThread.h"
#include "rvdba/dbview/IRVDBFileWatcher.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBConnection.h"

namespace {

constexpr UINT kRemoveOldUserFolders = 64453;

// Null when there is no application object or it is of another type, so callers test the result.
CKestruneApp* App() { return dynamic_cast<CKestruneApp*>(GetApplicationObject()); }

// Nothing is registered with the desktop before the user agreed to it on
// the file-types page: a first start leaves the desktop's settings alone.
CKestruneApp* AppAgreedToRegister() {
  CKestruneApp* app = App();
  // A setting that was never written reads as 0 and counts as not agreed.
  if (!app || app->GetSettingInt(CRegistryHandler::kDesktopAgreementSection,
                                 CRegistryHandler::kDesktopAgreementKey, 0) == 0)
    return nullptr;
  return app;
}

}  // namespace

CDelayedStartServices::CDelayedStartServices() { RegisterDelayedStartServices(this); }

CDelayedStartServices::~CDelayedStartServices() {
  // Withdraws the registration just when it still names this object, so one that has since
  // replaced it stays registered.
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

bool CDelayedStartServices::OfferFolderAssignment() {
  return TheDatabaseHandler().CheckMediaFolderPrivacy() != FALSE;
}

bool CDelayedStartServices::IsBackupReminderDue() {
  IBurnCommands* burn = GetBurnCommands();
  // The reminder is prepared here and shown later by OnDelayedStartDone. Without the burn commands
  // none is due.
  const bool due = burn && burn->PrepareBackupReminder();
  OutputDebugString(due ? "main window: a backup reminder is due\n" : "main window: no backup reminder is due\n");
  return due;
}

void CDelayedStartServices::RegisterAlbumFileType() {
  if (CKestruneApp* app = AppAgreedToRegister()) app->GetRegistryHandler().RegisterAlbumType();
}

void CDelayedStartServices::ClearOldCdCache() {
  if (const int deleted = DeleteOldCDCacheFiles())
    OutputDebugString(("main window: old CD caches deleted: " + std::to_string(deleted) + "\n").c_str());
}

bool CDelayedStartServices::CheckFileAssociations() {
  CKestruneApp* app = AppAgreedToRegister();
  // False covers two cases: the user has not agreed, so nothing was checked, or the check asked no
  // question.
  const bool asked = app && app->GetRegistryHandler().CheckAssociations(true) != 0;
  // After any question it asked was answered: the last of the delayed steps.
  OutputDebugString(asked ? "main window: the file types were checked; a question was asked\n"
                          : "main window: the file types were checked\n");
  return asked;
}

// Files entered into the database from outside (the background program's
// watched folders); the window then scans what is new (the message a scan
// request also uses).
void* CDelayedStartServices::CreateNewFileWatcher() {
  CWnd* window = AfxGetMainWnd();
  // The watcher reports by a message to this window, so it cannot be made before the window has a
  // handle.
  if (!window || !window->GetSafeHwnd()) return nullptr;
  rvdba::IRVDBFileWatcher* watcher = nullptr;
  const uint32_t made = rvdba::RVDBCreateFileWatcher(window->GetSafeHwnd(), mainmsg::kScanNewFiles, &watcher);
  if (made != rvdba::RVDB_OK) {
    OutputDebugString(("main window: no watcher of new files in the database: " + std::to_string(made) + "\n").c_str());
    return nullptr;
  }
  // A repeated call replaces the kept watcher, whose reference is given back first.
  if (m_watcher) m_watcher->Release();
  m_watcher = watcher;
  // Two references are now in use: the caller's, given back through ReleaseWatcher, and the one in
  // m_watcher, given back by the destructor or the next call.
  m_watcher->AddRef();
  return watcher;
}

void CDelayedStartServices::ReleaseWatcher(void* watcher) {
  // The pointer must be one that CreateNewFileWatcher returned, as the cast from void* cannot
  // check its type. Null is ignored.
  if (watcher) static_cast<rvdba::IRVDBFileWatcher*>(watcher)->Release();
}

void CDelayedStartServices::OnDelayedStartDone(CDelayedInitialization* work, int promptShown) {
  CKestruneApp* app = App();
  if (!app) return;
  // Folders of a per-user mode that was switched off still hold settings;
  // the user decides whether they go with their contents.
  CConfigurationManager* configuration = GetConfigurationManager();
  // The question needs leftover folders with a size above zero and no earlier prompt in this
  // start-up.
  if (work && configuration && work->GetUserDirectoriesSize() > 0 && !promptShown) {
    CString size;
    FormatFileSize(work->GetUserDirectoriesSize(), size);
    CString text;
    text.Format(ResourceText(kRemoveOldUserFolders,
                             "Multi-user support has been switched off. The folders of the users' own settings "
                             "still hold %s. Do you want to delete them?"),
                size.GetString());
    // RemoveUserDirectories is called for either answer, with true just for Yes.
    configuration->RemoveUserDirectories(AskQuestion(text, MB_YESNO | MB_ICONQUESTION) == IDYES);
  }
  // At most one prompt of the delayed start-up is shown.
  if (work && work->IsBackupReminderDue() && !promptShown) {
    if (IBurnCommands* burn = GetBurnCommands()) {
      burn->ShowBackupReminder();
      // The backup reminder takes the place of the update reminder in this run. Without burn
      // commands the code falls through to the update reminder instead.
      return;
    }
  }
  const CString instructions = GetStartupIniPath();
  // The last argument is true when a start-up instruction file is named and can be opened.
  RunUpdateReminder(*app, AfxGetMainWnd(), !instructions.IsEmpty() && CanOpenFile(instructions));
}
