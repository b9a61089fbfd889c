#include "app/update/OnlineUpdateCheck.h"

#include "foundation/update/CTessoAutoUpdate.h"
#include "foundation/usage/CCRMDataManager.h"
#include "platform/user/User.h"
#include "ui/dialogs/CConnectDialog.h"

BOOL RunOnlineUpdateCheck(CWnd* parent, IUpdateConfiguration* configuration, LPCSTR component) {
  if (!configuration) return FALSE;
  CConnectDialog ask(parent);
  if (ask.DoModal() != IDOK) return FALSE;
  // The statistics the component may take along are brought up to date,
  // the size of the collection with them.
  CCRMDataManager* statistics = CCRMDataManager::GetInstance();
  statistics->CountDatabase();
  statistics->WriteStatistics(false);
  return RunAutoUpdate(configuration, component) ? TRUE : FALSE;
}
