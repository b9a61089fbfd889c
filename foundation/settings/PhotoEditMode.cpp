#include "foundation/settings/PhotoEditMode.h"

#include "foundation/config/CConfigurationManager.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CTessoDRBase.h"

bool EditsKeptBesideThePhotos() {
  // Before the program's settings exist (early start-up, a tool without
  // them) the photos are edited as by default.
  if (!GetConfigurationManager()) return false;
  CRegBOOL destructive("Setup", "DestructiveVuvoFX", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
  destructive.Load();
  return destructive.GetValue() == FALSE;
}
