#pragma once
// The main window's progress box, as the file operations use it. The main
// window registers itself when it exists; until then no box is shown and
// the operations run without one.

#include "platform/base/WinTypes.h"

class CWnd;
class IProgressDlg;

class IMainWindowProgress {
 public:
  virtual ~IMainWindowProgress() = default;
  // The box the main window shows now; null when it shows none.
  virtual IProgressDlg* GetProgressBox() = 0;
  // Shows the box from template `templateId` with `text` (and a bar when
  // asked); null when it cannot be shown.
  virtual IProgressDlg* ShowProgressMessageText(const char* text, UINT templateId, BOOL withBar) = 0;
  virtual void CloseProgressMessage() = 0;
  // The window of the background conversions, shown and centred, made
  // when needed; null when there is none.
  virtual CWnd* ShowConvertDialog() { return nullptr; }
};

// Registers (or, with null, withdraws) the main window; not owned.
void SetMainWindowProgress(IMainWindowProgress* window);
IMainWindowProgress* GetMainWindowProgress();
