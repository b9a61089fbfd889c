#pragma once
// The dialog that renames many files at once by a mask, as the main window's
// "Multiple rename..." command opens it. The renaming subsystem registers
// it at start; while none is registered the command is not offered.

class CFileInfoArray;
class CWnd;

class IMultiRenameDialog {
 public:
  virtual ~IMultiRenameDialog() = default;
  // Modal; the records stay the caller's.
  virtual void Run(const CFileInfoArray& records, CWnd* parent) = 0;
};

// Null until registered; not owned.
IMultiRenameDialog* GetMultiRenameDialog();
void SetMultiRenameDialog(IMultiRenameDialog* dialog);
