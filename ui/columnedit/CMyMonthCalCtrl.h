#pragma once
// The in-place editor's month calendar: its focus loss reaches the editor
// as an edit's would (WM_COMMAND with EN_KILLFOCUS and its own control id),
// so that one rule decides when a calendar edit ends.

#include "platform/mfc/CMonthCalCtrl.h"

class CMyMonthCalCtrl : public CMonthCalCtrl {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
