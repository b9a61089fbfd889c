#pragma once
// Sending the selected files to a phone or player, as the main window's
// command starts it. The export subsystem registers it at start; while none
// is registered the command does nothing.

class CFileInfoArray;
class CWnd;

class IMobileExportCommand {
 public:
  virtual ~IMobileExportCommand() = default;
  // Modal; `records` stay the caller's. `asAlbum`: the records are one
  // album, sent as an album whatever the dialog's album choice says.
  virtual void Run(const CFileInfoArray& records, CWnd* parent, bool asAlbum) = 0;
};

// Null until registered; not owned.
IMobileExportCommand* GetMobileExportCommand();
void SetMobileExportCommand(IMobileExportCommand* command);
