#pragma once
// The small indicator of the main window into which the scan progress
// window fades: it shows the scan as a running activity with a tooltip
// text and receives the window when it is sent away. The main window's
// activity control implements it and registers itself while it exists.

#include "platform/base/WinTypes.h"

class IScanActivityIndicator {
 public:
  virtual HWND GetIndicatorWindow() const = 0;
  // The scan became an activity of the indicator, or stopped being one.
  virtual void BeginScanActivity() = 0;
  virtual void EndScanActivity() = 0;
  virtual void SetScanActivityText(const char* text) = 0;

 protected:
  virtual ~IScanActivityIndicator() = default;
};

// Null when the main window shows no such indicator.
void SetScanActivityIndicator(IScanActivityIndicator* indicator);
IScanActivityIndicator* GetScanActivityIndicator();
