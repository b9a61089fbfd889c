/*
 * Gives the root row one fixed stock icon, whatever size or variant is asked for.
 */
#include "browser/items/CUNCRootListboxItem.h"

#include "app/shell/ShellIconCache.h"

namespace {
constexpr int kNetworkSharesIcon = 33;
}  // namespace

CShellIcon* CUNCRootListboxItem::GetShellIcon(BOOL, BOOL) { return GetStockShellIcon(kNetworkSharesIcon, false); }
