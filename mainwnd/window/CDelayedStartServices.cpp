#include "mainwnd/window/CDelayedStartServices.h"

#include "app/core/CKestruneApp.h"
#include "app/runtime/AppServices.h"
#include "app/startup/StartupIni.h"
#include "app/update/CUpdateCheckDlg.h"
#include "files/manager/IDatabaseHandler.h"
#include "foundation/config/IApplicationObject.h"
#include "platform/mfc/CWinThread.h"

CDelayedStartServices::CDelayedStartServices() { RegisterDelayedStartServices(this); }

CDelayedStartServices::~CDelayedStartServices() {
  if (GetDelayedStartServices() == this) RegisterDelayedStartServices(nullptr);
}

void CDelayedStartServices::EnsureDatabaseOpen() {
  if (IDatabaseHandler* handler = GetDatabaseHandler()) handler->EnsureOpen();
}

void CDelayedStartServices::OnDelayedStartDone(CDelayedInitialization*, int) {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  if (!app) return;
  const CString instructions = GetStartupIniPath();
  RunUpdateReminder(*app, AfxGetMainWnd(), !instructions.IsEmpty() && CanOpenFile(instructions));
}
