/*
 * Supplies the defaults of an entity without children: container calls do nothing or answer false,
 * null or 0, so they can be made on it without asking its kind. Events reach an entity's own
 * listeners first and then climb until there is no parent.
 */
#include "gfx/markup/IGraphicalEntity.h"

#include "gfx/markup/IGraphicalEntityActionEventListener.h"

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
  ForEachLocked([&](IGraphicalEntityActionEventListener* listener) { listener->OnEntityAction(event); });
}

void IGraphicalEntity::NotifyHover(const MouseEvent& event) {
  ForEachLocked([&](IGraphicalEntityActionEventListener* listener) { listener->OnEntityHover(event); });
}

void IGraphicalEntity::FireAction(const ActionEvent& event) {
  NotifyAction(event);
  // The parent is read after the listeners have run, so a parent changed by one of them already
  // counts for this event.
  if (IGraphicalEntity* parent = GetParent()) parent->FireAction(event);
}

void IGraphicalEntity::FireHover(const MouseEvent& event) {
  NotifyHover(event);
  if (IGraphicalEntity* parent = GetParent()) parent->FireHover(event);
}
