#pragma once
// A node of laid-out rich text: a container of other entities or a leaf with
// one piece of text. Every entity is its own list of listeners, and the
// events of a link bubble from it through each container above it.

#include <memory>

#include "platform/base/WinTypes.h"
#include "foundation/listeners/CListenerAccu.h"

struct ActionEvent;
struct MouseEvent;
class IGraphicalEntityActionEventListener;
class IRenderTarget;

class IGraphicalEntity : public CListenerAccu<IGraphicalEntityActionEventListener> {
 public:
  IGraphicalEntity() = default;
  IGraphicalEntity(const IGraphicalEntity&) = delete;
  IGraphicalEntity& operator=(const IGraphicalEntity&) = delete;
  virtual ~IGraphicalEntity() = default;

  virtual void Draw(std::shared_ptr<IRenderTarget> target, const POINT& origin) = 0;
  virtual void Measure(RECT& rect, std::shared_ptr<IRenderTarget> target) = 0;
  virtual void GetRect(RECT& rect) = 0;
  virtual bool HitTest(const POINT& point) = 0;
  // True when the entity wants to be redrawn.
  virtual bool OnMouse(const MouseEvent& event) = 0;
  virtual void SetPosition(const POINT& position) = 0;
  virtual void SetPosition(const int& x, const int& y) = 0;
  virtual void GetPosition(POINT& position) = 0;
  virtual int GetDescent();
  virtual bool IsContainer();
  virtual bool IsLineBreak();
  virtual void AddChild(std::shared_ptr<IGraphicalEntity> child);
  virtual bool ReplaceChild(std::shared_ptr<IGraphicalEntity> child, const int& index);
  virtual bool RemoveChild(std::shared_ptr<IGraphicalEntity> child);
  virtual void ClearChildren();
  virtual std::shared_ptr<IGraphicalEntity> GetChild(const int& index);
  virtual int GetChildCount();
  // The container the entity was added to last; not owned.
  virtual IGraphicalEntity* GetParent() = 0;
  virtual void SetParent(IGraphicalEntity* parent) = 0;
  // To this entity's listeners, then up through the parents.
  virtual void FireAction(const ActionEvent& event);
  virtual void FireHover(const MouseEvent& event);

 protected:
  // To this entity's own listeners only, under the list's lock: a listener
  // must not remove listeners of the same entity from within an event.
  void NotifyAction(const ActionEvent& event);
  void NotifyHover(const MouseEvent& event);
};
