/*
 * Declares a thin month calendar wrapper whose selection calls pass SYSTEMTIME pointers to the
 * control and keep no date here.
 */
#pragma once
// The class library's month calendar ("SysMonthCal32").

#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"

class CMonthCalCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL GetCurSel(LPSYSTEMTIME time) const;
  BOOL SetCurSel(const SYSTEMTIME* time);
};
