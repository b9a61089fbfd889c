#pragma once
// What the listeners of an activity indicator hear. The plain indicator
// tells them nothing; the list exists so that indicators built on it can
// report to the same kind of listener.

class IActivityCtrl {
 public:
  virtual ~IActivityCtrl() = default;
};
