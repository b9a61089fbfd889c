#pragma once
// Every window of the assistant panel is a part: it remembers its position
// and size, paints a plain background, tracks left-button presses, carries a
// word of part flags, and offers the operations through which the panel lays
// parts out and scrolls them. Scrolling is generic: a part describes its
// view and its content rectangle; the base keeps the scroll bars in step
// and turns scroll messages into a new content origin.

#include <set>
#include <vector>

#include "platform/mfc/CWnd.h"
#include "skin/core/assistant/CRV_AssistantOptions.h"

// Part flags.
constexpr int RVASSISTPART_TIMER = 0x1;
constexpr int RVASSISTPART_ANIMATING = 0x2;
constexpr int RVASSISTPART_GEOMETRY_PENDING = 0x4;
constexpr int RVASSISTPART_SIZE_CHANGED = 0x8;
constexpr int RVASSISTPART_POS_CHANGED = 0x10;
constexpr int RVASSISTPART_COLLAPSED = 0x20;
constexpr int RVASSISTPART_RESIZE_ANIMATION = 0x40;
constexpr int RVASSISTPART_FADE = 0x80;
constexpr int RVASSISTPART_INERTIA = 0x100;
constexpr int RVASSISTPART_MOVE_ANIMATION = 0x200;
constexpr int RVASSISTPART_FILL = 0x400;
constexpr int RVASSISTPART_FOLLOW_SIZE = 0x800;
constexpr int RVASSISTPART_TOOLTIPS = 0x1000;
constexpr int RVASSISTPART_SWALLOW_TIMER = 0x2000;

struct RVAssistantDragState {
  bool pressed = false;
  POINT pressPoint{0, 0};      // screen
  RECT rectAtPress{0, 0, 0, 0};  // window rectangle in the parent's client coordinates
  POINT lastMouse{0, 0};       // screen
};

// The panel's animation timer and the sheet's inertia timer.
constexpr UINT RVASSIST_TIMER_ANIMATION = 3416;
constexpr UINT RVASSIST_TIMER_ANIMATION_PERIOD = 30;
constexpr UINT RVASSIST_TIMER_INERTIA = 3417;
constexpr UINT RVASSIST_TIMER_INERTIA_PERIOD = 50;

// Placing a part without activation, z-order change or WM_WINDOWPOSCHANGING.
constexpr UINT RVASSIST_SWP_QUIET = SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSENDCHANGING;

struct RVAssistantTimerEntry {
  UINT_PTR id = 0;  // 0 while stopped
  DWORD startTime = 0;
  DWORD lastTick = 0;
  UINT period = 0;
};

class CRV_AssistantScrollWnd;

class CRV_AssistantBase : public CWnd {
 public:
  explicit CRV_AssistantBase(CRV_AssistantOptions* options);
  ~CRV_AssistantBase() override;

  bool CreatePart(const RECT& rect, CWnd* parent, bool show, DWORD style, DWORD exStyle);
  bool CreateChild(const RECT& rect, CWnd* parent, bool show);

  CRV_AssistantOptions* GetOptions() const { return m_options; }
  CRV_AssistantWnd* GetAssistantWnd() const;
  int GetFlags() const { return m_flags; }
  int ModifyFlags(int add, int remove);

  COLORREF GetBackgroundColor() const { return m_color; }
  COLORREF SetBackgroundColor(COLORREF color);
  HBRUSH GetBackgroundBrush();

  // (x, y, x + cx, y + cy) from the stored position and size.
  RECT* GetTargetRect(RECT* rect) const;
  int GetStoredX() const { return m_x; }
  int GetStoredY() const { return m_y; }
  int GetStoredWidth() const { return m_cx; }
  int GetStoredHeight() const { return m_cy; }

  void TrackPress(bool pressed, POINT clientPoint = POINT{0, 0});
  void GetDragState(RVAssistantDragState* out) const;

  // ---- timers and animation scheduling ------------------------------------
  void AddTimerSlots(int count);
  // Starts the slot's timer unless it runs already.
  bool StartTimer(int slot, UINT id, UINT period, DWORD now);
  bool StopTimer(int slot);
  void GetTimerEntry(int slot, RVAssistantTimerEntry* out) const;
  // Whether the first tick of the timer `id` comes within two periods of
  // its start. Only such a tick is swallowed: on a busy machine the first
  // tick comes late, and swallowing it held every motion still for a
  // whole late period, the time that had passed shown only one tick on.
  bool FirstTickOnTime(UINT_PTR id, DWORD now) const;
  // The registry is the panel's: call these on the panel.
  void RegisterAnimated(CRV_AssistantBase* part);
  void UnregisterAnimated(CRV_AssistantBase* part);
  bool IsRegistered(CRV_AssistantBase* part) const { return m_registry.count(part) != 0; }
  // Marks the part animating and starts the panel's timer (its first tick
  // is swallowed when it comes on time, so the first step comes one period
  // late).
  void RequestAnimation(CRV_AssistantBase* part);
  void EndAnimation(CRV_AssistantBase* part);
  // One tick: steps every animating part, then applies the geometry of
  // every part that asked for it, once per tick, and draws the frame.
  void AnimateParts(DWORD now);

  void UpdateScrollBars();
  // Bar 0 is horizontal, 1 vertical; `scrollBar` is the control that sent
  // the message (null for the window's own bars).
  void OnScroll(int bar, int code, int pos, CWnd* scrollBar);
  int ComputeScrollPos(int bar, int code, int pos, int origin);

  // ---- the operations parts override ------------------------------------
  virtual BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  virtual void GetViewRect(RECT* rect);
  virtual void UpdateVeils() {}
  virtual bool Animate(DWORD /*now*/) { return false; }
  virtual void ApplyTargetRect(UINT flags);
  virtual bool GetContentRect(RECT* /*rect*/) { return false; }
  virtual BOOL GetScrollInfo(int bar, SCROLLINFO* info);
  virtual DWORD GetStyle() const;
  virtual void ModifyStyle(DWORD style, DWORD add, DWORD remove);
  virtual BOOL SetScrollInfo(int bar, SCROLLINFO* info);
  virtual void SetScrollPos(int bar, int pos);
  virtual bool SetContentOrigin(POINT /*origin*/) { return false; }
  virtual bool OwnsScrollBar(int bar, CWnd* scrollBar);
  virtual void OnAnimationTimer(UINT_PTR id, DWORD now);
  // After a tick placed parts of the panel, before the frame is drawn.
  virtual void OnPartsPlaced() {}

  // Tool-tip text requests nobody here answers go on to the panel's handler.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The viewport whose skinned bars stand in for the part's own window
  // bars (view, scroll information, style), or null for the window's bars.
  virtual CRV_AssistantScrollWnd* GetBarViewport() const { return nullptr; }
  // The viewport's bars were shown or hidden.
  virtual void OnBarsSwitched() {}
  // Motion changes the stored geometry first; the window follows when the
  // tick applies it.
  void SetStoredPosition(int x, int y) {
    m_x = x;
    m_y = y;
  }
  void SetStoredSize(int cx, int cy) {
    m_cx = cx;
    m_cy = cy;
  }

 private:
  CRV_AssistantOptions* m_options;
  int m_x = 0;
  int m_y = 0;
  int m_cx = 0;
  int m_cy = 0;
  int m_flags = 0;
  COLORREF m_color = 0;
  HBRUSH m_brush = nullptr;
  RVAssistantDragState m_drag;
  std::vector<RVAssistantTimerEntry> m_timers{1};
  std::set<CRV_AssistantBase*> m_registry;
};
