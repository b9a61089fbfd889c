#pragma once
// Connects a window to a drawing manager of its own: drawers of its
// controls are added to the manager, and the manager's requests (repaint an
// area, paint the background, is composition on) come back to the window's
// overridable operations. Without overrides composition is on and the
// requests do nothing.

#include "gfx/dib/SmartPointer.h"
#include "skin/core/listeners/IRVMemoryRCDrawingHandler.h"
#include "skin/core/listeners/IRVMemoryRCDrawingManagerListener.h"

class CRVMemoryRCDrawingManager;

class CRVMemoryRCDrawingHandler : public IRVMemoryRCDrawingHandler, public IRVMemoryRCDrawingManagerListener {
 public:
  CRVMemoryRCDrawingHandler();
  ~CRVMemoryRCDrawingHandler() override;
  CRVMemoryRCDrawingHandler(const CRVMemoryRCDrawingHandler&) = delete;
  CRVMemoryRCDrawingHandler& operator=(const CRVMemoryRCDrawingHandler&) = delete;

  bool HasManager() const override { return static_cast<bool>(m_manager); }
  bool AddDrawer(IRVMemoryRCDrawer* drawer) override;
  bool RemoveDrawer(IRVMemoryRCDrawer* drawer) override;
  bool IsCompositionActive() override { return true; }
  bool DrawDrawers(IRVMemoryRC* target, const RECT& rect, int flag) override;
  void InvalidateArea(const RECT&) override {}
  void InvalidateAll() override {}
  void PaintBackground(CDC*, const RECT&) override {}

  void OnAreaChanged(const CRV_Sender& sender, const RECT& area) override;
  void OnCopyBackground(const CRV_Sender& sender, CDC* target, const RECT& rect) override;
  bool IsComposing(const CRV_Sender& sender) override;

  CRVMemoryRCDrawingManager* GetDrawingManager() const;

 private:
  SmartPointer<CRVMemoryRCDrawingManager> m_manager;
};
