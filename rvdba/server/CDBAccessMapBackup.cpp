#include <string>

#include "platform/base/CString.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplacingFile.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbService.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

constexpr const char* kBackupFormat = "DBBackup\\Tavik_";
constexpr const char* kTemporaryName = "Temp";
constexpr const char* kTemporaryExtension = "fdb";

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The path the engine opens: the Linux path of a local file; a server's own
// path stays as it is.
std::string EnginePath(const std::string& path, bool local) {
  if (!local) return path;
  std::string linuxPath;
  if (!platform::ToLinuxPath(path, linuxPath))
    throw CIBPPExtensionException("CDBAccessMap::Backup", "no local path for " + path, RVDB_E_INVALIDARG);
  return linuxPath;
}

// Attachments to the database other than the calling thread's own one:
// other threads', other processes', and the engine's own are not counted.
int64_t ForeignAttachments(CDBAccess& access) {
  fb::FbTransaction transaction(access.GetDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency, fb::TLR::lrWait);
  transaction.Start();
  fb::FbStatement statement(access.GetDatabase(), transaction,
                            "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID<>CURRENT_CONNECTION AND "
                            "COALESCE(MON$SYSTEM_FLAG,0)=0");
  statement.Execute();
  int64_t count = 0;
  if (statement.Fetch()) statement.Get(1, count);
  return count;
}

// The background program needs a moment after its end before the engine
// has dropped its attachment; a restore waits this long at most for it.
constexpr uint32_t kKorpEndMs = 60000;
constexpr uint32_t kAttachmentGoneMs = 5000;

// Foreign attachments, polled until they are gone or `waitMs` has passed.
int64_t ForeignAttachmentsAfter(CDBAccessMap& map, uint32_t waitMs) {
  constexpr uint32_t kStepMs = 50;
  for (uint32_t waited = 0;; waited += kStepMs) {
    const int64_t count = ForeignAttachments(*map.GetDBAccessPtr());
    if (count == 0 || waited >= waitMs) return count;
    Sleep(kStepMs);
  }
}

}  // namespace

void CDBAccessMap::Backup(const std::string& databaseFile, const std::string& target) {
  static const char* const where = "CDBAccessMap::Backup";
  CRVDBTrace::Write(3, "CDBAccessMap::Backup : ", databaseFile + " to " + target);
  if (const uint32_t code = CheckDirectory(FolderOf(target)))
    throw CIBPPExtensionException(where, "CheckDirectory failed ", code);
  const std::string host = Host();
  if (!host.empty()) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (password_.empty()) GetPassword();
    if (password_.empty()) throw CIBPPExtensionException("CDBAccess::GetPasssword()", "empty", RVDB_E_FAIL);
  }
  fb::FbService service(host, CDBAccess::UserName(host), host.empty() ? std::string() : password_);
  service.Connect();
  service.Backup(EnginePath(databaseFile, !serverMode_), EnginePath(target, true));
  if (!service.Log().empty()) CRVDBTrace::Write(3, "Backup returned : ", service.Log().front());
  service.Disconnect();
}

uint32_t CDBAccessMap::BackupTo(const std::string& target) {
  return RunInRetryScope([&] {
    CRVDBTrace::Write(3, "CDBAccessMap::BackupTo : ", "");
    VerifyDBFolder();
    const std::string database = DatabaseFilePath();
    // A user's own database that was never made has nothing to back up.
    if (userDependent_ && !IsFile(database)) return;
    Backup(database, target);
  });
}

uint32_t CDBAccessMap::GetBackupFilePath(int number, CString& path) {
  return RunInRetryScope([&] {
    VerifyDBFolder();
    path = CString(FolderOf(DatabaseFilePath()) + kBackupFormat + std::to_string(number) + ".FBK");
  });
}

uint32_t CDBAccessMap::RestoreBackup(const std::string& backupFile) {
  CRVDBTrace::Write(3, "CDBAccessMap::RestoreBackup ", backupFile);
  bool korpRan = false;
  uint32_t code = RunInRetryScope([&] {
    VerifyDBFolder();
    const std::string database = DatabaseFilePath();
    // The one temporary name of earlier builds, left by a restore cut short.
    const std::string earlier = FolderOf(database) + kTemporaryName + "." + kTemporaryExtension;
    if (IsFile(earlier)) {
      CRVDBTrace::Write(2, "", "CDBAccessMap::RestoreBackup temporary restored still exists");
      DeleteFile(earlier.c_str());
    }
    const std::string host = Host();
    if (!host.empty()) {
      std::lock_guard<std::recursive_mutex> guard(lock_);
      if (password_.empty()) GetPassword();
      if (password_.empty()) throw CIBPPExtensionException("CDBAccess::GetPasssword()", "empty", RVDB_E_FAIL);
    }
    // A server replaces its file itself and refuses while the database is in use.
    if (serverMode_) {
      CloseAll();
      fb::FbService service(host, CDBAccess::UserName(host), password_);
      service.Connect();
      service.Restore(EnginePath(backupFile, true), database, 0, true);
      return;
    }
    // The restored file is made beside the database under a name of this
    // program's own and replaces it whole, flushed; whatever fails or ends
    // the restore on the way leaves the database as it was. The engine
    // makes the file itself and never over one: the reserved name is
    // freed for it.
    platform::ReplacingFile restored;
    if (!restored.Create(database.c_str(), false, platform::ReplacingFile::Naming::kTargetsExtension))
      throw CIBPPExtensionException("CDBAccessMap::RestoreBackup", "no temporary file beside " + database, RVDB_E_FAIL);
    const std::string temporary = restored.GetTemporaryPath();
    DeleteFile(temporary.c_str());
    {
      fb::FbService service(host, CDBAccess::UserName(host), std::string());
      service.Connect();
      service.Restore(EnginePath(backupFile, true), EnginePath(temporary, true));
      if (!service.Log().empty()) CRVDBTrace::Write(3, "Restore returned : ", service.Log().front());
    }
    if (!IsFile(temporary))
      throw CIBPPExtensionException("CDBAccessMap::RestoreBackup", "no restored file " + temporary, RVDB_E_FAIL);
    // A backup cut short or damaged can end the engine's restore without an
    // error, leaving a file it never brought online (an empty or a part
    // catalogue): only a restored file that is online takes the database's
    // place.
    try {
      const std::string restoredPath = EnginePath(temporary, true);
      fb::FbDatabase check(host.empty() ? restoredPath : host + ":" + restoredPath, CDBAccess::UserName(host),
                           host.empty() ? std::string() : password_);
      check.Connect();
      int64_t shutdown = 1;
      {
        fb::FbTransaction transaction(check, fb::TAM::amRead, fb::TIL::ilConcurrency, fb::TLR::lrWait);
        transaction.Start();
        fb::FbStatement statement(check, transaction, "SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE");
        statement.Execute();
        if (statement.Fetch()) statement.Get(1, shutdown);
      }
      check.Disconnect();
      if (shutdown != 0)
        throw CIBPPExtensionException("CDBAccessMap::RestoreBackup", "the restore did not finish " + temporary,
                                      RVDB_E_FAIL);
    } catch (const fb::FbException& error) {
      throw CIBPPExtensionException("CDBAccessMap::RestoreBackup",
                                    "the restored file does not open: " + error.ErrorMessage(), RVDB_E_FAIL);
    }
    // Replacing a file that another attachment has open would leave that
    // attachment writing into a file nobody reads, or, copied into, corrupt
    // the database: the restore waits for the others to end. The background
    // program holds an attachment for its whole run, so it is asked to end
    // first and started again afterwards only when it ran.
    CloseAll();
    korpRan = korpRan || CDBAccess::IsKORPRunning();
    if (!CDBAccess::StopKORP(kKorpEndMs))
      throw CIBPPExtensionException("CDBAccessMap::RestoreBackup", "the background program did not end",
                                    RVDB_E_SHARING);
    if (ForeignAttachmentsAfter(*this, korpRan ? kAttachmentGoneMs : 0))
      throw CIBPPExtensionException("CDBAccessMap::RestoreBackup", "the database is in use by another connection",
                                    RVDB_E_SHARING);
    CloseAll();
    if (!restored.Commit()) {
      const DWORD error = GetLastError();
      CRVDBTrace::Write(2, "CDBAccessMap::RestoreBackup could not replace the db-file. Last error: ",
                        std::to_string(error));
      throw CIBPPExtensionException("CDBAccessMap::RestoreBackup",
                                    "could not replace the database file, last error " + std::to_string(error),
                                    error == ERROR_SHARING_VIOLATION ? RVDB_E_SHARING : RVDB_E_FAIL);
    }
  });
  if (!korpRan) return code;
  const uint32_t started = CDBAccess::StartKORP(1);
  return IsNegative(code) ? code : started;
}

}  // namespace rvdba
