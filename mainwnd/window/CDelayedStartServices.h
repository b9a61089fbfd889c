#pragma once
// The main window's side of the start-up work done a few seconds after its
// first paint: the database is opened and its background program started in
// the background, and the window hears of files that program brings in.
// The backup reminder, the demo pictures and the file-type check are
// skipped until their subsystems exist.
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
  void* CreateNewFileWatcher() override;
  void ReleaseWatcher(void* watcher) override;
  // The update reminder, once the delayed work is done.
  void OnDelayedStartDone(CDelayedInitialization* work, int promptShown) override;

 private:
  // The delayed work lets go of its watcher when it ends; this reference
  // keeps the window hearing of new files for the rest of the run.
  rvdba::IRVDBFileWatcher* m_watcher = nullptr;
};
