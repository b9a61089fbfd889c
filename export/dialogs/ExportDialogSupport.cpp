#include "export/dialogs/ExportDialogSupport.h"

#include "foundation/config/CConfigurationManager.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace export_dialogs {

lumira::user::DialogDescription PageFrame(short cx, short cy) { return ChildPageFrame(cx, cy); }

lumira::user::DialogItemDescription Item(const char* className, DWORD style, short x, short y, short cx, short cy,
                                         int id, const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

CRVIniFile UserSettings() {
  CRVIniFile settings;
  if (CConfigurationManager* configuration = GetConfigurationManager()) configuration->GetUserSettings(settings);
  return settings;
}

}  // namespace export_dialogs
