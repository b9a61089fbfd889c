#pragma once
// The picture export dialog as the executor needs it: the export subsystem
// registers it at start; without it the export command only says so in the
// log. Run shows the dialog for the photo and, on OK, fills the copy
// request (target, size, format and an exporter that lives until the next
// Run); false when the user cancelled or no target could be made.

#include "platform/base/WinTypes.h"

struct CPictureSaveParams;

class IPictureExportDialog {
 public:
  virtual ~IPictureExportDialog() = default;
  virtual bool Run(const char* picture, HWND owner, CPictureSaveParams& request) = 0;
};

// Not owned; null unregisters.
void RegisterPictureExportDialog(IPictureExportDialog* dialog);
IPictureExportDialog* GetPictureExportDialog();
