#pragma once
// The owner-drawing requests a parent reflects back to an item control
// (list box, combo box): drawing, measuring, comparing and deleting go to
// the control object's virtual functions.

#include "platform/user/Controls.h"

// True when `message` was one of them and `control` handled it.
template <class Control>
bool DispatchOwnerDrawing(Control& control, UINT message, LPARAM lParam, LRESULT* result) {
  LRESULT value = TRUE;
  switch (message) {
    case WM_DRAWITEM: control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_COMPAREITEM: value = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)); break;
    case WM_DELETEITEM: control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); break;
    default: return false;
  }
  if (result) *result = value;
  return true;
}
