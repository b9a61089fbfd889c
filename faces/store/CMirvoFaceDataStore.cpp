/*
 * Passes the requests of the catalogue, the main window and the options page on to the functions
 * that own the face database and its save thread. It has no data of its own: the shared state is
 * the held database, which must be marked as changed before a requested save writes it.
 */
#include "faces/store/CMirvoFaceDataStore.h"

#include "faces/binding/MirvoBinding.h"
#include "faces/store/MirvoDatabaseStore.h"

#include <cstdlib>

#include "libs/lentix/IGXRDatabase.h"

CMirvoFaceDataStore::CMirvoFaceDataStore() {
  SetFaceDataStore(this);
  SetFaceDataSaver(this);
}

CMirvoFaceDataStore::~CMirvoFaceDataStore() {
  // Withdrawn first, so that nobody reaches this object through the registration while the thread
  // is being ended.
  SetFaceDataSaver(nullptr);
  SetFaceDataStore(nullptr);
  StopMirvoSaveThread();
}

void CMirvoFaceDataStore::SaveMirvoDatabase() {
  // With nothing changed the request just sets the done event, and the wait ends at once. The -1
  // stands for the held database's own next number.
  if (RequestMirvoSave(nullptr, nullptr, -1, MirvoTrainBeforeSave())) WaitForMirvoSave(true);
}

bool CMirvoFaceDataStore::RemovePersons(const int* ids, int count) {
  // Zero must stop here: the function called treats a count of 0 as 1 and would use ids[0].
  return count > 0 && RemovePersonsFromMirvoDatabase(ids, count, nullptr);
}

void CMirvoFaceDataStore::SaveNow() { RequestMirvoSave(nullptr, nullptr, -1, MirvoTrainBeforeSave()); }

void CMirvoFaceDataStore::ApplyTestHook() {
  const char* hook = std::getenv("LUMIRA_TEST_MIRVO_CHANGE");
  if (!hook || !*hook) return;
  SetMirvoSaveDelayForTest(std::atoi(hook));
  IGXRDatabase* database = nullptr;
  // Marking has no effect without a held database, so it is opened first; the reference gained is
  // released below.
  if (!OpenMirvoDatabase(&database, nullptr, false)) return;
  LockMirvoDatabase();
  MarkMirvoDatabaseChanged(-1);
  UnlockMirvoDatabase();
  database->Release();
}

bool CMirvoFaceDataStore::IsSaving() { return IsMirvoSavePending(); }

CString CMirvoFaceDataStore::GetFolder() { return CString(GetMirvoDatabaseFolder().c_str()); }

void CMirvoFaceDataStore::SetFolder(const CString& folder) {
  const std::string before = GetMirvoDatabaseFolder();
  SetMirvoDatabaseFolder(folder.GetString());
  // Compared after the setting, so a folder that comes out the same causes no save.
  if (GetMirvoDatabaseFolder() == before) return;
  // The held database goes with the setting: saved in full at its new
  // place, so that the next run finds it there.
  LockMirvoDatabase();
  MarkMirvoDatabaseChanged(-1);
  UnlockMirvoDatabase();
  RequestMirvoSave(nullptr, nullptr, -1, MirvoTrainBeforeSave());
}
