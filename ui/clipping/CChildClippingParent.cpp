/*
 * Keeps the list of registered children behind one lock and walks it to let each child clip
 * itself. Children enter and leave through AddChild and RemoveChild, which
 * CClippingChildWnd::SetClippingParent calls, so list and back pointer change together.
 */
#include "ui/clipping/CChildClippingParent.h"

#include "platform/kernel/CSingleLock.h"
#include "ui/clipping/CClippingChildWnd.h"

CChildClippingParent::CChildClippingParent() : m_children(10) {}

CChildClippingParent::~CChildClippingParent() {
  CSingleLock lock(&m_lock, TRUE);
  while (!m_children.IsEmpty()) {
    CClippingChildWnd* child = m_children.GetHead();
    // The child answers by calling RemoveChild, which takes m_lock again on this thread, so the
    // lock must be one that its owner can re-enter.
    child->SetClippingParent(nullptr);
    // A child whose override forgot to leave must not hold the loop.
    if (!m_children.IsEmpty() && m_children.GetHead() == child) {
      child->m_clippingParent = nullptr;
      m_children.RemoveHead();
    }
  }
}

void CChildClippingParent::NotifyChildren(CDC* dc, CWnd* parent) {
  CSingleLock lock(&m_lock, TRUE);
  // GetNext moves `pos` on before the child is called, so a child may remove itself from inside
  // OnParentClip.
  for (POSITION pos = m_children.GetHeadPosition(); pos;) m_children.GetNext(pos)->OnParentClip(dc, parent);
}

int CChildClippingParent::GetChildCount() {
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_children.GetCount());
}

void CChildClippingParent::AddChild(CClippingChildWnd* child) {
  CSingleLock lock(&m_lock, TRUE);
  m_children.AddTail(child);
}

void CChildClippingParent::RemoveChild(CClippingChildWnd* child) {
  CSingleLock lock(&m_lock, TRUE);
  if (POSITION pos = m_children.Find(child)) m_children.RemoveAt(pos);
}
