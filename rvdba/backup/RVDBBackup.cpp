#include "rvdba/backup/RVDBBackup.h"

#include <string>

#include "platform/base/CString.h"
#include "platform/files/FileApi.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

constexpr int kBackupSetMember = 0x01000000;
constexpr int kContainsAllBits = 6;

// Releases a reference-counted object of the library when it goes.
template <class T>
struct Held {
  ~Held() {
    if (object) object->Release();
  }
  T* object = nullptr;
};

[[noreturn]] void RaiseFileError(const char* what, const std::string& path, DWORD error) {
  throw CIBPPExtensionException("RVDBDDeleteAllEntries",
                                std::string(what) + " \"" + path + "\" LastError " +
                                    std::to_string(error),
                                RVDB_E_FAIL);
}

// Deletes the backup set's files from disk; a negative factory result ends
// the call with it.
uint32_t DeleteBackupSetFiles() {
  Held<IRVDBCondition> condition;
  uint32_t code = RVDBCreateColumnConditionInt(&condition.object, &RVDBF_C_FileFlags, kBackupSetMember, kContainsAllBits);
  if (IsNegative(code)) return code;
  Held<IRVDBRead> read;
  code = RVDBCreateRead(condition.object, &read.object);
  if (IsNegative(code)) return code;
  code = read.object->AddColumnOfInterest(RVDBF_Path, 0);
  if (IsNegative(code)) return code;
  code = read.object->Execute(-1);
  if (IsNegative(code)) return code;
  for (;;) {
    Held<IRVDBDataSet> row;
    if (IsNegative(read.object->Fetch(&row.object))) break;
    CString pathText;
    if (IsNegative(row.object->GetPath(&pathText))) continue;
    const std::string path = pathText.GetString();
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      if (!DeleteFile(path.c_str())) RaiseFileError("RVDBDDeleteAllEntries. Failed to delete", path, GetLastError());
    } else {
      const DWORD error = GetLastError();
      if (attributes == INVALID_FILE_ATTRIBUTES && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        RaiseFileError("Failed to find", path, error);
    }
  }
  return RVDB_OK;
}

}  // namespace

uint32_t RVDBBackupTo(LPCSTR target) { return CDBAccessMap::Instance().BackupTo(target ? target : ""); }

uint32_t RVDBRestoreBackup(LPCSTR backupFile) {
  return CDBAccessMap::Instance().RestoreBackup(backupFile ? backupFile : "");
}

uint32_t RVDBGetBackupFilePath(int number, CString& path) {
  return CDBAccessMap::Instance().GetBackupFilePath(number, path);
}

uint32_t RVDBDDeleteAllEntries() {
  uint32_t result = RVDB_OK;
  const uint32_t scope = CDBAccessMap::Instance().RunInRetryScope([&] {
    result = DeleteBackupSetFiles();
    if (IsNegative(result)) return;
    fb::FbTransaction transaction(ThreadDatabase(), fb::TAM::amWrite, fb::TIL::ilConsistency, fb::TLR::lrNoWait);
    transaction.Start();
    fb::FbStatement statement(transaction.Database(), transaction, "EXECUTE PROCEDURE SP_DELETE_ALL_ENTRIES");
    statement.Execute();
    transaction.Commit();
    // The users' rows went with the rest; no connection may keep using an id.
    CDBAccessMap::Instance().ForgetUserIDs();
    CDBAccess::StartKORP(1);
  });
  return IsNegative(scope) ? scope : result;
}

int RVDBAVolumenameExists(LPCSTR volumeName) {
  try {
    fb::FbTransaction transaction(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency, fb::TLR::lrWait);
    transaction.Start();
    fb::FbStatement statement(transaction.Database(), transaction,
                              "SELECT COUNT(*) FROM T_Volume WHERE C_VolumeName=?");
    statement.Set(1, volumeName ? volumeName : "");
    statement.Execute();
    int64_t count = 0;
    if (statement.Fetch()) statement.Get(1, count);
    return count > 0 ? 1 : 0;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(1, "RVDBAVolumenameExists ", error.Origin() + " :\n" + error.ErrorMessage());
    return 0;
  }
}

}  // namespace rvdba
