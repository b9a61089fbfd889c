#pragma once
// A child window that its parent cuts out of the clip region before the
// parent paints its own background, so that the parent never paints over it.
// The window class that inherits this one registers with its parent window
// through SetClippingParent; the link is dropped by whichever side goes first.

#include "platform/base/WinTypes.h"

class CChildClippingParent;
class CDC;
class CWnd;

class CClippingChildWnd {
 public:
  CClippingChildWnd() = default;
  CClippingChildWnd(const CClippingChildWnd&) = delete;
  CClippingChildWnd& operator=(const CClippingChildWnd&) = delete;
  virtual ~CClippingChildWnd();

  // Leaves the current parent, then joins `parent` when that window clips
  // its children; any other window (or null) leaves the child without one.
  virtual void SetClippingParent(CWnd* parent);
  // Cuts this child out of the clip region of `dc`, which paints `parent`.
  virtual void OnParentClip(CDC* dc, CWnd* parent) = 0;

  CChildClippingParent* GetClippingParent() const { return m_clippingParent; }

  // What every child window of the program does in OnParentClip: a visible
  // `child` excludes its window rectangle (in the parent's client
  // coordinates) from the clip region of `dc`.
  static void ExcludeChildFromClip(CWnd* child, CDC* dc, CWnd* parent);

 private:
  friend class CChildClippingParent;
  CChildClippingParent* m_clippingParent = nullptr;
};
