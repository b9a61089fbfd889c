#pragma once
// A window that paints its own background under child windows that paint
// themselves: before it paints, it asks each registered child to cut itself
// out of the device context's clip region. It does not own its children.

#include "platform/base/CList.h"
#include "ui/sync/CMutex2.h"

class CClippingChildWnd;
class CDC;
class CWnd;

class CChildClippingParent {
 public:
  CChildClippingParent();
  CChildClippingParent(const CChildClippingParent&) = delete;
  CChildClippingParent& operator=(const CChildClippingParent&) = delete;
  // Every child still registered is told to leave, so none keeps a pointer here.
  virtual ~CChildClippingParent();

  // Each child in registration order clips itself out of `dc`.
  virtual void NotifyChildren(CDC* dc, CWnd* parent);

  int GetChildCount();

 private:
  friend class CClippingChildWnd;
  void AddChild(CClippingChildWnd* child);
  // A child that is not registered changes nothing.
  void RemoveChild(CClippingChildWnd* child);

  CList<CClippingChildWnd*, CClippingChildWnd*> m_children;
  CMutex2 m_lock;
};
