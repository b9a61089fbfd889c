#include "ui/lists/CTessoDropContainer.h"

#include <algorithm>

#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "ui/lists/ICountedViewItem.h"

namespace {
void AddReference(CRV_RVTLCViewItem* item) {
  if (auto* counted = dynamic_cast<ICountedViewItem*>(item)) counted->AddRef();
}
void ReleaseReference(CRV_RVTLCViewItem* item) {
  if (auto* counted = dynamic_cast<ICountedViewItem*>(item)) counted->Release();
}
}  // namespace

CTessoDropContainer::CTessoDropContainer(CRV_RVTLCBaseListbox* source, const tagsTLCNSelection* record)
    : CRV_RVTLCDropContainer(source, record) {
  // The base gathered the source's selected items.
  for (CRV_RVTLCViewItem* item : m_items) AddReference(item);
}

CTessoDropContainer::~CTessoDropContainer() {
  for (CRV_RVTLCViewItem* item : m_items) ReleaseReference(item);
  m_items.clear();
}

void CTessoDropContainer::AddItem(CRV_RVTLCViewItem* item) {
  if (!item) return;
  AddReference(item);
  m_items.push_back(item);
}

void CTessoDropContainer::RemoveItem(CRV_RVTLCViewItem* item) {
  const auto carried = std::count(m_items.begin(), m_items.end(), item);
  CRV_RVTLCDropContainer::RemoveItem(item);
  for (auto i = 0; i < carried; ++i) ReleaseReference(item);
}
