#pragma once
// Implemented by a window that offers an activity indicator to the
// background work started from it or from its child windows. The
// program's main window registers itself as the one work without a window
// (and work on other threads, which have no main window of their own)
// reports to.

class CActivityCtrl;

class IActivityCtrlFactory {
 public:
  // Null when the window shows no indicator at the moment.
  virtual CActivityCtrl* GetActivityCtrl() = 0;

 protected:
  virtual ~IActivityCtrlFactory() = default;
};

// The main window's factory while it exists, else null; not owned.
IActivityCtrlFactory* GetMainActivityCtrlFactory();
void SetMainActivityCtrlFactory(IActivityCtrlFactory* factory);
