#pragma once
// For windows that lie over the full-screen view (the optimisation strips
// and the docked optimisation dialog): their mouse moves still reach the
// view, so its tool bars slide in when the pointer comes to their edge.
// Without a full-screen view attached nothing is forwarded.

#include "platform/base/WinTypes.h"
#include "platform/kernel/Messages.h"

class CFullscreenWnd;

class IFullscreenWndMouseMove {
 public:
  virtual ~IFullscreenWndMouseMove() = default;

  void SetFullscreenWnd(CFullscreenWnd* view) { m_fullscreen = view; }
  CFullscreenWnd* GetFullscreenWnd() const { return m_fullscreen; }

  // A move at a point of the full-screen view's client area.
  virtual void ForwardMouseMove(UINT flags, int x, int y);
  // A WM_MOUSEMOVE of any window: its point goes on in screen coordinates.
  void ForwardMouseMessage(const MSG& message);

 protected:
  // A move at a point of the screen.
  virtual void OnForwardMouseMove(UINT flags, int x, int y);

 private:
  CFullscreenWnd* m_fullscreen = nullptr;
};
