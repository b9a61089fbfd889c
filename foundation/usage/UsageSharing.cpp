#include "foundation/usage/UsageSharing.h"

#include "foundation/settings/CRegBOOL.h"

CRegBOOL& UsageSharingSetting() {
  static CRegBOOL setting("CRM", "ShareUsageStatistics", FALSE, 0);
  return setting;
}

bool IsUsageSharingAllowed() {
  CRegBOOL& setting = UsageSharingSetting();
  setting.Load();
  return setting.GetValue() != FALSE;
}
