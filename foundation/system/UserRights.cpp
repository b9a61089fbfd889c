#include "foundation/system/UserRights.h"

#include <atomic>

#include "foundation/system/IAccountFacts.h"
#include "platform/diag/SystemInfo.h"

namespace {

class SystemAccountFacts : public IAccountFacts {
 public:
  bool IsSuperUser() const override { return platform::IsSuperUser(); }
  bool IsInGroup(const char* group) const override { return platform::IsUserInGroup(group); }
};

const SystemAccountFacts g_systemFacts;
std::atomic<const IAccountFacts*> g_installedFacts{nullptr};

bool IsAdministrator() {
  const IAccountFacts& facts = IAccountFacts::Current();
  return facts.IsSuperUser() || facts.IsInGroup("sudo") || facts.IsInGroup("wheel");
}

}  // namespace

const IAccountFacts& IAccountFacts::Current() {
  const IAccountFacts* installed = g_installedFacts.load();
  return installed ? *installed : g_systemFacts;
}

void IAccountFacts::Install(const IAccountFacts* facts) { g_installedFacts.store(facts); }

BOOL IsNotAdministrator() { return !IsAdministrator(); }

BOOL IsMemberOfBuiltinGroup(DWORD relativeId) {
  return relativeId == DOMAIN_ALIAS_RID_ADMINS && IsAdministrator();
}
