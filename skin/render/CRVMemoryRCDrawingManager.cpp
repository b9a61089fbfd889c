/*
 * Keeps the registered drawers in one list and stands between them and the manager's own
 * listeners: moves, changes and background requests from a drawer leave here as area or
 * copy-background events. AddDrawer registers the manager with the drawer, and the destructor
 * undoes that for the entries still listed. Drawing and hit testing walk the same list, so the
 * order of the AddDrawer calls decides both. Entries hold plain pointers that are not owned, so a
 * drawer has to be removed before it is deleted.
 */
#include "skin/render/CRVMemoryRCDrawingManager.h"

#include <algorithm>

#include "gfx/dib/IRVMemoryRC.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRVMemoryRCDrawerListenerAccu.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/listeners/IRVMemoryRCDrawer.h"
#include "skin/core/listeners/tagsRVDrawerMouse.h"

namespace {

RECT ControlRect(const CRV_ControlBase& control) {
  const CRVPoint<int> at = control.GetPosition();
  const CRVSize<int> size = control.GetSize();
  return RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
}

}  // namespace

CRVMemoryRCDrawingManager::CRVMemoryRCDrawingManager() = default;

CRVMemoryRCDrawingManager::~CRVMemoryRCDrawingManager() {
  for (const auto& entry : m_entries)
    if (auto* accu = dynamic_cast<CRVMemoryRCDrawerListenerAccu*>(entry->drawer))
      accu->UnregisterListener(static_cast<IRVMemoryRCDrawerListener*>(this));
}

CRV_ControlBase* CRVMemoryRCDrawingManager::VisibleControl(IRVMemoryRCDrawer* drawer) {
  auto* control = dynamic_cast<CRV_ControlBase*>(drawer);
  if (!control || control->GetVisibility() != RV_VISIBLE) return nullptr;
  return control;
}

CRVMemoryRCDrawingManager::Entry* CRVMemoryRCDrawingManager::FindEntry(IRVMemoryRCDrawer* drawer) {
  for (const auto& entry : m_entries)
    if (entry->drawer == drawer) return entry.get();
  return nullptr;
}

bool CRVMemoryRCDrawingManager::QueryComposing(IRVMemoryRCDrawer*) { return FireIsComposing(CRV_Sender(this)); }

void CRVMemoryRCDrawingManager::SetDrawerRect(IRVMemoryRCDrawer* drawer, const RECT& rect) {
  if (Entry* entry = FindEntry(drawer)) entry->rect = rect;
}

// A hidden drawer is still repainted, but nothing is reported and its entry keeps the earlier
// rectangle.
void CRVMemoryRCDrawingManager::OnDrawerMoved(IRVMemoryRCDrawer* drawer, const RECT& rect) {
  if (!drawer) return;
  drawer->Repaint(nullptr);
  if (!VisibleControl(drawer)) return;
  RECT area{0, 0, 0, 0};
  // The old rectangle has to be joined before it is overwritten, or the place the drawer left
  // would not be reported. A move from {0,0,10,10} to {20,0,30,10} reports {0,0,30,10}. A new
  // entry starts empty and UnionRect ignores empty rectangles, so its first move reports the new
  // place alone.
  if (Entry* entry = FindEntry(drawer)) {
    ::UnionRect(&area, &entry->rect, &rect);
    entry->rect = rect;
  }
  FireAreaChanged(CRV_Sender(this), area);
}

// Visibility is not tested, so the area of a control that has just been hidden is reported too.
void CRVMemoryRCDrawingManager::OnDrawerChanged(IRVMemoryRCDrawer* drawer) {
  if (auto* control = dynamic_cast<CRV_ControlBase*>(drawer)) FireAreaChanged(CRV_Sender(this), ControlRect(*control));
}

bool CRVMemoryRCDrawingManager::OnDrawerDestroyed(IRVMemoryRCDrawer* drawer) { return RemoveDrawer(drawer); }

void CRVMemoryRCDrawingManager::FireInvalidate(IRVMemoryRCDrawer*, CDC* target, const RECT& rect) {
  FireCopyBackground(CRV_Sender(this), target, rect);
}

void CRVMemoryRCDrawingManager::RouteMouse(IRVMemoryRCDrawer*, tagsRVDrawerMouse& mouse) {
  IRVMemoryRCDrawer* found = FindDrawer(POINT{mouse.dialogX, mouse.dialogY});
  // The drawer under the pointer goes first because the same event object is rewritten below.
  // Moving from A to B gives B the MOVE, then A a LEAVE, and B becomes hot; the caller gets the
  // object back as LEAVE.
  if (found) found->OnMouse(mouse, true);
  if (m_hot && m_hot != found && mouse.type == tagsRVDrawerMouse::MOVE) {
    mouse.type = tagsRVDrawerMouse::LEAVE;
    m_hot->OnMouse(mouse, true);
  }
  if (mouse.type == tagsRVDrawerMouse::MOVE || mouse.type == tagsRVDrawerMouse::LEAVE) m_hot = found;
}

bool CRVMemoryRCDrawingManager::AddDrawer(IRVMemoryRCDrawer* drawer) {
  if (!drawer || FindEntry(drawer)) return false;
  auto entry = std::make_unique<Entry>();
  entry->drawer = drawer;
  m_entries.push_back(std::move(entry));
  auto* accu = dynamic_cast<CRVMemoryRCDrawerListenerAccu*>(drawer);
  if (!accu) return false;
  accu->RegisterListener(static_cast<IRVMemoryRCDrawerListener*>(this), 0);
  return true;
}

bool CRVMemoryRCDrawingManager::RemoveDrawer(IRVMemoryRCDrawer* drawer) {
  if (!drawer) return false;
  auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->drawer == drawer; });
  if (it == m_entries.end()) return false;
  m_entries.erase(it);
  // RouteMouse calls through m_hot, so it must not outlive the drawer's entry.
  if (m_hot == drawer) m_hot = nullptr;
  return true;
}

RECT CRVMemoryRCDrawingManager::GetDirtyRect() { return RECT{0, 0, 0, 0}; }

IRVMemoryRCDrawer* CRVMemoryRCDrawingManager::FindDrawer(POINT point) {
  IRVMemoryRCDrawer* found = nullptr;
  // The walk does not stop at the first hit: the last match is the one painted on top.
  for (const auto& entry : m_entries)
    if (VisibleControl(entry->drawer) && entry->drawer->ContainsPoint(point)) found = entry->drawer;
  return found;
}

bool CRVMemoryRCDrawingManager::DrawInto(IRVMemoryRC* target, const RECT& rect, int) {
  if (!target) return true;
  target->GetDrawDC();
  for (const auto& entry : m_entries) {
    CRV_ControlBase* control = VisibleControl(entry->drawer);
    if (!control) continue;
    RECT whole = ControlRect(*control);
    RECT overlap;
    IRVMemoryRC* context = entry->drawer->GetRenderContext();
    // The overlap only decides whether a control takes part; the blit below covers the whole
    // control, even where it reaches beyond rect. A control of zero width or height never overlaps
    // and is skipped.
    if (!::IntersectRect(&overlap, &whole, &rect) || !context) continue;
    tagsRVMemoryRCBlend blend{context->IsMaskEnabled() ? 3 : 1, control->GetAlpha()};
    // A failed blit leaves that control out; the others are still composed.
    context->BlitBlended(target->GetDrawDC(), &whole, &blend);
  }
  return true;
}
