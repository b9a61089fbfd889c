#include "foundation/system/UserRights.h"

#include "platform/diag/SystemInfo.h"

namespace {

bool IsAdministrator() {
  return platform::IsSuperUser() || platform::IsUserInGroup("sudo") || platform::IsUserInGroup("wheel");
}

}  // namespace

BOOL IsNotAdministrator() { return !IsAdministrator(); }

BOOL IsMemberOfBuiltinGroup(DWORD relativeId) {
  return relativeId == DOMAIN_ALIAS_RID_ADMINS && IsAdministrator();
}
