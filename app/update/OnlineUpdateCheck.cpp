#include "app/update/OnlineUpdateCheck.h"

#include "foundation/update/CTessoAutoUpdate.h"
#include "platform/user/User.h"
#include "ui/dialogs/CConnectDialog.h"

BOOL RunOnlineUpdateCheck(CWnd* parent, IUpdateConfiguration* configuration, LPCSTR component) {
  if (!configuration) return FALSE;
  CConnectDialog ask(parent);
  if (ask.DoModal() != IDOK) return FALSE;
  return RunAutoUpdate(configuration, component) ? TRUE : FALSE;
}
