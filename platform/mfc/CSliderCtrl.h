/*
 * Declares a trackbar wrapper that adds no fields of its own, so the getters ask the control
 * afresh.
 */
#pragma once
// The class library's trackbar control ("msctls_trackbar32").

#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"

class CSliderCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Without `redraw` the range changes but no repaint is requested.
  void SetRange(int min, int max, BOOL redraw = FALSE);
  void GetRange(int& min, int& max) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetPos(int pos);
  int GetPos() const;
  int SetPageSize(int size);
  int GetPageSize() const;
  int SetLineSize(int size);
  int GetLineSize() const;
  void SetTicFreq(int frequency);
  BOOL SetTic(int position);
  void ClearTics(BOOL redraw = FALSE);
  // Both ends must fit in 16 bits.
  void SetSelection(int start, int end);
  void GetThumbRect(LPRECT rect) const;
  void GetChannelRect(LPRECT rect) const;
};
