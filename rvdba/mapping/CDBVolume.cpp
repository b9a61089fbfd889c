/*
 * Finds a T_Volume row by path, by location with serial or network root, or by id, and hands it
 * out as a reference-counted object. The construct functions only build the condition that follows
 * CDBVolume::kSelect; SelectVolume runs it, and CDBVolume copies the row, so the object outlives
 * the statement. Deletion works directly on the tables and takes the volume's folders and files
 * along.
 */
#include "rvdba/mapping/CDBVolume.h"

#include <sstream>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/CDBLocationInfo.h"
#include "rvdba/mapping/RVDBLocationClause.h"
#include "rvdba/mapping/RVDBVolumeRoot.h"
#include "rvdba/mapping/RVDBWork.h"

namespace rvdba {

namespace {

[[noreturn]] void ThrowNull(const char* message) {
  throw CIBPPExtensionException("CDBVolume::Init", message, RVDB_E_INVALIDARG);
}

// Runs the selection in a read transaction and hands out the row's object;
// no row gives RVDB_E_NO_DIRECTORY.
uint32_t SelectVolume(IRVDBVolume** out, const std::string& sql, const char* tracePrefix) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  bool found = false;
  const uint32_t result = RunWork([&] {
    auto transaction = StartReadTransaction();
    TraceStatement(tracePrefix, sql);
    fb::FbStatement statement(transaction->Database(), *transaction, sql);
    statement.Execute();
    found = statement.Fetch();
    if (found) {
      auto* volume = new CDBVolume(statement);
      // This reference belongs to the caller, who has to release it.
      volume->AddRef();
      *out = volume;
    }
    transaction->Commit();
    return true;
  });
  // The commit can fail after the object was made. Its reference is dropped here, so an error code
  // never comes with an object.
  if (result != RVDB_OK) {
    if (*out) (*out)->Release();
    *out = nullptr;
    return result;
  }
  return found ? RVDB_OK : RVDB_E_NO_DIRECTORY;
}

}  // namespace

CDBVolume::CDBVolume(const fb::FbStatement& row) { Init(row); }

void CDBVolume::Init(const fb::FbStatement& row) {
  // The numbers below are positions in the column list of kSelect and must change with it. A
  // missing required value throws out of the constructor, so no half-filled object is handed out.
  status_ = RVDB_E_FAIL;
  if (!row.Get(1, drive_)) ThrowNull("no drive!");
  if (!row.Get(2, volumeName_)) ThrowNull("no volumename!");
  if (!row.Get(3, serial_)) ThrowNull("no volume nr!");
  if (!row.Get(4, fileSystemName_)) ThrowNull("no FS name!");
  int32_t location = 0;
  if (!row.Get(5, location)) ThrowNull("no valid location!");
  location_ = location;
  row.Get(6, volumeId_);
  status_ = RVDB_OK;
}

uint32_t IRVDBVolume::ConstructLocalVolume(IRVDBVolume** out, const char* path) {
  if (out) *out = nullptr;
  if (!path || !*path) return RVDB_E_INVALIDARG;
  const CDBLocationInfo location(path);
  if (!location.valid) return RVDB_E_NO_DRIVE;
  std::ostringstream sql;
  sql << CDBVolume::kSelect;
  try {
    // The clause is built outside RunWork, so its exception is turned into a return code here.
    location.AppendLocationClause(sql);
  } catch (const CIBPPExtensionException& error) {
    return error.ErrorCode();
  }
  return SelectVolume(out, sql.str(), "IRVDBVolume::ConstructLocalVolume ");
}

uint32_t IRVDBVolume::ConstructVolume(IRVDBVolume** out, int location, int serial, const char* networkRoot) {
  if (out) *out = nullptr;
  std::ostringstream sql;
  sql << CDBVolume::kSelect << " C_Location=" << location;
  // Local kinds are matched by serial: location 1 and serial 1234 give C_Location=1 AND
  // C_VolumeSerial=1234.
  if (location >= 1 && location <= 3) {
    sql << " AND C_VolumeSerial=" << serial;
  } else if (location == 4) {
    // A share is matched by its root text instead, and a null root counts as empty text.
    sql << " AND C_Drive=" << SqlQuote(WithTrailingSeparator(networkRoot ? networkRoot : ""));
  } else {
    if (CRVDBTrace::Enabled(2)) CRVDBTrace::Write(2, "IRVDBVolume::ConstructVolume ", sql.str());
    return RVDB_E_INVALIDARG;
  }
  return SelectVolume(out, sql.str(), "IRVDBVolume::ConstructVolume ");
}

uint32_t IRVDBVolume::Construct(IRVDBVolume** out, int volumeId) {
  if (out) *out = nullptr;
  return SelectVolume(out, std::string(CDBVolume::kSelect) + " C_VolumeID=" + std::to_string(volumeId),
                      "IRVDBVolume::Construct ");
}

uint32_t RVDBDeleteVolume(int volumeId) {
  const std::string id = std::to_string(volumeId);
  return RunWork([&] {
    fb::FbTransaction transaction(ThreadDatabase(), fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrWait);
    transaction.Start();
    fb::FbStatement statement(transaction.Database(), transaction);
    // Files go first because the subselect finds them through the T_Directory rows that the next
    // statement removes. The deletes share one transaction, so they take effect together at the
    // commit. Row counts are not looked at, so an id without rows is not reported.
    statement.Execute(
        "DELETE FROM T_Files WHERE C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_RefVolumeID=" +
        id + ")");
    statement.Execute("DELETE FROM T_Directory WHERE C_RefVolumeID=" + id);
    statement.Execute("DELETE FROM T_Volume WHERE C_VolumeID=" + id);
    transaction.Commit();
    return true;
  });
}

}  // namespace rvdba
