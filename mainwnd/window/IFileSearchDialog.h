#pragma once
// The search dialog that Database > Search opens, which shows what it finds
// in the explorer list. The search subsystem registers it at start; while
// none is registered the command is not offered.

class CExplorerListBox;
class CWnd;

class IFileSearchDialog {
 public:
  virtual ~IFileSearchDialog() = default;
  // Modal. The explorer (may be null) gives the current folder and shows
  // the results.
  virtual void Run(CWnd* parent, CExplorerListBox* explorer) = 0;
};

// Null until registered; not owned.
IFileSearchDialog* GetFileSearchDialog();
void SetFileSearchDialog(IFileSearchDialog* dialog);
