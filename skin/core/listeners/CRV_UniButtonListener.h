#pragma once
// What a skinned button tells its listeners. Every event carries the sender
// record first (the button and its dialog control ID). The default bodies do
// nothing; the two "any" questions answer false and the press question
// answers true, so a listener that does not care neither handles a message
// nor vetoes a press.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CPoint;
class CRect;
class CRV_Sender;
class CWnd;
struct MSG;

class CRV_UniButtonListener : public virtual CRV_Listener {
 public:
  // True when the listener handled the message.
  virtual bool OnButtonPreTranslate(const CRV_Sender& sender, MSG* message);
  virtual void OnButtonMouseMove(const CRV_Sender& sender, const CPoint& point);
  virtual void OnButtonMouseEnter(const CRV_Sender& sender, const CPoint& point, UINT flags);
  virtual void OnButtonMouseLeave(const CRV_Sender& sender);
  virtual void OnButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point);
  // False vetoes the press.
  virtual bool OnButtonMayPress(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonUp(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonClicked(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonDoubleClick(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonRightDown(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonRightUp(const CRV_Sender& sender, UINT flags, const CPoint& point);
  virtual void OnButtonDraw(const CRV_Sender& sender, CDC* dc, const CRect& client);
  virtual void OnButtonSetFocus(const CRV_Sender& sender, CWnd* losing);
  virtual void OnButtonKillFocus(const CRV_Sender& sender, CWnd* getting);
  // True vetoes the button's own handling of the move.
  virtual bool OnButtonMoved(const CRV_Sender& sender, int x, int y);
};
