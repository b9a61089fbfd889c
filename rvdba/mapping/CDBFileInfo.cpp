/*
 * Finds the id of a file's row from its name, folder and volume, and can have the row written when
 * it is missing. The constructor splits the path once and keeps the name already quoted, so
 * GetFileID just joins the parts into one query.
 */
#include "rvdba/mapping/CDBFileInfo.h"

#include <memory>
#include <sstream>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/RVDBFileWriter.h"
#include "rvdba/mapping/RVDBWork.h"

namespace rvdba {

CDBFileInfo::CDBFileInfo(const char* filePath)
    : CDBDirInfo(filePath, true),
      fileName(RvOSAL::RvPath(filePath ? filePath : "").GetFileName().str()),
      quotedFileName(SqlQuote(fileName)),
      path(filePath ? filePath : "") {}

// Returns -1 when there is no row and create is 0. Without a caller's transaction it opens its
// own, for writing only if a row may be created.
int32_t CDBFileInfo::GetFileID(int create, fb::FbTransaction* transaction) const {
  std::unique_ptr<fb::FbTransaction> own;
  if (!transaction) {
    own = create ? std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amWrite, fb::TIL::ilConcurrency,
                                                       fb::TLR::lrNoWait)
                 : std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency,
                                                       fb::TLR::lrWait);
    own->Start();
    transaction = own.get();
  }
  std::ostringstream sql;
  sql << "SELECT C_FileID FROM T_Files WHERE C_RefFilenameID=(SELECT C_FilenameID FROM T_Filename WHERE C_Filename="
      << quotedFileName << ") AND C_RefDirectoryID=(SELECT C_DirectoryID FROM T_Directory WHERE C_Directory="
      << quotedFolder << " AND C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE";
  AppendLocationClause(sql);
  sql << "))";
  int32_t id = -1;
  {
    fb::FbStatement statement(transaction->Database(), *transaction, sql.str());
    statement.Execute();
    if (statement.Fetch()) {
      if (!statement.Get(1, id)) throw CIBPPExtensionException("CDBDirInfo::GetDirID", "get failed", RVDB_E_FAIL);
      return id;
    }
  }
  if (!create) return -1;
  id = WriteFileRow(path);
  // WriteFileRow is not given this transaction, and a snapshot begun earlier would not show the
  // new row. Restarting makes it visible, but also commits whatever the caller had pending.
  if (!own) {
    transaction->Commit();
    transaction->Start();
  }
  return id;
}

}  // namespace rvdba
