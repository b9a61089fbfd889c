#pragma once
// The main window as the application object's mode loop sees it. The main
// window's folder registers its factory at start; while none is registered
// the loop has no window to run and ends.

#include <memory>

#include "platform/base/WinTypes.h"

class IMainWindow {
 public:
  virtual ~IMainWindow();
  // Runs the window until it ends; returns its end code.
  virtual INT_PTR DoModal() = 0;
  // Queues a message for the window; callable from any thread.
  virtual BOOL PostMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The full-screen view and the video window that plays in front; a window
  // without them answers no.
  virtual bool IsFullscreen() const { return false; }
  virtual void SetFullscreen(bool /*on*/) {}
  virtual HWND GetActiveVideoTarget() const { return nullptr; }
};

class IMainWindowFactory {
 public:
  virtual ~IMainWindowFactory();
  // Null when the window for `mode` cannot be made.
  virtual std::unique_ptr<IMainWindow> CreateMainWindow(int mode) = 0;
};
