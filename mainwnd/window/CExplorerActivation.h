#pragma once
// The explorer list's activation: a double-click on a row, or Enter, opens
// the current item (through the explorer tab when there is one); a new
// selection refreshes the displays that show the current item.

#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"

class CExplorerActivation : public CRV_RVTLCBaseListboxListener {
 public:
  bool OnListDoubleClick(const CRV_Sender&, CRV_RVTLCViewItem* item, const POINT*) override;
  bool OnListKey(const CRV_Sender&, const tagsTLCNKey* key) override;
  bool OnListSelectionChanged(const CRV_Sender&, int cause) override;
};
