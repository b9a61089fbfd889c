#pragma once
// The class library's rich edit control ("RichEdit20A"): the edit control
// with an event mask and a background colour of its own.

#include "platform/mfc/CEdit.h"

class CRichEditCtrl : public CEdit {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The previous colour; `useSystemColour` returns to the window colour.
  COLORREF SetBackgroundColor(BOOL useSystemColour, COLORREF colour);
  DWORD GetEventMask() const;
  DWORD SetEventMask(DWORD mask);
};
