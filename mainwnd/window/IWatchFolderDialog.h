#pragma once
// Database > "Monitor folder..." (35227): the dialog of the watched
// folders. The acquisition subsystem registers it at start; while none is
// registered the command does nothing.

class CWnd;

class IWatchFolderDialog {
 public:
  static constexpr unsigned int kCommand = 35227;
  virtual ~IWatchFolderDialog() = default;
  // Modal; writes the changes when the user confirms.
  virtual void Run(CWnd* parent) = 0;
};

// Null until registered; not owned.
IWatchFolderDialog* GetWatchFolderDialog();
void SetWatchFolderDialog(IWatchFolderDialog* dialog);
