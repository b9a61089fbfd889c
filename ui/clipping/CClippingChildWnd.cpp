/*
 * Holds the child's half of the link: the back pointer here and the parent's list entry are set
 * and cleared as a pair. The clip helper serves OnParentClip overrides.
 */
#include "ui/clipping/CClippingChildWnd.h"

#include "platform/mfc/Mfc.h"
#include "ui/clipping/CChildClippingParent.h"

CClippingChildWnd::~CClippingChildWnd() {
  // Not the virtual SetClippingParent: a derived class is already gone here.
  if (m_clippingParent) m_clippingParent->RemoveChild(this);
  m_clippingParent = nullptr;
}

void CClippingChildWnd::SetClippingParent(CWnd* parent) {
  if (m_clippingParent) {
    CChildClippingParent* previous = m_clippingParent;
    // Cleared before the list entry goes, so the child never names a parent that has already
    // dropped it.
    m_clippingParent = nullptr;
    previous->RemoveChild(this);
  }
  // A cross-cast: it succeeds only for a window object that also inherits CChildClippingParent,
  // and null gives null.
  auto* clipping = dynamic_cast<CChildClippingParent*>(parent);
  if (!clipping) return;
  clipping->AddChild(this);
  m_clippingParent = clipping;
}

void CClippingChildWnd::ExcludeChildFromClip(CWnd* child, CDC* dc, CWnd* parent) {
  if (!child || !dc || !parent || !::IsWindow(child->GetSafeHwnd()) || !child->IsWindowVisible()) return;
  RECT rect;
  child->GetWindowRect(&rect);
  parent->ScreenToClient(&rect);
  dc->ExcludeClipRect(&rect);
}
