/*
 * Each call fills a new settings object from the configuration manager, so callers have to check
 * IsOpen before using it.
 */
#include "export/dialogs/ExportDialogSupport.h"

#include "foundation/config/CConfigurationManager.h"

namespace export_dialogs {

CRVIniFile UserSettings() {
  CRVIniFile settings;
  if (CConfigurationManager* configuration = GetConfigurationManager()) configuration->GetUserSettings(settings);
  return settings;
}

}  // namespace export_dialogs
