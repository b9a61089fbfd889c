#pragma once
// The drawers of one dialog in registration order: composes them into the
// dialog's render context (later ones on top), reports the areas that must
// be repainted, and routes the mouse to the drawer under the pointer while
// remembering the hot drawer, which hears a leave when the pointer moves on.

#include <memory>
#include <vector>

#include "skin/render/CRVMemoryRCDrawingManagerListenerAccu.h"
#include "skin/render/IRVMemoryRCDrawingManager.h"

class CRV_ControlBase;

class CRVMemoryRCDrawingManager : public IRVMemoryRCDrawingManager, public CRVMemoryRCDrawingManagerListenerAccu {
 public:
  CRVMemoryRCDrawingManager();
  ~CRVMemoryRCDrawingManager() override;
  CRVMemoryRCDrawingManager(const CRVMemoryRCDrawingManager&) = delete;
  CRVMemoryRCDrawingManager& operator=(const CRVMemoryRCDrawingManager&) = delete;

  bool QueryComposing(IRVMemoryRCDrawer* drawer) override;
  void SetDrawerRect(IRVMemoryRCDrawer* drawer, const RECT& rect) override;
  void OnDrawerMoved(IRVMemoryRCDrawer* drawer, const RECT& rect) override;
  void OnDrawerChanged(IRVMemoryRCDrawer* drawer) override;
  bool OnDrawerDestroyed(IRVMemoryRCDrawer* drawer) override;
  void FireInvalidate(IRVMemoryRCDrawer* drawer, CDC* target, const RECT& rect) override;
  void RouteMouse(IRVMemoryRCDrawer* drawer, tagsRVDrawerMouse& mouse) override;

  bool AddDrawer(IRVMemoryRCDrawer* drawer) override;
  bool RemoveDrawer(IRVMemoryRCDrawer* drawer) override;
  RECT GetDirtyRect() override;
  IRVMemoryRCDrawer* FindDrawer(POINT point) override;
  bool DrawInto(IRVMemoryRC* target, const RECT& rect, int mode) override;

  IRVMemoryRCDrawer* GetHotDrawer() const { return m_hot; }
  size_t GetDrawerCount() const { return m_entries.size(); }

 private:
  struct Entry {
    IRVMemoryRCDrawer* drawer = nullptr;
    RECT rect{0, 0, 0, 0};
  };
  Entry* FindEntry(IRVMemoryRCDrawer* drawer);
  // The drawer's control when it is one and visible; null otherwise.
  static CRV_ControlBase* VisibleControl(IRVMemoryRCDrawer* drawer);

  std::vector<std::unique_ptr<Entry>> m_entries;
  IRVMemoryRCDrawer* m_hot = nullptr;
};
