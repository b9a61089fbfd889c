#pragma once
// Slides one window between its hidden and its shown rectangle (screen
// coordinates) over a fixed duration, on the program's clock: each Tick
// places the window where the elapsed time puts it. A slide turned round
// halfway goes back from where the window stands, so it never jumps.

#include "foundation/listeners/CListenerAccu.h"
#include "platform/base/WinTypes.h"
#include "video/fullscreen/IWindowMoverListener.h"

class CWnd;

class CWindowMover : public CListenerAccu<IWindowMoverListener> {
 public:
  enum State : int { kNone = 0, kSetUp = 1, kHidden = 2, kMoving = 3, kShown = 4 };
  enum Direction : int { kHide = 0, kShow = 1 };

  CWindowMover();
  ~CWindowMover() override;

  // The trigger rectangle is the shown one unless given. Ends hidden.
  void SetUp(CWnd* window, const RECT& hidden, const RECT& shown, int durationMs, const RECT* trigger = nullptr);
  // At once, without sliding; the listeners are told.
  void Hide();
  void Show();
  void Slide(Direction direction);
  // Moves the window on while it slides.
  void Tick();
  void Reset();

  bool IsShownWindowVisible() const { return m_state == kShown; }
  const RECT& GetTriggerRect() const { return m_trigger; }
  // The moved window's rectangle in screen coordinates, empty without one.
  RECT GetMovedWindowRect() const;
  int GetState() const { return m_state; }
  bool IsMoving() const { return m_moving; }
  Direction GetDirection() const { return m_direction; }
  const RECT& GetShownRect() const { return m_shown; }
  const RECT& GetHiddenRect() const { return m_hidden; }

 private:
  bool HasWindow() const;
  void Place(const RECT& screen, bool show);

  CWnd* m_window = nullptr;
  RECT m_hidden{0, 0, 0, 0};
  RECT m_shown{0, 0, 0, 0};
  RECT m_trigger{0, 0, 0, 0};
  int m_duration = 0;
  int m_state = kNone;
  Direction m_direction = kHide;
  bool m_enabled = false;
  DWORD m_start = 0;
  bool m_moving = false;
};
