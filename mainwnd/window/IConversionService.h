#pragma once
// The conversion of media files as the main window's commands ask for it:
// the files of a list are handed over, the user chooses the encoder and the
// target, and the jobs run in the background with their progress window.
// The encoding subsystem registers it at start; while none is registered
// the commands are not offered.

class CFileInfoArray;
class CWnd;

class IConversionService {
 public:
  virtual ~IConversionService() = default;
  // The records stay the caller's; `listId` is the list that receives the
  // results. False when nothing was queued.
  virtual bool ConvertFiles(const CFileInfoArray& records, int listId, CWnd* parent) = 0;
};

// Null until registered; not owned.
IConversionService* GetConversionService();
void SetConversionService(IConversionService* service);
