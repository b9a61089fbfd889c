#pragma once
// The conversion of media files as the main window's commands ask for it:
// the files of a list are handed over, the user chooses the encoder and the
// target, and the jobs run in the background with their progress window.
// The encoding subsystem registers it at start; while none is registered
// the commands are not offered.

#include <memory>

class CFileInfoArray;
class CWnd;

class IConversionService {
 public:
  virtual ~IConversionService() = default;
  // The records stay the caller's; `listId` is the list that receives the
  // results. False when nothing was queued.
  virtual bool ConvertFiles(const CFileInfoArray& records, int listId, CWnd* parent) = 0;
  // The window that shows the background conversions, created modeless
  // under `parent` (hidden); null when it cannot be made. The main window
  // keeps it (ShowConvertDialog).
  virtual std::unique_ptr<CWnd> MakeConvertDialog(CWnd* parent) {
    (void)parent;
    return nullptr;
  }
};

// Null until registered; not owned.
IConversionService* GetConversionService();
void SetConversionService(IConversionService* service);
