/*
 * Asks a tab control for its tab count, then for each tab's item data in turn, so entry i of the
 * result belongs to tab i.
 */
#include "ui/dialogs/TabItemParams.h"

#include "platform/user/CommonControls.h"
#include "platform/user/User.h"

std::vector<int> TabItemParams(HWND tab) {
  std::vector<int> ids;
  // A null window counts as no tabs and gives an empty list.
  const int count = tab ? static_cast<int>(::SendMessage(tab, TCM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i) {
    TCITEM item{};
    item.mask = TCIF_PARAM;
    ::SendMessage(tab, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    ids.push_back(static_cast<int>(item.lParam));
  }
  return ids;
}
