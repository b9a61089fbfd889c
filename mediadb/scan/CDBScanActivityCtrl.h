#pragma once
// The main window's indicator of the media scan: an activity indicator
// whose tooltip invites the user to add titles while no scan runs, and
// whose click sends the scan's progress window into the indicator or
// brings it back. The progress window shows its scan as an activity here
// and flies into and out of it. One such indicator exists at a time; it
// makes itself known to the progress window while it lives.

#include <memory>

#include "ui/activity/CActivityCtrl.h"

class CDBScanActivityCtrl : public CActivityCtrl {
 public:
  static constexpr UINT kIdleText = 64602;
  static constexpr const char* kSkinName = "IDC_DBSCAN_ACTIVITY";
  static constexpr const char* kIniName = "DBScanActCtrl.ini";

  CDBScanActivityCtrl();
  ~CDBScanActivityCtrl() override;

  CString GetToolTipText() override;

 protected:
  void OnClick() override;
};

// The indicator the progress window uses, null when there is none.
CDBScanActivityCtrl* GetScanActivityControl();
// The main window clears it when it goes, after ShutDownMediaScan.
void SetScanActivityControl(CDBScanActivityCtrl* control);

// For the main window when its skin asks for "IDC_DBSCAN_ACTIVITY": the
// indicator made from "DBScanActCtrl.ini" in `skinFolder` at `rect` (client
// coordinates of `parent`), or null when the skin file or the window cannot
// be made.
std::unique_ptr<CDBScanActivityCtrl> CreateScanActivityControl(CWnd* parent, UINT id, const char* skinFolder,
                                                               const RECT& rect);
