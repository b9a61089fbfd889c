/*
 * Opens the user settings through the configuration manager and reports whether they are open.
 */
#include "fileinfo/rename/RenameSettings.h"

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"

bool OpenRenameUserSettings(CRVIniFile& settings) {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager) return false;
  manager->GetUserSettings(settings);
  return settings.IsOpen();
}
