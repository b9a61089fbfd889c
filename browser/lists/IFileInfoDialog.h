#pragma once
// The file information dialog, which lives above the browser and registers
// itself once it exists. Until then the lists offer no command for it. The
// list drives it: it shows a record, learns the command that ended the
// run, and applies the edited values to the records it writes.

class CFileInfo;
class CFileInfoArray;
class CFilesListbox;

class IFileInfoDialog {
 public:
  virtual ~IFileInfoDialog() = default;
  // Shows `record` beside `list` (and, when several rows are selected,
  // `selection`) and returns the command that ended the run: 1 OK, 2
  // Cancel, 4509/4510 previous/next file, or a "Replace" button. The values
  // are taken over into `record` for every command but Cancel.
  virtual int ShowFile(CFilesListbox* list, CFileInfo* record, CFileInfoArray* selection) = 0;
  // Applies to `record` the edited values `command` concerns; 0 when none.
  virtual int ApplyToFile(CFileInfo* record, int command) = 0;
  // The list is done with the dialog.
  virtual void Close() = 0;
};

// The registered dialog (not owned), or null.
IFileInfoDialog* GetFileInfoDialog();
void SetFileInfoDialog(IFileInfoDialog* dialog);
