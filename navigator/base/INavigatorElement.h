#pragma once
// An element a navigator places over its area and shows: it answers for
// the list boxes it shows and brings one of them to the front on request.

#include "platform/base/WinTypes.h"

class CRV_RVTLCBaseListbox;

class INavigatorElement {
 public:
  virtual ~INavigatorElement() = default;
  // The element's list box with that control id, null when it has none.
  virtual CRV_RVTLCBaseListbox* GetListbox(int listId) = 0;
  virtual CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) = 0;
  // In the parent's client coordinates.
  virtual void SetRect(const RECT& rect) = 0;
  // Null redraws the whole window.
  virtual void Redraw(const RECT* rect) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};
