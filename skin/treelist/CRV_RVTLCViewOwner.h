#pragma once
// What a tree-list view asks of the list box that owns it while painting:
// the item under the mouse (check boxes shown on hover) and the cells of
// the further columns, which the list box paints by column data value.

#include "platform/gdi/GdiTypes.h"

class CDC;
class CRV_RVTLCViewItem;

class CRV_RVTLCViewOwner {
 public:
  virtual ~CRV_RVTLCViewOwner() = default;
  // Null when the mouse is over no item.
  virtual CRV_RVTLCViewItem* GetHoverItem() const = 0;
  // Paints the cell of the column whose data value is `column`.
  virtual void DrawItem(CDC* dc, const RECT& cell, int column, CRV_RVTLCViewItem* item) = 0;
};
