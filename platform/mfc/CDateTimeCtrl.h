#pragma once
// The class library's date-time picker ("SysDateTimePick32").

#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"

class CMonthCalCtrl;

class CDateTimeCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // GDT_VALID with the time, GDT_NONE without one, GDT_ERROR.
  DWORD GetTime(LPSYSTEMTIME time) const;
  BOOL SetTime(const SYSTEMTIME* time);
  // The drop-down calendar while it shows.
  HWND GetMonthCalCtrl() const;
};
