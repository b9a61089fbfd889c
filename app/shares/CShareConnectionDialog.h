#pragma once
// The program's share dialog for the network-share commands: runs
// CNewUNCConnectionDlg over the main window, and asks before a share's
// password goes into an unencrypted file (No by default).

#include "app/shares/IShareConnectionDialog.h"

class CShareConnectionDialog : public IShareConnectionDialog {
 public:
  bool Run(UINT captionId, CUNCServerConnection& connection) override;
  bool AgreesToPasswordFile(const CUNCServerConnection& share, const std::string& file) override;
};

// Makes the program's share dialog the one the share commands open.
void RegisterShareConnectionDialog();
