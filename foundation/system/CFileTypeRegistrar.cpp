#include "foundation/system/CFileTypeRegistrar.h"

#include "foundation/system/SystemQueries.h"
#include "foundation/system/UserRights.h"

BOOL CFileTypeRegistrar::IsRestrictedUser() { return IsNotAdministrator(); }

BOOL CFileTypeRegistrar::UsesNewAssociations() {
  return GetOsVersionInfo() && GetCachedOsVersionInfo().dwMajorVersion >= 6;
}
