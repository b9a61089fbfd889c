#pragma once
// The process-wide map of the per-thread connections, keyed by thread id,
// and what they share: the database file, the server host, the database
// user's password, the collation cache and the start-up lock. Every
// operation of the database layer enters through GetDBAccessPtr, which
// attaches a thread's connection on its first use and, once per process,
// cleans up after earlier runs and checks the schema.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {
class LogFileStream;
}

class CString;

namespace rvdba {

class CDBAccess;
class CDBInitLock;

class CDBAccessMap {
 public:
  static constexpr const char* kDatabaseFile = "tavik.fdb";
  static constexpr const char* kDefaultAdminPassword = "tulpenrad";
  static constexpr DWORD kInitWaitMs = 20000;

  // The one map of the process.
  static CDBAccessMap& Instance();

  CDBAccessMap();
  ~CDBAccessMap();
  CDBAccessMap(const CDBAccessMap&) = delete;
  CDBAccessMap& operator=(const CDBAccessMap&) = delete;

  // The calling thread's connection, attached; throws CIBPPExtensionException.
  CDBAccess* GetDBAccessPtr();
  // The calling thread's connection, made (not attached) when missing;
  // `attached`, when given, tells whether it is attached.
  CDBAccess* GetOrCreateAccess(bool* attached = nullptr);
  // The calling thread's connection when it is attached, else null; never
  // attaches.
  CDBAccess* AttachedAccess();
  // 0, or 6 when the thread had no connection.
  int Logout();
  void CheckForInit(CDBAccess& access);
  // Ends every thread's connection and the start-up lock (before the
  // database file is replaced); the next use attaches anew.
  void CloseAll();
  // The end of the process: the calling thread's connection is detached and
  // the client library's engine stopped while the program still stands, so
  // that its threads never run into the exit handlers, which the library's
  // own late shutdown would race (a fault or a hang at the end of a run
  // that had quit cleanly). Threads still letting go of their connections
  // are waited for, at most `otherThreads`. Later uses fail at once,
  // without repairs.
  void EndOfProcess(std::chrono::milliseconds otherThreads = std::chrono::seconds(2));
  bool HasEnded() const { return ended_.load(); }
  // From any thread, when the program is asked to end: a first start's
  // creation of the catalogue in progress is stopped (its transaction rolls
  // back; the next start makes the catalogue anew), and none starts again in
  // this run. Does nothing once the catalogue is ready.
  void CancelCatalogueCreation();
  bool IsCatalogueCreationCancelled() const { return creationCancelled_.load(); }
  // Whether a connection runs the catalogue's check right now.
  bool IsCheckingCatalogue();
  // Whether the first login of this run has to make the catalogue (or is
  // checking it right now): a local catalogue file that does not exist yet.
  // False once the catalogue is ready, for a server's catalogue, and when
  // its folder cannot be found (the login reports that).
  bool IsCatalogueToBeMade();
  // Every connection looks its user's row up again (after T_User was emptied).
  void ForgetUserIDs();

  uint32_t Login(int level, const char* tracePath, bool append);
  uint32_t DispatchEvents();
  // Dispatches the calling thread's events only when it is attached already:
  // a periodic caller must not open the database for a thread that never
  // used it. 0 when there was nothing to do.
  uint32_t DispatchPendingEvents();
  // The retry scope of a flat entry point: runs `work`, and again while this
  // thread's connection asks for it after a failure (at most
  // CRetryFrame::kMaxRetries more times); returns 0 or the scope's code,
  // leaving the diagnostics of a give-up as the last-error text.
  uint32_t RunInRetryScope(const std::function<void()>& work);
  uint32_t GetUserID(short& id);
  uint32_t RVDBGetDatabaseLocation(CString& folder);

  // Works out the database file path once; throws when it cannot.
  void VerifyDBFolder();
  // The database folder (drive form, trailing backslash) of `userName`, or
  // the shared one for "", made with its registry value when missing.
  int VerifyDBFolder(std::string& folder, const std::string& userName);
  static uint32_t CheckDirectory(const std::string& path);

  // Fills the password of the database user (server mode).
  void GetPassword();
  // 31 different printable characters without blank " ' - ?, then a zero.
  static void GeneratePassword(char buffer[32]);
  void ForgetPassword();
  // The setting DefaultAdminPassword, or the server's factory default.
  static std::string DefaultAdminPassword();

  std::string GetCollation_intern(int index);

  // Backup and restore through the engine's service manager; paths in drive
  // form. Backup runs to the end of the service's output, so the target is
  // complete when it returns; throws on failure.
  void Backup(const std::string& databaseFile, const std::string& target);
  // Backs the database up into `target` in a retry scope: 0 or the scope's
  // code; a per-user database whose file does not exist gives 0 and no file.
  uint32_t BackupTo(const std::string& target);
  // Replaces the database by the restored backup. Refused with
  // RVDB_E_SHARING while any attachment but the calling thread's is open;
  // otherwise every connection of the map is ended and the restored file is
  // renamed over the database file, never copied into it. Then 0 or the
  // code of starting the background program.
  uint32_t RestoreBackup(const std::string& backupFile);
  // The database folder + "DBBackup\Tavik_<number>.FBK".
  uint32_t GetBackupFilePath(int number, CString& path);

  // The database file: drive form (local) or the server's path.
  std::string DatabaseFilePath();
  // What the client library opens: the Linux path (empty when the drive
  // path names no local file), or the server's path.
  std::string DatabaseOpenPath();
  std::string Host();
  bool IsInitialised();

 private:
  std::string InitLockFile();

  // Serialises attaching, the start-up check and the shared settings below.
  std::recursive_mutex lock_;
  // Guards only the map of connections, so that looking up one's own
  // connection never waits for an attach in progress. Taken after lock_.
  std::mutex accessesLock_;
  std::map<DWORD, std::unique_ptr<CDBAccess>> accesses_;
  // Told whenever a thread's connection has gone.
  std::condition_variable released_;
  std::atomic<bool> ended_{false};
  // The creation cancelled, and the connection running the check meanwhile
  // (initialised_ below is written under checkingLock_ too).
  std::atomic<bool> creationCancelled_{false};
  std::mutex checkingLock_;
  CDBAccess* checking_ = nullptr;
  std::string userName_;
  bool userDependent_ = false;
  bool initialised_ = false;
  bool serverMode_ = false;
  std::string databaseFolder_;
  std::string databaseFilePath_;
  std::string host_;
  std::string password_;
  std::string collationCache_[2];
  std::unique_ptr<CDBInitLock> initLock_;
  std::unique_ptr<platform::LogFileStream> trace_;
};

}  // namespace rvdba
