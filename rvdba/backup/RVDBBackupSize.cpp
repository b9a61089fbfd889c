/*
 * Selects the files a media backup may take and adds up their sizes. Both paths rest on
 * CBackupableConstraint, handed over as a condition object for the read and pasted as text into
 * the SUM query, so a change to it reaches both. A caller's further condition is joined with AND
 * in either path.
 */
#include "rvdba/backup/RVDBBackupSize.h"

#include <new>
#include <string>

#include "rvdba/backup/CBackupableConstraint.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

// Follows a finished WHERE clause, hence the leading AND and the parentheses around the ORs. A
// file passes with no backup row, or when its last write or C_JPXLASTWRITE is later than its
// newest backup. Without a t_visualinfo row that last comparison is with NULL and adds nothing.
constexpr const char* kNotBackedUpSinceChange =
    " AND (NOT EXISTS (SELECT C_RefFileID FROM T_BackupInfo WHERE C_RefFileID=T_Files.C_FileID)"
    " OR C_LastWriteTime>(SELECT MAX(C_BackupTime) FROM T_BackupInfo WHERE C_RefFileID=T_Files.C_FileID)"
    " OR (SELECT C_JPXLASTWRITE FROM t_visualinfo WHERE C_RefFileID=T_Files.C_FileID)>(SELECT MAX(C_BackupTime) "
    "FROM T_BackupInfo WHERE C_RefFileID=T_Files.C_FileID))";

}  // namespace

uint32_t RVDBCreateBackupableRead(IRVDBRead** out, int limitation, IRVDBCondition* further) {
  auto* constraint = new (std::nothrow) CBackupableConstraint(limitation);
  if (!constraint) return RVDB_E_OUTOFMEMORY;
  constraint->AddRef();
  IRVDBCondition* condition = constraint;
  IRVDBCondition* combined = nullptr;
  if (further) {
    const uint32_t code = RVDBCombineConditions(&combined, constraint, further, 0);
    // A missing combination counts as failure even when the code is 0, so 0 is not returned
    // without a read.
    if (!combined) {
      constraint->Release();
      return code ? code : RVDB_E_OUTOFMEMORY;
    }
    condition = combined;
  }
  const uint32_t result = RVDBCreateRead(condition, out);
  if (combined) combined->Release();
  constraint->Release();
  return result;
}

void GetNeededBackupSize_intern(int64_t* size, int limitation, IRVDBCondition* further) {
  if (limitation < 0 || limitation > 2)
    throw CIBPPExtensionException("GetNeededBackupSize_intern", "invalid Limitation!", RVDB_E_INVALIDARG);
  // With further condition F and constraint C the clause becomes WHERE (F) AND (C); the
  // parentheses keep an OR inside one from bypassing the other.
  std::string sql = "SELECT SUM(C_FileSize) FROM T_Files WHERE (";
  if (further) {
    CBaseCondition* condition = CBaseCondition::From(further);
    if (!condition)
      throw CIBPPExtensionException("GetNeededBackupSize_intern", "unknown condition", RVDB_E_INVALIDARG);
    sql += condition->Nested() + ") AND (";
  }
  // The very predicate of the list, so that both take the same files.
  CBackupableConstraint constraint(limitation);
  sql += constraint.Text() + ")";
  if (limitation != 1) sql += kNotBackedUpSinceChange;
  auto transaction = StartReadTransaction();
  fb::FbStatement statement(transaction->Database(), *transaction);
  TraceStatement("IRVDBBackupInfo::GetNeededBackupSize: ", sql);
  statement.Execute(sql);
  int64_t sum = 0;
  // SUM over no rows still gives one row, holding NULL, so the caller's value stays as it was.
  if (statement.Fetch() && statement.Get(1, sum) && size) *size = sum;
  statement.Close();
  transaction->Rollback();
}

uint32_t RVDBGetNeededBackupSize(int64_t* size, int limitation, IRVDBCondition* further) {
  return CDBAccessMap::Instance().RunInRetryScope([&] { GetNeededBackupSize_intern(size, limitation, further); });
}

}  // namespace rvdba
