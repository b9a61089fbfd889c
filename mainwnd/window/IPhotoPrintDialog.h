#pragma once
// Photo printing as the main window's Print button starts it with the
// selected files. The printing subsystem registers it at start; while none
// is registered the button stays disabled.

class CFileInfoArray;
class CWnd;

class IPhotoPrintDialog {
 public:
  virtual ~IPhotoPrintDialog() = default;
  // Modal; prints the pictures among `records`, which stay the caller's.
  virtual void Run(const CFileInfoArray& records, CWnd* parent) = 0;
};

// Null until registered; not owned.
IPhotoPrintDialog* GetPhotoPrintDialog();
void SetPhotoPrintDialog(IPhotoPrintDialog* dialog);
