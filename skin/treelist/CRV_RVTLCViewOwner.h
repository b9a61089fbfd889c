#pragma once
// What a tree-list view asks of the list box that owns it while painting:
// the item under the mouse (check boxes shown on hover) and the cells of
// the further columns, which the list box paints by column data value.

#include "platform/gdi/GdiTypes.h"

class CRV_RVTLCViewItem;

class CRV_RVTLCViewOwner {
 public:
  virtual ~CRV_RVTLCViewOwner() = default;
  // Null when the mouse is over no item.
  virtual CRV_RVTLCViewItem* GetHoverItem() = 0;
  // Paints the cell of the column whose data value is `columnData`.
  virtual void DrawItem(HDC dc, const RECT& cell, CRV_RVTLCViewItem* item, int columnData) = 0;
};
