#pragma once
// The items of a drag out of one of the program's lists. The container
// holds a reference on every counted row it carries, so that a row stays
// alive while it is dragged even when its list lets it go meanwhile.

#include "skin/treelist/CRV_RVTLCDropContainer.h"

class CTessoDropContainer : public CRV_RVTLCDropContainer {
 public:
  CTessoDropContainer(CRV_RVTLCBaseListbox* source, const tagsTLCNSelection* record);
  ~CTessoDropContainer() override;

  void AddItem(CRV_RVTLCViewItem* item);
  void RemoveItem(CRV_RVTLCViewItem* item) override;

  // Where the items go in the target; -1 for the end.
  int GetInsertPosition() const { return m_insertPosition; }
  void SetInsertPosition(int position) { m_insertPosition = position; }

 private:
  int m_insertPosition = -1;
};
