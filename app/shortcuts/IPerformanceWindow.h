#pragma once
// The performance-meter window as the shortcuts use it. The window's folder
// supplies it through the application object's CSingletonFactory; while
// none does there is no window and the shortcuts do nothing.

class IPerformanceWindow {
 public:
  virtual ~IPerformanceWindow() = default;
  // Shows the window when hidden, hides it when shown.
  virtual void ToggleVisible() = 0;
  // Writes all meters to the log; an empty name takes the dated default.
  virtual void SaveLog(const char* fileName) = 0;
};

// The process-wide window, made on first use; null when nothing makes one.
IPerformanceWindow* GetPerformanceDialog();
