/*
 * Gives each tree-list event a virtual method with a default body, so that a listener overrides
 * just the events it wants. CRVTreeListCtrlListenerAccu picks the method from the notification
 * code and passes the argument through unchanged. What the argument holds therefore depends on the
 * event, and the listener has to cast it itself.
 */
#pragma once
// What a tree-list control tells its listeners, in event order. Every event
// takes the sender record (the control and its id) and the notification's
// argument; the events that answer return the last listener's answer.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CRV_Sender;

// With the virtual base, a class that implements several listener interfaces has a single
// CRV_Listener. Getting from that base back to this type takes a dynamic_cast, as static_cast is
// not allowed there.
class CRVTreeListCtrlListener : public virtual CRV_Listener {
 public:
  // The default 0 counts as an answer too: a listener called later that does not override this
  // replaces an earlier listener's result.
  virtual LRESULT OnDragCursor(const CRV_Sender&, LPARAM) { return 0; }
  virtual void OnDropOutside(const CRV_Sender&, LPARAM) {}
  virtual void OnLButtonDown(const CRV_Sender&, LPARAM) {}
  virtual void OnRButtonDown(const CRV_Sender&, LPARAM) {}
  virtual void OnLButtonUp(const CRV_Sender&, LPARAM) {}
  virtual void OnRButtonUp(const CRV_Sender&, LPARAM) {}
  virtual void OnLButtonDblClk(const CRV_Sender&, LPARAM) {}
  virtual void OnRButtonDblClk(const CRV_Sender&, LPARAM) {}
  virtual void OnCollapsed(const CRV_Sender&, LPARAM) {}
  virtual void OnExpanded(const CRV_Sender&, LPARAM) {}
  virtual void OnReserved1(const CRV_Sender&, LPARAM) {}
  virtual void OnSelChanged(const CRV_Sender&, LPARAM) {}
  virtual void OnViewChanged(const CRV_Sender&, LPARAM) {}
  virtual void OnSizeChanged(const CRV_Sender&, LPARAM) {}
  virtual void OnRemoved(const CRV_Sender&, LPARAM) {}
  virtual void OnDeleteKey(const CRV_Sender&, LPARAM) {}
  virtual void OnCustomDraw(const CRV_Sender&, LPARAM) {}
  virtual void OnDrawBackground(const CRV_Sender&, LPARAM) {}
  virtual void OnDrawElement(const CRV_Sender&, LPARAM) {}
  virtual void OnCheckChanged(const CRV_Sender&, LPARAM) {}
  virtual void OnMoved(const CRV_Sender&, LPARAM) {}
  virtual LRESULT OnSetCursor(const CRV_Sender&, LPARAM) { return 0; }
  virtual LRESULT OnHasChildren(const CRV_Sender&, LPARAM) { return 0; }
  virtual void OnReserved2(const CRV_Sender&, LPARAM) {}
  virtual void OnKey(const CRV_Sender&, LPARAM) {}
  virtual void OnSize(const CRV_Sender&) {}
  // The argument points to a tagsTLCNMeasure on the caller's stack, valid only during the call.
  // Return 0 to have its width and height used, non-zero to fall back on the fixed row height.
  virtual LRESULT OnMeasure(const CRV_Sender&, LPARAM) { return 0; }
  virtual void OnMoving(const CRV_Sender&, LPARAM) {}
  virtual void OnCheckClick(const CRV_Sender&) {}
  virtual void OnScrollButton(const CRV_Sender&, LPARAM) {}
  virtual void OnFocus(const CRV_Sender&, LPARAM) {}
  virtual void OnEndLabelEdit(const CRV_Sender&, LPARAM) {}
  virtual void OnColumnClick(const CRV_Sender&, LPARAM) {}
  virtual void OnHover(const CRV_Sender&, LPARAM) {}
};
