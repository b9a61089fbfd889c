#pragma once
// The import window for cameras and cards (command 34240). The acquisition
// subsystem registers it at start; while none is registered the command
// does nothing. A start with "/k <folder>", a later start handed over that
// way and a device that arrives name the source to show first.

#include <string>

#include "platform/base/WinTypes.h"

class CWnd;

class ICameraImportDialog {
 public:
  virtual ~ICameraImportDialog() = default;
  // Modal. `source`: a source id or a folder; empty for the first source.
  // Returns the folder the last import copied to, empty when none did.
  virtual std::string Run(CWnd* parent, const std::string& source) = 0;
  // The import window's device page while it is open (it takes the camera
  // events, message 1373), else null.
  virtual HWND GetOpenDevicePage() = 0;
  // A camera or memory card in drive `drive` (0 for A:): its name and its
  // source id; false when the drive holds none.
  virtual bool DescribeMedium(int drive, std::string& name, std::string& id) = 0;
  // Once the main window stands: the copies that an import of a killed run
  // put in place but left out of the catalogue are recorded.
  virtual void RecordInterruptedImports() {}
};

// Null until registered; not owned.
ICameraImportDialog* GetCameraImportDialog();
void SetCameraImportDialog(ICameraImportDialog* dialog);

// The source the next import window shows first; taking it empties it.
void SetPendingImportSource(const std::string& source);
std::string TakePendingImportSource();
// Whether the import window is to open once the main window stands (a
// "/k" start).
void SetImportAtStart(bool open);
bool TakeImportAtStart();
