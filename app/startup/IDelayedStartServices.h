#pragma once
// What the delayed start-up work asks of the subsystems above the
// application layer: the database handler, the database access layer's
// background service, the file records, the backup reminder, the
// file-change watcher and the main window's completion handler. Each
// subsystem answers through the object the program registers at start; a
// step whose service is missing is skipped.

#include "platform/base/WinTypes.h"

class CDelayedInitialization;
class CFileInfo;

class IDelayedStartServices {
 public:
  virtual ~IDelayedStartServices() = default;

  // The database handler opens the database.
  virtual void EnsureDatabaseOpen() {}
  // Offers to assign a database folder to the current user; true when it asked.
  virtual bool OfferFolderAssignment() { return false; }
  // Starts the database access layer's background service.
  virtual void StartDatabaseService() {}
  // A record of the folder (`path` in drive form) with one reference, or null
  // when it cannot be filled; ReleaseFileInfo lets go of it.
  virtual CFileInfo* FillFolderRecord(LPCSTR) { return nullptr; }
  virtual void ReleaseFileInfo(CFileInfo*) {}
  // Whether a backup reminder is due (the main window then shows it).
  virtual bool IsBackupReminderDue() { return false; }
  // Registers the album file type (".alb") and clears the old CD cache once.
  virtual void RegisterAlbumFileType() {}
  virtual void ClearOldCdCache() {}
  // The file-association check with prompts allowed; true when it prompted.
  virtual bool CheckFileAssociations() { return false; }
  // GUI thread: a watcher of "EVT_NAKED_NEW_FILE" for the main window
  // (message 1393), holding one reference; ReleaseWatcher lets go of it.
  virtual void* CreateNewFileWatcher() { return nullptr; }
  virtual void ReleaseWatcher(void*) {}
  // GUI thread: the main window takes the results.
  virtual void OnDelayedStartDone(CDelayedInitialization*, int) {}
};

// Null unregisters. Registered before the main window starts the work.
void RegisterDelayedStartServices(IDelayedStartServices* services);
IDelayedStartServices* GetDelayedStartServices();
