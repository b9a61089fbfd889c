#pragma once
// Whether the user agreed that the usage statistics may leave the machine
// (with the update check); off unless the user turned it on. Without that
// consent nothing hands out the statistics files.

#include "platform/base/WinTypes.h"

class CRegBOOL;

// The setting "ShareUsageStatistics" of section "CRM" in the program settings.
CRegBOOL& UsageSharingSetting();
// The stored answer, read afresh.
bool IsUsageSharingAllowed();
