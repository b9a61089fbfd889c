#pragma once
// The item data of a tab control's tabs, in their order: dialogs with tabs
// keep each tab's page id there.

#include <vector>

#include "platform/base/WinTypes.h"

std::vector<int> TabItemParams(HWND tab);
