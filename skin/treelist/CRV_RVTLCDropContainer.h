#pragma once
// The items of one drag out of a list box, with the source box's control ID
// and the drop point. Reference counted: the box holds one reference while
// the drag runs, and a drop target may keep the container alive after that.

#include <atomic>
#include <vector>

#include "platform/base/WinTypes.h"

class CRV_RVTLCBaseListbox;
class CRV_RVTLCViewItem;
struct tagsTLCNSelection;

class CRV_RVTLCDropContainer {
 public:
  // The box's selected items in selection order and the record's point.
  CRV_RVTLCDropContainer(CRV_RVTLCBaseListbox* source, const tagsTLCNSelection* record);
  CRV_RVTLCDropContainer(const CRV_RVTLCDropContainer&) = delete;
  CRV_RVTLCDropContainer& operator=(const CRV_RVTLCDropContainer&) = delete;
  virtual ~CRV_RVTLCDropContainer();

  // The container a message's lParam names, or null when it names none
  // that lives: lists also tell their notify window of key events with the
  // numbers of the drop messages, the key's data in lParam.
  static CRV_RVTLCDropContainer* FromMessage(LPARAM lParam);

  // Takes every occurrence of the item out.
  virtual void RemoveItem(CRV_RVTLCViewItem* item);
  // Both answer the new count; Release deletes the container at 0.
  virtual LONG AddRef();
  virtual LONG Release();

  CRV_RVTLCViewItem* GetFirstItem();
  // The item after `item`; null after the last one.
  CRV_RVTLCViewItem* GetNextItem(CRV_RVTLCViewItem* item);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  UINT GetSourceId() const { return m_sourceId; }
  POINT GetDropPoint() const { return POINT{m_dropX, m_dropY}; }
  void SetDropPoint(POINT screen) {
    m_dropX = screen.x;
    m_dropY = screen.y;
  }

 protected:
  std::vector<CRV_RVTLCViewItem*> m_items;

 private:
  int m_cursor = -1;
  UINT m_sourceId = 0;
  int32_t m_dropX = 0;
  int32_t m_dropY = 0;
  std::atomic<LONG> m_references{0};
};
