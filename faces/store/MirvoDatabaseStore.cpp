#include "faces/store/MirvoDatabaseStore.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "faces/binding/CCBFileStream.h"
#include "faces/binding/MirvoBinding.h"
#include "faces/store/MirvoRebuild.h"
#include "files/manager/IDatabaseHandler.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/ini/CSID.h"
#include "foundation/ini/CSecurityAttributes.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/threads/CRVTessoThread.h"
#include "libs/lentix/IGXRManager.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/Threads.h"
#include "rvdba/write/IRVDBWrite.h"
#include "thumbs/thumbnail/CCBMemoryStream.h"
#include "ui/activity/CBackgroundActivity.h"

namespace {

// The one job of the save thread: a database with a reference of its own.
struct Job {
  IGXRDatabase* database = nullptr;
  std::string path;
  int number = 0;
  bool train = false;
};

struct Store {
  // Win32 mutexes may be taken again by their owner; the dialog changes the
  // database under the lock and then asks for a save.
  std::recursive_mutex database;
  std::mutex job;
  IGXRDatabase* held = nullptr;
  int heldNumber = 0;
  bool changed = false;
  Job slot;
  HANDLE work = nullptr;
  HANDLE done = nullptr;
  HANDLE started = nullptr;
  CRVTessoThread* thread = nullptr;
  std::atomic<bool> pending{false};
  std::atomic<bool> lastSucceeded{false};
  std::atomic<bool> dialogOpen{false};
  std::atomic<int> testDelay{0};
};

Store& TheStore() {
  static Store store;
  return store;
}

// Guards the start and the end of the machinery itself.
std::mutex& MachineryLock() {
  static std::mutex lock;
  return lock;
}

void Log(const std::string& text) { OutputDebugString(("Mirvo: " + text + "\n").c_str()); }

// The user's alone, also for a database lying beside a shared media
// database.
bool WritePrivateFile(const std::string& path, const std::string& bytes) {
  CSecurityAttributes owner;
  owner.CSecurityAttributesForSid(CSID::kCreatorOwner, GENERIC_ALL, CSecurityAttributes::kSetAccess, 3);
  if (CRVIniFileIO::WriteFileAtomically(path.c_str(), bytes, owner.GetSecurityAttributes()) != ERROR_SUCCESS)
    return false;
  platform::SetFilePermissions(path, 0600);
  return true;
}

// The media database learns the saved file with its time, so that a file
// replaced behind its back is noticed.
void RecordInMediaDatabase(const std::string& path) {
  IDatabaseHandler* handler = GetDatabaseHandler();
  if (!handler || !handler->IsOpen()) return;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data)) return;
  rvdba::IRVDBWrite* write = nullptr;
  if (rvdba::RVDBCreateWrite(&write) != 0 || !write) return;
  write->SetPath(path.c_str());
  write->SetLastWriteTime(&data.ftLastWriteTime);
  write->SetFileFlags(0x1000001);
  write->Execute();
  write->Release();
}

bool SavePass(const Job& job) {
  if (const int delay = TheStore().testDelay; delay > 0) Sleep(static_cast<DWORD>(delay));
  if (job.train && job.database->Train() != GXR_Ok) Log("training before the save failed");
  CCBMemoryStream first;
  CCBMemoryStream retried;
  CCBMemoryStream* saved = &first;
  if (job.database->Save(first) != GXR_Ok) {
    // The HMM database writes models only: faces learnt before its first
    // training cannot be saved and would be lost at the exit. Training
    // makes the models; a database that still cannot save stays unsaved.
    if (job.train || job.database->Train() != GXR_Ok || job.database->Save(retried) != GXR_Ok) {
      Log("the database did not save: " + job.path);
      return false;
    }
    saved = &retried;
  }
  CCBMemoryStream& bytes = *saved;
  const std::string content(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
  if (!WritePrivateFile(job.path, content)) {
    Log("the database file could not be written: " + job.path);
    return false;
  }
  if (job.number != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(job.number));
    if (!WritePrivateFile(MirvoIndexPath(job.path), text)) {
      Log("the number file could not be written: " + MirvoIndexPath(job.path));
      return false;
    }
    RecordInMediaDatabase(job.path);
  }
  return true;
}

UINT MirvoSaveLoop(LPVOID) {
  Store& store = TheStore();
  SetEvent(store.started);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
  for (;;) {
    WaitForSingleObject(store.work, INFINITE);
    Job job;
    {
      std::lock_guard guard(store.job);
      job = store.slot;
      store.slot = Job();
    }
    if (!job.database || job.path.empty()) {
      if (job.database) job.database->Release();
      return 0;
    }
    // Shown in the main window's activity indicator while the pass lasts.
    CBackgroundActivity activity(59800, nullptr);
    std::lock_guard guard(store.database);
    const bool saved = SavePass(job);
    // A failed save of the held database leaves it changed, so that the
    // next request (and the exit's) tries again instead of losing it.
    if (!saved && job.database == store.held) store.changed = true;
    store.lastSucceeded = saved;
    job.database->Release();
    store.pending = false;
    SetEvent(store.done);
  }
}

void CloseMachinery(Store& store) {
  for (HANDLE* handle : {&store.work, &store.done, &store.started}) {
    if (*handle) CloseHandle(*handle);
    *handle = nullptr;
  }
}

bool EnsureMachinery() {
  Store& store = TheStore();
  std::lock_guard guard(MachineryLock());
  if (store.thread) return true;
  store.work = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  store.done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  store.started = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  if (!store.work || !store.done || !store.started) {
    CloseMachinery(store);
    return false;
  }
  CRVTessoThread* thread = BeginTessoThread(&MirvoSaveLoop, nullptr, "Mirvo save loop",
                                            GetThreadPriority(GetCurrentThread()), 0, CREATE_SUSPENDED);
  if (!thread) {
    CloseMachinery(store);
    return false;
  }
  thread->m_bAutoDelete = FALSE;
  thread->ResumeThread();
  if (WaitForSingleObject(store.started, 10000) != WAIT_OBJECT_0) {
    // A thread that never came up holds nothing; it is left to end alone.
    Log("the save thread did not start");
    CloseMachinery(store);
    return false;
  }
  store.thread = thread;
  return true;
}

struct ProgressMessage {
  explicit ProgressMessage(bool show) {
    window = show ? CKestruneDlg::GetMainDlg() : nullptr;
    if (window)
      window->ShowProgressMessageText("You recently worked on the Mirvo. These changes are still being saved...",
                                      CKestruneDlg::kPlainWaitTemplate, FALSE);
  }
  ~ProgressMessage() {
    if (window) window->CloseProgressMessage();
  }
  CKestruneDlg* window;
};

bool ReadNumberFile(const std::string& path, unsigned& number) {
  std::string text;
  if (CRVIniFileIO::ReadFile(path.c_str(), text, 64) != ERROR_SUCCESS || text.empty()) return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  if (end == text.c_str() || value >= 0x7FFFFFFF) return false;
  number = static_cast<unsigned>(value);
  return true;
}

MirvoRef<IGXRDatabase> CreateFaceDatabase() {
  IGXRManager* made = nullptr;
  GetFaceDetectorAndManager(nullptr, &made);
  MirvoRef<IGXRManager> manager(made);
  if (!manager) return nullptr;
  int length = 0;
  manager->GetVersion(nullptr, length);
  MirvoRef<IGXRContainer> system;
  if (!LoadMirvoSystemData(*manager, system)) {
    Log("the system data does not load: " + GetMirvoDataFile("sys.afp"));
    return nullptr;
  }
  return MirvoRef<IGXRDatabase>(CreateMirvoFaceDatabase(*manager, system));
}

bool HasHeldDatabase() {
  Store& store = TheStore();
  std::lock_guard guard(store.database);
  return store.held != nullptr;
}

// Saves what is pending, then lets go of the held database; at the exit a
// change that failed to save is logged.
void SaveAndLetGoOfHeld(bool atExit) {
  Store& store = TheStore();
  if (RequestMirvoSave(nullptr, nullptr, -1, MirvoTrainBeforeSave())) WaitForMirvoSave(true);
  std::lock_guard guard(store.database);
  if (atExit && store.changed) Log("face data left unsaved at exit");
  if (store.held) store.held->Release();
  store.held = nullptr;
  store.heldNumber = 0;
  store.changed = false;
}

}  // namespace

bool MirvoTrainBeforeSave() {
  // The face dialog's "Always learn for each allocation": a database not
  // trained after each assignment is trained before it is saved.
  static CRegBOOL alwaysTrain("QHSonvex", "AlwaysTrain", TRUE, 0);
  static const bool loaded = (alwaysTrain.Load(), true);
  (void)loaded;
  return !alwaysTrain;
}

std::string MirvoIndexPath(const std::string& databasePath) { return databasePath + ".idx"; }

void LockMirvoDatabase() { TheStore().database.lock(); }

void UnlockMirvoDatabase() { TheStore().database.unlock(); }

int OpenMirvoDatabase(IGXRDatabase** database, int* nextNumber, bool showProgress) {
  if (database) *database = nullptr;
  if (!EnsureMachinery()) return 0;
  Store& store = TheStore();
  ProgressMessage progress(showProgress);
  if (!HasHeldDatabase()) {
    // A file replaced behind the media database's back (a restored backup
    // of one of them) no longer fits its face regions: made anew from them.
    const std::string path = GetMirvoDatabasePath();
    if (!IsMirvoDatabaseFileCurrent(path)) {
      if (!RebuildMirvoDatabase(false)) return 0;
      WaitForMirvoSave(true);
    }
  }
  std::lock_guard guard(store.database);
  if (!store.held) {
    store.heldNumber = 0;
    MirvoRef<IGXRDatabase> made = CreateFaceDatabase();
    if (!made) return 0;
    const std::string path = GetMirvoDatabasePath();
    if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      CCBFileStream stream(path.c_str(), false);
      if (!stream.IsOpen() || made->Load(stream) != GXR_Ok) {
        Log("the face database does not load: " + path);
        return 0;
      }
      unsigned number = 0;
      if (ReadNumberFile(MirvoIndexPath(path), number)) store.heldNumber = static_cast<int>(number) + 1;
    }
    if (store.heldNumber == 0) store.heldNumber = made->GetSize() + 1;
    store.held = made.release();
    store.changed = false;
  }
  if (database) {
    store.held->AddRef();
    *database = store.held;
  }
  if (nextNumber) *nextNumber = store.heldNumber;
  return 1;
}

void MarkMirvoDatabaseChanged(int nextNumber) {
  Store& store = TheStore();
  std::lock_guard guard(store.database);
  if (!store.held) return;
  if (nextNumber != -1) store.heldNumber = nextNumber;
  store.changed = true;
}

bool RequestMirvoSave(IGXRDatabase* database, const char* path, int nextNumber, bool train) {
  if (!EnsureMachinery()) return false;
  Store& store = TheStore();
  IGXRDatabase* target = database;
  int number = nextNumber;
  {
    std::lock_guard guard(store.database);
    if (!target || target == store.held) {
      target = store.held;
      if (!target || !store.changed) {
        SetEvent(store.done);
        return true;
      }
      store.changed = false;
      if (number == -1) number = store.heldNumber;
    }
    target->AddRef();
  }
  if (number == -1) number = 0;
  const std::string file = path && *path ? std::string(path) : GetMirvoDatabasePath();
  {
    std::lock_guard guard(store.job);
    // Requests before the thread takes the job collapse into one.
    if (store.slot.database) store.slot.database->Release();
    store.slot = Job{target, file, number, train};
    store.pending = true;
    ResetEvent(store.done);
    SetEvent(store.work);
  }
  return true;
}

bool WaitForMirvoSave(bool wait) {
  Store& store = TheStore();
  if (!store.done) return true;
  if (WaitForSingleObject(store.done, wait ? INFINITE : 0) != WAIT_OBJECT_0) return false;
  ResetEvent(store.done);
  return true;
}

bool IsMirvoSavePending() { return TheStore().pending; }

bool DidLastMirvoSaveSucceed() { return TheStore().lastSucceeded; }

void StopMirvoSaveThread() {
  Store& store = TheStore();
  if (!store.thread) return;
  SaveAndLetGoOfHeld(true);
  {
    std::lock_guard guard(store.job);
    if (store.slot.database) store.slot.database->Release();
    store.slot = Job();
    SetEvent(store.work);
  }
  std::lock_guard guard(MachineryLock());
  WaitForSingleObject(store.thread->m_hThread, INFINITE);
  delete store.thread;
  store.thread = nullptr;
  CloseMachinery(store);
}

bool RemovePersonsFromMirvoDatabase(const int* ids, int count, const char* path) {
  if (IsMirvoDialogOpen() || !ids || count < 0) return false;
  Store& store = TheStore();
  // No face data yet: nothing to remove, and no empty file to write.
  if (!HasHeldDatabase() && GetFileAttributes(GetMirvoDatabasePath().c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  IGXRDatabase* database = nullptr;
  {
    ProgressMessage progress(true);
    if (!OpenMirvoDatabase(&database, nullptr, false)) return false;
  }
  MirvoRef<IGXRDatabase> reference(database);
  bool removed = true;
  {
    // The held database itself: a copy edited beside it would be saved over
    // by the next save of the held one.
    std::lock_guard guard(store.database);
    const int n = count == 0 ? 1 : count;
    for (int i = 0; i < n && removed; ++i) {
      removed = database->RemoveFeature(static_cast<unsigned>(ids[i])) == GXR_Ok;
      if (i > 0 || removed) store.changed = true;
    }
  }
  if (!removed) return false;
  // The number file stays as it is.
  return RequestMirvoSave(nullptr, path, 0, false);
}

void ReleaseHeldMirvoDatabase() { SaveAndLetGoOfHeld(false); }

void SetMirvoSaveDelayForTest(int milliseconds) { TheStore().testDelay = milliseconds; }

void SetMirvoDialogOpen(bool open) { TheStore().dialogOpen = open; }

bool IsMirvoDialogOpen() { return TheStore().dialogOpen; }
