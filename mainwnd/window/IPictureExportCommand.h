#pragma once
// Picture export as the main window's Export button starts it with the
// selected files. The export subsystem registers it at start; while none is
// registered the button stays disabled.

class CFileInfoArray;
class CWnd;

class IPictureExportCommand {
 public:
  virtual ~IPictureExportCommand() = default;
  // Modal; exports the pictures among `records`, which stay the caller's.
  virtual void Run(const CFileInfoArray& records, CWnd* parent) = 0;
};

// Null until registered; not owned.
IPictureExportCommand* GetPictureExportCommand();
void SetPictureExportCommand(IPictureExportCommand* command);
