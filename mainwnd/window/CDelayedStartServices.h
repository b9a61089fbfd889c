#pragma once
// The main window's side of the start-up work done a few seconds after its
// first paint: the database is opened in the background. The other steps of
// that work (the database service, the backup reminder, the file-type check
// and the new-file watcher) are skipped until their subsystems exist.
#include "app/startup/IDelayedStartServices.h"

class CDelayedStartServices : public IDelayedStartServices {
 public:
  // Registers itself for the delayed work; the destructor withdraws it.
  CDelayedStartServices();
  ~CDelayedStartServices() override;
  CDelayedStartServices(const CDelayedStartServices&) = delete;
  CDelayedStartServices& operator=(const CDelayedStartServices&) = delete;

  void EnsureDatabaseOpen() override;
  // The update reminder, once the delayed work is done.
  void OnDelayedStartDone(CDelayedInitialization* work, int promptShown) override;
};
