#pragma once
// "Cut video...": the clip trimmer for one video file. The video output
// registers it at start; while none is registered the command does nothing.

class CFileInfo;
class CWnd;

class IVideoEditDialog {
 public:
  static constexpr int kEdited = 1, kCancelled = 2, kCannotOpen = 3;
  virtual ~IVideoEditDialog() = default;
  // Modal; the record stays the caller's and takes the new markers on OK.
  virtual int Run(CFileInfo* record, CWnd* parent) = 0;
};

// Null until registered; not owned.
IVideoEditDialog* GetVideoEditDialog();
void SetVideoEditDialog(IVideoEditDialog* dialog);

// The command on the focused video of the active list: stops playing, runs
// the trimmer and tells when the film cannot be edited.
void CutVideoOfActiveList(CWnd* mainWindow);
