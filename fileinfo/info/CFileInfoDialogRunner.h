#pragma once
// The file lists' way to the information dialog: one dialog per use of the
// properties command, centred on the list's window, its tab carried from
// one file to the next.

#include <memory>

#include "browser/lists/IFileInfoDialog.h"

class CFileInfoDlgEx;

class CFileInfoDialogRunner : public IFileInfoDialog {
 public:
  CFileInfoDialogRunner();
  ~CFileInfoDialogRunner() override;

  int ShowFile(CFilesListbox* list, CFileInfo* record, CFileInfoArray* selection) override;
  int ApplyToFile(CFileInfo* record, int command) override;
  void Close() override;

  // The dialog of the current use, or null; tests drive it.
  CFileInfoDlgEx* Dialog() const { return m_dialog.get(); }

 private:
  std::unique_ptr<CFileInfoDlgEx> m_dialog;
};

// Registers the runner with the file lists (null withdraws it).
void RegisterFileInfoDialog(CFileInfoDialogRunner* runner);
