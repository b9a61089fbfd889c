#pragma once
// The welcome dialog of the first starts: it offers the introductory videos
// and the demo project and returns the file the user chose. The navigator
// registers it at start; while none is registered the window shows none.
#include <string>

class CWnd;

class IFirstStartDialog {
 public:
  virtual ~IFirstStartDialog() = default;
  // Modal. True when a file was chosen (in `file`); `dontShowAgain` is the
  // check box's state either way.
  virtual bool Run(CWnd* parent, bool offerDemo, std::string& file, bool& dontShowAgain) = 0;
};

// Null until registered; not owned.
IFirstStartDialog* GetFirstStartDialog();
void SetFirstStartDialog(IFirstStartDialog* dialog);
