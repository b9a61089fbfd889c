#pragma once
// The file information dialog, which lives above the browser and registers
// itself once it exists. Until then the lists offer no command for it.

class CFileInfo;
class CFileInfoArray;
class CFilesListbox;

class IFileInfoDialog {
 public:
  virtual ~IFileInfoDialog() = default;
  // Shows the dialog beside `list` on `record` (read again from its file)
  // and, when several rows are selected, on `selection` too; writes what
  // the user changes and returns when the dialog is closed.
  virtual void Run(CFilesListbox* list, CFileInfo* record, CFileInfoArray* selection) = 0;
};

// The registered dialog (not owned), or null.
IFileInfoDialog* GetFileInfoDialog();
void SetFileInfoDialog(IFileInfoDialog* dialog);
