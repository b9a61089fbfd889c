#pragma once
// Receives the hover and click events of hyperlinks, from the link itself or
// from any container above it.

struct ActionEvent;
struct MouseEvent;

class IGraphicalEntityActionEventListener {
 public:
  virtual ~IGraphicalEntityActionEventListener() = default;
  virtual void OnEntityHover(const MouseEvent& event) = 0;
  virtual void OnEntityAction(const ActionEvent& event) = 0;
};
