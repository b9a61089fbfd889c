/*
 * Delivers the three events of a drawing manager to the registered listeners. Each call passes its
 * event bit twice, to select the listeners and to mark the event as running in the shared m_guard,
 * so different events may nest while the same one may not.
 */
#include "skin/render/CRVMemoryRCDrawingManagerListenerAccu.h"

#include "skin/core/listeners/IRVMemoryRCDrawingManagerListener.h"

namespace {
using L = IRVMemoryRCDrawingManagerListener;
}  // namespace

CRVMemoryRCDrawingManagerListenerAccu::~CRVMemoryRCDrawingManagerListenerAccu() = default;

void CRVMemoryRCDrawingManagerListenerAccu::FireAreaChanged(const CRV_Sender& sender, const RECT& area) {
  Notify<L>(EVENT_AREA_CHANGED, m_guard, EVENT_AREA_CHANGED, [&](L* l) { l->OnAreaChanged(sender, area); });
}

void CRVMemoryRCDrawingManagerListenerAccu::FireCopyBackground(const CRV_Sender& sender, CDC* target,
                                                               const RECT& rect) {
  Notify<L>(EVENT_COPY_BACKGROUND, m_guard, EVENT_COPY_BACKGROUND,
            [&](L* l) { l->OnCopyBackground(sender, target, rect); });
}

bool CRVMemoryRCDrawingManagerListenerAccu::FireIsComposing(const CRV_Sender& sender) {
  // AnyEvent would ask every listener; the first yes is enough here.
  bool composing = false;
  // Returning false ends the walk, so listeners after the first yes are not asked. The answer
  // stays false when there is no listener or the guard drops the call.
  Fire<L>(EventKind::AllEvent, EVENT_IS_COMPOSING, m_guard, EVENT_IS_COMPOSING, [&](L* l) {
    composing = l->IsComposing(sender);
    return !composing;
  });
  return composing;
}
