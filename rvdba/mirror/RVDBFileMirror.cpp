/*
 * Keeps the T_Files row of one file in step with a copy, move or delete. A path is first turned
 * into a file id, by SelectOnVolume on a known volume row or by CDBFileInfo for a local path. Both
 * CopyOrMoveFile overloads then hand the id to CopyOrMoveFileEntry, which gets the target's folder
 * and name ids before it changes the entry. Commit comes last in each write, so an exception on
 * the way leaves the changes uncommitted.
 */
#include "rvdba/mirror/RVDBFileMirror.h"

#include <sstream>

#include "platform/base/CString.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/CDBDirInfo.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/CDBFileInfo.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/mirror/RVDBMirrorPaths.h"

namespace rvdba {

namespace {

constexpr const char* kEntryTrace = "CopyOrMoveFileEntry : ";
constexpr const char* kRemoveTrace = "rvdba::RemoveFile: ";

// The entry of a file named by folder text and name on volume row `volumeId`.
std::string SelectOnVolume(int volumeId, const std::string& path) {
  std::ostringstream sql;
  // The folder is matched by text and volume together, as the same folder text can occur on
  // several volumes. A name or folder without a row makes its sub-select null, and the outer
  // select then finds nothing.
  sql << "SELECT C_FileID FROM T_Files WHERE C_RefFilenameID="
      << "(SELECT C_FilenameID FROM T_Filename WHERE C_Filename=" << SqlQuote(LastComponentOf(path)) << ")"
      << "AND C_RefDirectoryID="
      << "(SELECT C_DirectoryID FROM T_Directory WHERE C_Directory=" << SqlQuote(FolderTextOf(path.c_str(), true))
      << " AND C_RefVolumeID=" << volumeId << ")";
  return sql.str();
}

}  // namespace

void CopyOrMoveFile(int volumeId, const std::string& source, const std::string& target, int operation) {
  static const char* const origin = "rvdba::CopyOrMoveFile";
  int32_t fileId = 0;
  {
    // This block finishes the read transaction before CopyOrMoveFileEntry starts a write
    // transaction on the same connection.
    fb::FbTransaction transaction(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
    transaction.Start();
    fb::FbStatement statement(transaction.Database(), transaction, SelectOnVolume(volumeId, source));
    statement.Execute();
    if (!statement.Fetch()) throw CIBPPExtensionException(origin, "fetch fail", RVDB_E_FAIL);
    if (!statement.Get(1, fileId)) throw CIBPPExtensionException(origin, "could not get file id!", RVDB_E_FAIL);
    statement.Close();
    transaction.Commit();
  }
  CopyOrMoveFileEntry(fileId, target, operation);
}

void CopyOrMoveFile(const std::string& source, const std::string& target, int operation) {
  // A kind of volume the clause cannot name raises "unexpected Locationtype!".
  const int32_t fileId = CDBFileInfo(source.c_str()).GetFileID(0, nullptr);
  if (fileId < 0) return;
  CopyOrMoveFileEntry(fileId, target, operation);
}

void CopyOrMoveFileEntry(int32_t fileId, const std::string& target, int operation) {
  auto transaction = StartWriteTransaction();
  fb::FbStatement statement(transaction->Database(), *transaction);
  CDBDirectory folder((WithoutLastComponent(target) + "\\").c_str());
  int folderId = -1;
  int folderFlags = 0;
  // The folder lookup is given this write transaction's statement, so a folder row inserted
  // through it commits together with the entry. When either call fails, the entry is not touched.
  if (!IsNegative(folder.GetDirectoryIDInserting(&folderId, statement)) &&
      !IsNegative(folder.GetDirectoryFlags(&folderFlags))) {
    const std::string names = "EXECUTE PROCEDURE SP_GET_FILENAMEID(" + SqlQuote(LastComponentOf(target)) + ")";
    TraceStatement(kEntryTrace, names);
    statement.Execute(names);
    int32_t nameId = 0;
    // The procedure's result is read right after Execute, without a Fetch.
    if (!statement.Get(1, nameId)) throw CIBPPExtensionException("rvdba::CopyOrMoveFileEntry", "no file name id", RVDB_E_FAIL);
    if (operation == 1) {
      // The entry never drops itself, whatever spelling of its own path the
      // target was given in.
      statement.Prepare("DELETE FROM T_Files WHERE C_RefDirectoryID=? AND C_RefFilenameID=? AND C_FileID<>?;");
      statement.Set(1, static_cast<int32_t>(folderId));
      statement.Set(2, nameId);
      statement.Set(3, fileId);
      statement.Execute();
      // The delete above has freed this folder and name before the row takes them. Only bits 0 and
      // 1 come from the folder: file flags 9 and folder flags 2 give 9 and -4 = 8, then 8 or 2 =
      // 10.
      std::ostringstream sql;
      sql << "UPDATE T_Files SET C_RefFileNameID=" << nameId << ", C_RefDirectoryID=" << folderId
          << ", C_FileFlags=bin_or(bin_and(C_FileFlags,-4)," << (folderFlags & 3) << ") WHERE C_FileID=" << fileId;
      TraceStatement(kEntryTrace, sql.str());
      statement.Execute(sql.str());
    } else {
      statement.Prepare("EXECUTE PROCEDURE SP_COPY_ENTRY(?,?,?);");
      statement.Set(1, fileId);
      statement.Set(2, static_cast<int32_t>(folderId));
      statement.Set(3, nameId);
      statement.Execute();
    }
  }
  transaction->Commit();
}

void RemoveFile(int volumeId, const std::string& path) {
  auto transaction = StartWriteTransaction();
  fb::FbStatement statement(transaction->Database(), *transaction, SelectOnVolume(volumeId, path));
  statement.Execute();
  // Nothing has been written at this point, so there is nothing to commit.
  if (!statement.Fetch()) return;
  int32_t fileId = 0;
  if (!statement.Get(1, fileId))
    throw CIBPPExtensionException("rvdba::RemoveFile", "could not get file id!", RVDB_E_FAIL);
  statement.Close();
  // Backup records go first, while the file row they name in C_BackupFile still exists.
  for (const std::string& sql : {"DELETE FROM T_BackupInfo WHERE C_BackupFile=" + std::to_string(fileId),
                                "DELETE FROM T_Files WHERE C_FileID=" + std::to_string(fileId)}) {
    TraceStatement(kRemoveTrace, sql);
    statement.Execute(sql);
  }
  transaction->Commit();
}

void RemoveFile(const std::string& path) {
  // The id is looked up first, so a file without an entry opens no write transaction here.
  const int32_t fileId = CDBFileInfo(path.c_str()).GetFileID(0, nullptr);
  if (fileId < 0) return;
  auto transaction = StartWriteTransaction();
  fb::FbStatement statement(transaction->Database(), *transaction, "DELETE FROM T_Files WHERE C_FILEID=?;");
  statement.Set(1, fileId);
  statement.Execute();
  transaction->Commit();
}

}  // namespace rvdba
