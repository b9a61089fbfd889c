#pragma once
// Told when a sliding tool bar has arrived at its shown or hidden place.

class IWindowMoverListener {
 public:
  virtual ~IWindowMoverListener() = default;
  virtual void OnShown() = 0;
  virtual void OnHidden() = 0;
};
