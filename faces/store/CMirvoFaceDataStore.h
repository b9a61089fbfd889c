#pragma once
// The face database store as the rest of the program reaches it: the
// catalogue saves it before a backup or an emptying, the main window waits
// for its save when the program closes, the options page moves it.

#include "mainwnd/window/IFaceDataSaver.h"
#include "mediadb/catalogue/IFaceDataStore.h"
#include "platform/base/CString.h"

class CMirvoFaceDataStore : public IFaceDataStore, public IFaceDataSaver {
 public:
  // Registers itself with the catalogue and the main window.
  CMirvoFaceDataStore();
  // Withdraws, then saves what is unsaved and ends the save thread.
  ~CMirvoFaceDataStore() override;

  // IFaceDataStore: queues a save of unsaved changes and waits for it.
  void SaveMirvoDatabase() override;
  bool RemovePersons(const int* ids, int count) override;
  // IFaceDataSaver
  void SaveNow() override;
  bool IsSaving() override;

  // For the program's own tests: with LUMIRA_TEST_MIRVO_CHANGE set (to a
  // number of milliseconds that each save pass then lasts longer) the face
  // database is opened at start and marked as changed, as a person edited
  // in the face dialog leaves it.
  void ApplyTestHook();

  // The options page's folder; a move saves the held database at the new
  // place.
  static CString GetFolder();
  static void SetFolder(const CString& folder);
};
