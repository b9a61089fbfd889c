#pragma once
// The explorer list's activation: a double-click on a row, or Enter, opens
// the current item (the explorer tab hears of it first); a new selection
// refreshes the displays that show the current item.

#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"

// Opens the explorer's current item in the main window, as a double click
// on its row does; nothing without a window.
void OpenExplorerItem();

class CExplorerActivation : public CRV_RVTLCBaseListboxListener {
 public:
  bool OnListDoubleClick(const CRV_Sender&, CRV_RVTLCViewItem* item, const POINT*) override;
  bool OnListKey(const CRV_Sender&, const tagsTLCNKey* key) override;
  bool OnListSelectionChanged(const CRV_Sender&, int cause) override;
};
