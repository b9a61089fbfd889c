#pragma once
// The video monitor's picture: a preview window like every other, ranked
// between the previews and the full-screen view, whose button messages
// reach the monitor first (in the monitor's coordinates), so that a click
// or a drag on the picture behaves as on the monitor's free background.

#include "video/preview/CAnimateWnd.h"

class CVideoMonitorDlg;

class CAnimateDlgWnd : public CAnimateWnd {
 public:
  static constexpr int kPriority = 20;

  CAnimateDlgWnd();
  ~CAnimateDlgWnd() override;
  void SetOwnerMonitor(CVideoMonitorDlg* monitor) { m_monitor = monitor; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A right click opens the context menu of the window around it.
  bool OpensEditMenu() const override { return false; }

 private:
  CVideoMonitorDlg* m_monitor = nullptr;
};
