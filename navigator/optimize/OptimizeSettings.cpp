/*
 * Small stateless helpers: some read the photo-edit setting and the application mode at the moment
 * of the call, the others change a dialog's control by its id. Nothing is cached here, so a caller
 * sees a changed mode only when it asks again.
 */
#include "navigator/optimize/OptimizeSettings.h"

#include <algorithm>

#include "app/mode/CAppModeMgr.h"
#include "foundation/settings/PhotoEditMode.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace optimize {

bool IsDestructive() { return !EditsKeptBesideThePhotos(); }

int AppMode() { return CAppModeMgr::HasInstance() ? static_cast<int>(CAppModeMgr::GetInstance()->GetMode()) : 0; }

std::vector<int> ModeList(const char* key) {
  std::vector<int> ids;
  // Without a manager the list stays empty, which is why ModeListHolds then answers false.
  if (CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->GetModeIdList(key, ids);
  return ids;
}

bool ModeListHolds(const char* key, int id) {
  const std::vector<int> ids = ModeList(key);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ShowControl(CWnd& dialog, UINT id, bool show) {
  if (CWnd* item = dialog.GetDlgItem(static_cast<int>(id))) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void EnableControl(CWnd& dialog, UINT id, bool enable) {
  if (CWnd* item = dialog.GetDlgItem(static_cast<int>(id))) item->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace optimize
