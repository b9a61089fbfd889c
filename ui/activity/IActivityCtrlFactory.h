#pragma once
// Implemented by a window that offers an activity indicator to the
// background work started from it or from its child windows.

class CActivityCtrl;

class IActivityCtrlFactory {
 public:
  // Null when the window shows no indicator at the moment.
  virtual CActivityCtrl* GetActivityCtrl() = 0;

 protected:
  virtual ~IActivityCtrlFactory() = default;
};
