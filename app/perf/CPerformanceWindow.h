#pragma once
// The performance-meter window as the shortcuts reach it: each call goes to
// the one CPerformanceDialog, made on first use.
#include "app/shortcuts/IPerformanceWindow.h"

class CPerformanceWindow : public IPerformanceWindow {
 public:
  void ToggleVisible() override;
  void SaveLog(const char* fileName) override;
};
