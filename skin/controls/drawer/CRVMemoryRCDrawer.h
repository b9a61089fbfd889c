#pragma once
// The part of a control that lets its dialog's drawing manager compose it
// off-screen: it owns the control's render context and tells the manager
// (its one listener in practice) where the control is, whether it is shown,
// that it must be repainted, and which mouse input reached it. The control
// supplies the painting (Repaint) and the input handling (OnMouse).
// Positions come from the control base the drawer is mixed into; without
// one the geometry operations do nothing.
//
// Each event has one bit, both its registration mask bit and its re-entry
// guard: 0x01 rectangle changing, 0x02 moved, 0x04 shown, 0x08 input,
// 0x10 destroyed, 0x20 composing question, 0x40 redraw request.

#include "skin/core/listeners/CRVMemoryRCDrawerListenerAccu.h"
#include "skin/core/listeners/IRVMemoryRCDrawer.h"
#include "skin/render/CRVControlRC.h"

class CRV_ControlBase;

class CRVMemoryRCDrawer : public IRVMemoryRCDrawer, public CRVMemoryRCDrawerListenerAccu {
 public:
  static constexpr DWORD EVENT_RECT_CHANGING = 0x01;
  static constexpr DWORD EVENT_MOVED = 0x02;
  static constexpr DWORD EVENT_SHOWN = 0x04;
  static constexpr DWORD EVENT_INPUT = 0x08;
  static constexpr DWORD EVENT_DESTROYED = 0x10;
  static constexpr DWORD EVENT_COMPOSING = 0x20;
  static constexpr DWORD EVENT_REDRAW = 0x40;

  CRVMemoryRCDrawer();
  // Tells the listeners once that the drawer goes, then forgets them.
  ~CRVMemoryRCDrawer() override;

  // True when a listener composes this drawer now; false while the same
  // question is being asked or nobody listens.
  bool IsComposed() override;
  // With true: reports the control's rectangle as moved.
  void Invalidate(bool invalidate) override;
  bool IsInvalidating() override { return m_invalidating; }
  // [position, position + size) and the visibility mask at the point.
  bool ContainsPoint(POINT point) override;
  IRVMemoryRC* GetRenderContext() override { return &m_rc; }
  // Fills the dialog point (position + control point) and routes the event.
  void ForwardMouse(tagsRVDrawerMouse& mouse) override;
  // Asks the listeners to repaint the control's rectangle.
  void RequestBackground(CDC* target) override;

  // The control's window handlers raise these.
  void FireRectChanging();
  void FireShown();

  CRVControlRC& GetMemoryRC() { return m_rc; }

 private:
  CRV_ControlBase* Control();
  bool ControlRect(RECT& rect);

  CRVControlRC m_rc;
  bool m_invalidating = true;
  DWORD m_guard = 0;
};
