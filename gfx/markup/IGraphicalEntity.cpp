#include "gfx/markup/IGraphicalEntity.h"

#include <algorithm>

#include "gfx/markup/IGraphicalEntityActionEventListener.h"

void IGraphicalEntity::RemoveAllListeners() {
  std::lock_guard lock(m_listenerLock);
  m_listeners.clear();
}

void IGraphicalEntity::AddListener(IGraphicalEntityActionEventListener* listener) {
  std::lock_guard lock(m_listenerLock);
  if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
    m_listeners.push_back(listener);
}

void IGraphicalEntity::RemoveListener(IGraphicalEntityActionEventListener* listener) {
  std::lock_guard lock(m_listenerLock);
  if (listener) std::erase(m_listeners, listener);
}

IGraphicalEntity& IGraphicalEntity::Assign(IGraphicalEntity& other) {
  if (&other == this) return *this;
  std::scoped_lock lock(m_listenerLock, other.m_listenerLock);
  m_listeners = other.m_listeners;
  return *this;
}

int IGraphicalEntity::GetDescent() { return 0; }
bool IGraphicalEntity::IsContainer() { return false; }
bool IGraphicalEntity::IsLineBreak() { return false; }
void IGraphicalEntity::AddChild(std::shared_ptr<IGraphicalEntity>) {}
bool IGraphicalEntity::ReplaceChild(std::shared_ptr<IGraphicalEntity>, const int&) { return false; }
bool IGraphicalEntity::RemoveChild(std::shared_ptr<IGraphicalEntity>) { return false; }
void IGraphicalEntity::ClearChildren() {}
std::shared_ptr<IGraphicalEntity> IGraphicalEntity::GetChild(const int&) { return nullptr; }
int IGraphicalEntity::GetChildCount() { return 0; }

void IGraphicalEntity::NotifyAction(const ActionEvent& event) {
  std::lock_guard lock(m_listenerLock);
  for (IGraphicalEntityActionEventListener* listener : m_listeners) listener->OnEntityAction(event);
}

void IGraphicalEntity::NotifyHover(const MouseEvent& event) {
  std::lock_guard lock(m_listenerLock);
  for (IGraphicalEntityActionEventListener* listener : m_listeners) listener->OnEntityHover(event);
}

void IGraphicalEntity::FireAction(const ActionEvent& event) {
  NotifyAction(event);
  if (IGraphicalEntity* parent = GetParent()) parent->FireAction(event);
}

void IGraphicalEntity::FireHover(const MouseEvent& event) {
  NotifyHover(event);
  if (IGraphicalEntity* parent = GetParent()) parent->FireHover(event);
}
