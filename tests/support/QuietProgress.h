#pragma once
// A progress area that shows nothing and is never cancelled, for the
// operations that refuse to run without one.

#include "foundation/progress/IProgressDlg.h"

namespace lumira::test {

class QuietProgress : public IProgressDlg {
 public:
  BOOL Create(UINT, CWnd*) override { return TRUE; }
  void SetText(LPCTSTR) override {}
  void SetTextById(UINT) override {}
  void SetSubText(LPCTSTR) override {}
  void SetSubTextById(UINT) override {}
  void SetPos(int) override {}
  void SetSubPos(int) override {}
  void EnableCancel(BOOL) override {}
  void ShowCancel(int) override {}
  BOOL IsCancelled() override { return FALSE; }
  void Close() override {}
  void CloseIfCancelled() override {}
  void PumpMessages() override {}
};

}  // namespace lumira::test
