#pragma once
// The main window's side of the start-up work done a few seconds after its
// first paint: the database is opened and its background program started in
// the background, the media folder may be assigned to the user, the album
// type registered and the file types checked (both only once the user has
// agreed that the program registers with the desktop), old CD caches are
// cleared, and the window hears of files the background program brings in.
// The backup reminder is prepared by the burning subsystem and shown when
// no other prompt came first; the installation ships no demo pictures, so
// their folder is never found.
#include "app/startup/IDelayedStartServices.h"

namespace rvdba {
class IRVDBFileWatcher;
}

class CDelayedStartServices : public IDelayedStartServices {
 public:
  // Registers itself for the delayed work; the destructor withdraws it.
  CDelayedStartServices();
  ~CDelayedStartServices() override;
  CDelayedStartServices(const CDelayedStartServices&) = delete;
  CDelayedStartServices& operator=(const CDelayedStartServices&) = delete;

  void EnsureDatabaseOpen() override;
  void StartDatabaseService() override;
  bool OfferFolderAssignment() override;
  bool IsBackupReminderDue() override;
  void RegisterAlbumFileType() override;
  void ClearOldCdCache() override;
  bool CheckFileAssociations() override;
  void* CreateNewFileWatcher() override;
  void ReleaseWatcher(void* watcher) override;
  // Whether to remove the user folders of a per-user mode that was
  // switched off, then the update reminder.
  void OnDelayedStartDone(CDelayedInitialization* work, int promptShown) override;

 private:
  // The delayed work lets go of its watcher when it ends; this reference
  // keeps the window hearing of new files for the rest of the run.
  rvdba::IRVDBFileWatcher* m_watcher = nullptr;
};
