#pragma once
// The program's share dialog for the network-share commands: runs
// CNewUNCConnectionDlg over the main window.

#include "app/shares/IShareConnectionDialog.h"

class CShareConnectionDialog : public IShareConnectionDialog {
 public:
  bool Run(UINT captionId, CUNCServerConnection& connection) override;
};

// Makes the program's share dialog the one the share commands open.
void RegisterShareConnectionDialog();
