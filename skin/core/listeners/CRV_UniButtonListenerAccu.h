#pragma once
// The listener list of a skinned button. One guard covers all its events:
// while any of them is being delivered, every further event of the same list
// is dropped, so a listener cannot make the button report again from inside
// a handler.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CDC;
class CPoint;
class CRect;
class CRV_Sender;
class CWnd;
struct MSG;

class CRV_UniButtonListenerAccu : public CRV_ListenerAccu {
 public:
  // Event bits of the registration masks.
  static constexpr DWORD EVENT_PRETRANSLATE = 0x0001;
  static constexpr DWORD EVENT_DOWN = 0x0002;
  static constexpr DWORD EVENT_UP = 0x0004;
  static constexpr DWORD EVENT_DOUBLECLICK = 0x0008;
  static constexpr DWORD EVENT_MOVED = 0x0010;
  static constexpr DWORD EVENT_RIGHTDOWN = 0x0020;
  static constexpr DWORD EVENT_CLICKED = 0x0040;
  static constexpr DWORD EVENT_DRAW = 0x0080;
  static constexpr DWORD EVENT_MOUSEMOVE = 0x0100;
  static constexpr DWORD EVENT_MAYPRESS = 0x0200;
  static constexpr DWORD EVENT_RIGHTUP = 0x0400;
  static constexpr DWORD EVENT_MOUSELEAVE = 0x0800;
  static constexpr DWORD EVENT_SETFOCUS = 0x1000;
  static constexpr DWORD EVENT_KILLFOCUS = 0x2000;
  static constexpr DWORD EVENT_MOUSEENTER = 0x4000;

  ~CRV_UniButtonListenerAccu() override;

  // True when a listener handled the message (false when nobody listens).
  virtual bool OnButtonPreTranslate(const CRV_Sender& sender, MSG* message);
  virtual void OnButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonUp(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonDoubleClick(const CRV_Sender& sender, UINT flags, const CPoint& point);
  // True when a listener vetoes the move handling.
  virtual bool OnButtonMoved(const CRV_Sender& sender, int x, int y);
  virtual void OnButtonRightDown(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonRightUp(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonClicked(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonDraw(const CRV_Sender& sender, CDC* dc, const CRect& client);
  virtual void OnButtonMouseMove(const CRV_Sender& sender, const CPoint& point);
  virtual void OnButtonMouseEnter(const CRV_Sender& sender, const CPoint& point, UINT flags);
  virtual void OnButtonMouseLeave(const CRV_Sender& sender);
  // False when a listener vetoes the press (true when nobody listens).
  virtual bool OnButtonMayPress(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonSetFocus(const CRV_Sender& sender, CWnd* losing);
  virtual void OnButtonKillFocus(const CRV_Sender& sender, CWnd* getting);

 private:
  static constexpr DWORD kGuard = 1;
  DWORD m_guard = 0;
};
