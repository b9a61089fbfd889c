#include "skin/core/dialogs/CRVMemoryRCDrawingHandler.h"

#include "skin/render/CRVMemoryRCDrawingManager.h"

CRVMemoryRCDrawingHandler::CRVMemoryRCDrawingHandler() : m_manager(SmartPointer<CRVMemoryRCDrawingManager>::Owning(new CRVMemoryRCDrawingManager)) {
  m_manager->RegisterListener(static_cast<IRVMemoryRCDrawingManagerListener*>(this), 0);
}

CRVMemoryRCDrawingHandler::~CRVMemoryRCDrawingHandler() {
  if (m_manager) m_manager->UnregisterListener(static_cast<IRVMemoryRCDrawingManagerListener*>(this));
}

CRVMemoryRCDrawingManager* CRVMemoryRCDrawingHandler::GetDrawingManager() const { return m_manager.Get(); }

bool CRVMemoryRCDrawingHandler::AddDrawer(IRVMemoryRCDrawer* drawer) {
  return m_manager && m_manager->AddDrawer(drawer);
}

bool CRVMemoryRCDrawingHandler::RemoveDrawer(IRVMemoryRCDrawer* drawer) {
  return m_manager && m_manager->RemoveDrawer(drawer);
}

bool CRVMemoryRCDrawingHandler::DrawDrawers(IRVMemoryRC* target, const RECT& rect, int flag) {
  return m_manager && m_manager->DrawInto(target, rect, flag);
}

void CRVMemoryRCDrawingHandler::OnAreaChanged(const CRV_Sender&, const RECT& area) { InvalidateArea(area); }

void CRVMemoryRCDrawingHandler::OnCopyBackground(const CRV_Sender&, CDC* target, const RECT& rect) {
  PaintBackground(target, rect);
}

bool CRVMemoryRCDrawingHandler::IsComposing(const CRV_Sender&) { return IsCompositionActive(); }
