#pragma once
// One thread's connection to the media database: the attachment with the
// path, host and password it was made with, the user's id in T_User and the
// last error text. It is also the retry frame's exception handler of its
// thread: HandleException decides whether a failed operation is tried again
// and applies the remedies (waiting for locks, creating the missing database,
// the schema check, reattaching, repairs of keys and volume rows, the switch
// to the loopback server).

#include <cstdint>
#include <memory>
#include <string>

#include "rvdba/frame/IRVDBExceptionHandler.h"

namespace rvdba {

struct CRetryState;
class CDBAccessMap;
class CReadStatementPool;

namespace fb {
class FbDatabase;
class FbEvents;
class FbException;
}  // namespace fb

class CDBAccess : public IRVDBExceptionHandler {
 public:
  // Remedies already applied in one retry state (CRetryState::flags).
  enum Flags : uint32_t {
    kVerifyDBObjects = 0x0002,
    kCreateDatabase = 0x0004,
    kFileRetry = 0x0008,
    kShutdownServer = 0x0010,
    kRemoveDoubles = 0x0020,
    kUseTcp = 0x0040,
    kRepairNullConstraints = 0x0080,
    kCheckRights = 0x0100,
    kReconnect = 0x0200,
    kResetPasswords = 0x0400,
  };
  static constexpr const char* kDefaultUser = "tavik";
  static constexpr const char* kEmbeddedUser = "SYSDBA";

  // `map` is the map that holds the connection (the process's map for null).
  explicit CDBAccess(CDBAccessMap* map = nullptr);
  virtual ~CDBAccess();
  CDBAccess(const CDBAccess&) = delete;
  CDBAccess& operator=(const CDBAccess&) = delete;

  // The attached database; throws CIBPPExtensionException (out of memory) without one.
  fb::FbDatabase& GetDatabase();
  bool IsAttached() const;
  // Attaches when not attached; `path` is the database file (Linux path, or
  // the server's path with a host). Errors of the attach pass unchanged.
  void Attach(const std::string& path, const std::string& host, const std::string& password);
  void CloseDatabase();
  // The event registrations of this attachment (made on first use).
  fb::FbEvents& Events();
  // Those registrations when any were made, else null.
  fb::FbEvents* EventsIfMade() { return events_.get(); }
  // The read statements this attachment keeps prepared (made on first use).
  CReadStatementPool& ReadStatements();

  short GetUserID();
  short GetUserID_local(bool mayInsert);
  // The user's row is looked up (or made) again on the next GetUserID.
  void ForgetUserID() { userIdNotCached_ = true; }
  void VerifyDBObjects();
  void CleanupDynamicObjects();

  // IRVDBExceptionHandler: HandleException_intern.
  bool HandleException(const fb::FbException& error, CRetryState& state) override;
  bool HandleException_intern(const fb::FbException& error, CRetryState& state);
  void SetLastErrorText(const CRetryState& state);
  void SetLastErrorText(const std::string& text) { lastError_ = text; }
  const std::string& GetLastErrorText() const { return lastError_; }

  // Remedies; each returns whether the operation may be tried again.
  bool CreateDatabase(CRetryState& state);
  bool VerifyDBObjectsOnce(CRetryState& state);
  bool Reconnect(CRetryState& state);
  bool RemoveDoublesFromTCatAssign(CRetryState& state);
  bool CallUniqueVolumeProc(CRetryState& state);
  bool RepairNullTolerantConstraints(CRetryState& state);
  bool CheckRightsOnDBDir(CRetryState& state);
  // Starts the program's database server when it does not run and attaches
  // again; at most four starts per state, the second one switching to TCP/IP.
  bool RestartServer(CRetryState& state);
  bool ShutdownServerOnce(CRetryState& state);
  bool ResetGeneratedPasswords(CRetryState& state);
  void AppendCollationReport(CRetryState& state);
  void AppendSecurityDatabaseReport(CRetryState& state);
  // The server program of the installation (drive form), which must exist:
  // 0, the registry's code, or RVDB_E_SERVER_ACCESS.
  static uint32_t GetServerExePath(std::string& path, CRetryState& state);

  // Ends the program's database server: 0, or RVDB_E_FAIL when one of its
  // processes could not be ended.
  static int ShutdownServer();
  // Ends every process started as `path` (drive form) or with its file
  // name, never this one; false when one could not be ended.
  static bool TerminateProc(const std::string& path);
  // Starts the background program: 0 plain, 1 "/watchdirchanged",
  // 2 "/shutdownkorp"; RVDB_E_INVALIDARG for any other option, RVDB_E_FAIL
  // when it cannot be started.
  static uint32_t StartKORP(int option);
  // Whether a process of the background program runs.
  static bool IsKORPRunning();
  // Asks the background program to end ("/shutdownkorp") and waits up to
  // `timeoutMs` until no process of it is left; true when none runs any more.
  static bool StopKORP(uint32_t timeoutMs);

  const std::string& Host() const { return host_; }
  void SetHost(const std::string& host) { host_ = host; }
  const std::string& Path() const { return path_; }
  // The name handed to the client library: the path, or "host:path".
  std::string ConnectionString() const;
  // The database user: the embedded engine's owner SYSDBA for a local file
  // (it checks no password), else the setting User, by default "tavik".
  static std::string UserName(const std::string& host);
  // The name of the logged-on user, "" when it cannot be had.
  static std::string CurrentUserName();

 private:
  bool SwitchToTcp(CRetryState& state);
  bool HandleFileError(const fb::FbException& error, CRetryState& state);
  bool GiveUp(const fb::FbException& error, CRetryState& state);

  CDBAccessMap& Map();

  CDBAccessMap* map_;
  std::unique_ptr<fb::FbDatabase> database_;
  std::unique_ptr<fb::FbEvents> events_;
  // Ends before the attachment it was prepared in.
  std::unique_ptr<CReadStatementPool> readStatements_;
  std::string password_;
  std::string host_;
  std::string lastError_;
  bool userIdNotCached_ = true;
  short userId_ = 0;
  std::string path_;
};

}  // namespace rvdba
