/*
 * Brings the T_Directory rows of a whole subtree, with the files and backup records that refer to
 * them, in line with a folder move, copy or delete. MoveLocalDir and CopyLocalDir find the volume
 * row of the source path and pass its id on. MoveDir and CopyDir read the subtree through a cursor
 * on a read snapshot and write each folder in its own transaction, so folders finished before a
 * failure stay finished. RemoveDir works on the whole set instead, with one transaction for the
 * files and a second for the folders.
 */
#include "rvdba/mirror/RVDBFolderMirror.h"

#include <map>
#include <memory>
#include <sstream>

#include "platform/base/CString.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/CDBDirInfo.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/CDBLocationInfo.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/mirror/RVDBMirrorPaths.h"

namespace rvdba {

namespace {

constexpr const char* kMoveTrace = "rvdba::MoveDir: ";
constexpr const char* kCopyTrace = "rvdba::CopyDir: ";
constexpr const char* kRVDBFolderMirrorRemoveTrace = "rvdba::RemoveDir: ";

[[noreturn]] void Raise(const char* origin, const std::string& message, uint32_t code) {
  throw CIBPPExtensionException(origin, message, code);
}

// " C_Directory STARTING WITH '\A\'": the folder and all below it. The text
// ends in a backslash, so a sibling \AB\ is not selected.
std::string Subtree(const std::string& folder) { return " C_Directory STARTING WITH " + SqlQuote(folder); }

// The volume row of the local path `path`, found by `select` + its location clause.
int FindVolumeId(const std::string& path, const char* select, const char* origin, const char* nullOrigin) {
  const CDBLocationInfo location(path.c_str());
  std::ostringstream sql;
  // The select text must end in WHERE, because the clause starts directly with its first
  // condition. Only the first row is read, so a select joined with folders may repeat the volume.
  sql << select;
  location.AppendLocationClause(sql);
  auto transaction = StartReadTransaction();
  fb::FbStatement statement(transaction->Database(), *transaction);
  TraceStatement(std::string(origin) + ": ", sql.str());
  statement.Execute(sql.str());
  if (!statement.Fetch()) Raise(origin, "wrong volume ID", RVDB_E_INVALIDARG);
  int32_t id = 0;
  if (!statement.Get(1, id)) Raise(nullOrigin, "could not get source volume ID", RVDB_E_FAIL);
  return id;
}

void Run(fb::FbStatement& statement, const char* prefix, const std::string& sql) {
  TraceStatement(prefix, sql);
  statement.Execute(sql);
}

// Deletes the folder rows of `where` (a subtree on a volume), but keeps
// those that backup records name as the folder of their original: the
// record outlives the original, and its folder must stay known. Kept rows
// whose parent went have none.
void RemoveFolderRows(fb::FbStatement& statement, const std::string& where) {
  Run(statement, kRVDBFolderMirrorRemoveTrace,
      "DELETE FROM T_Directory WHERE" + where +
          " AND NOT EXISTS (SELECT 1 FROM T_BackupInfo B WHERE B.C_DirectoryID=T_Directory.C_DirectoryID)");
  Run(statement, kRVDBFolderMirrorRemoveTrace,
      "UPDATE T_Directory SET C_RefParentDirID=NULL WHERE" + where + " AND C_RefParentDirID IS NOT NULL" +
          " AND NOT EXISTS (SELECT 1 FROM T_Directory P WHERE P.C_DirectoryID=T_Directory.C_RefParentDirID)");
}

// The row id of the folder `parentText` on the volume of `root`, or -1
// when it has none.
int32_t FolderRowOf(const std::string& root, const std::string& parentText) {
  CDBDirectory directory((root + parentText).c_str());
  int id = -1;
  // A failed lookup also counts as no row, and MoveDir then stores a null parent.
  if (IsNegative(directory.GetDirectoryID(&id)) || id < 0) return -1;
  return id;
}

}  // namespace

void MoveLocalDir(const std::string& from, const std::string& to) {
  MoveDir(FindVolumeId(from, "SELECT C_VolumeID FROM t_volume WHERE", "rvdba::MoveLocalDir", "rvdba::MoveLocalDir"),
          from, to);
}

// Moved folders keep their row ids and only change text, parent and volume, so files and backup
// records follow without getting a new folder id. A row already standing at a new path is merged
// into the moved one.
void MoveDir(int volumeId, const std::string& from, const std::string& to) {
  static const char* const origin = "rvdba::MoveDir";
  const std::string oldFolder = FolderPartOf(from);
  const std::string newFolder = FolderPartOf(to);
  if (oldFolder.empty()) Raise(origin, "wrong old path: " + from, RVDB_E_INVALIDARG);
  // The loop calls text.back(), which needs at least one character.
  if (newFolder.empty()) Raise(origin, "wrong new path: " + to, RVDB_E_INVALIDARG);
  {
    // Writes the target folder and its missing parents ahead of the loop, so that FolderRowOf can
    // find the parent of the topmost moved folder. The target's own row is then met as an existing
    // one and merged.
    CDBDirectory target(to.c_str());
    target.Commit();
  }
  const CDBLocationInfo newLocation(to.c_str());
  std::ostringstream clause;
  newLocation.AppendLocationClause(clause);
  const std::string root = RootOf(to);

  auto cursorTransaction = StartReadTransaction();
  fb::FbStatement cursor(cursorTransaction->Database(), *cursorTransaction);
  Run(cursor, kMoveTrace, "SELECT C_VolumeID FROM T_Volume WHERE" + clause.str());
  int32_t newVolume = -1;
  if (!cursor.Fetch() || !cursor.Get(1, newVolume)) Raise(origin, "no target volume", RVDB_E_FAIL);
  cursor.Close();
  Run(cursor, kMoveTrace,
      "SELECT C_DirectoryID,C_Directory,C_Location FROM T_Volume LEFT JOIN t_directory ON C_RefVolumeID = "
      "C_VolumeID WHERE C_VolumeID=" +
          std::to_string(volumeId) + " AND" + Subtree(oldFolder) + " ORDER BY C_Directory");

  // One write transaction per folder, its statements prepared once: the
  // cursor reads a snapshot, so folders renamed below are not met again,
  // and a retry after a failure finds only the folders not yet moved.
  fb::FbTransaction transaction(cursorTransaction->Database(), fb::TAM::amWrite, fb::TIL::ilConcurrency,
                                fb::TLR::lrNoWait);
  transaction.Start();
  const auto prepare = [&](const std::string& sql) {
    TraceStatement(kMoveTrace, sql);
    auto statement = std::make_unique<fb::FbStatement>(transaction.Database(), transaction);
    statement->Prepare(sql);
    return statement;
  };
  const auto findTarget =
      prepare("SELECT C_DirectoryID FROM T_Directory WHERE C_Directory=? AND C_RefVolumeID=" + std::to_string(newVolume));
  // Index 1 also clears bit 0 of the folder's flags, index 0 leaves the flags alone.
  std::unique_ptr<fb::FbStatement> rename[2];
  std::unique_ptr<fb::FbStatement> showFiles;
  std::unique_ptr<fb::FbStatement> merge;
  // Rows already moved by this call, by their new folder text: the parents
  // of the folders after them.
  std::map<std::string, int32_t> moved;

  while (cursor.Fetch()) {
    int32_t id = 0;
    std::string folder;
    int32_t location = 0;
    if (!cursor.Get(1, id) || !cursor.Get(2, folder) || !cursor.Get(3, location)) continue;
    // Bit 0 is cleared on the folder and its files only when they come from another kind of volume
    // to kind 1: flags 3 and -2 give 2.
    const bool clearInvisible = location != 1 && newLocation.location == 1;
    std::string text = newFolder;
    const std::string rest = folder.substr(oldFolder.size());
    if (!rest.empty() && text.back() != '\\') text += '\\';
    text += rest;

    std::string parentText;
    if (text.size() > 1) {
      parentText = text.substr(0, text.size() - 1);
      parentText = parentText.substr(0, parentText.find_last_of('\\') + 1);
    }
    const auto known = moved.find(parentText);
    const int32_t parent = parentText.empty()          ? -1
                           : known != moved.end() ? known->second
                                                  : FolderRowOf(root, parentText);

    // The first folder uses the transaction opened for preparing; after a commit the next folder
    // needs a new one.
    if (!transaction.Started()) transaction.Start();
    findTarget->Set(1, text);
    findTarget->Execute();
    int32_t existing = -1;
    if (findTarget->Fetch()) findTarget->Get(1, existing);
    findTarget->Close();
    // Both ids are equal when the folder already carries the target text; merging a row into
    // itself would delete it.
    if (existing >= 0 && existing != id) {
      // An existing target folder merges into the moved row: entries named
      // like moved ones give way, the rest and the folders below it join it.
      const std::string e = std::to_string(existing);
      const std::string d = std::to_string(id);
      if (!merge) merge = std::make_unique<fb::FbStatement>(transaction.Database(), transaction);
      // The order matters. Clashing files of the existing row go first, so the others can join
      // without doubling a name. The row itself goes last, once files, subfolders and backup
      // records no longer point at it.
      for (const std::string& sql :
           {"DELETE FROM T_Files WHERE C_RefDirectoryID=" + e +
                " AND C_RefFilenameID IN (SELECT C_RefFilenameID FROM T_Files WHERE C_RefDirectoryID=" + d + ")",
            "UPDATE T_Files SET C_RefDirectoryID=" + d + " WHERE C_RefDirectoryID=" + e,
            "UPDATE T_Directory SET C_RefParentDirID=" + d + " WHERE C_RefParentDirID=" + e,
            "UPDATE T_BackupInfo SET C_DirectoryID=" + d + " WHERE C_DirectoryID=" + e,
            "DELETE FROM T_Directory WHERE C_DirectoryID=" + e})
        Run(*merge, kMoveTrace, sql);
    }
    if (clearInvisible) {
      if (!showFiles) showFiles = prepare("UPDATE T_Files SET C_FileFlags=bin_and(C_FileFlags,-2) WHERE C_RefDirectoryID=?");
      showFiles->Set(1, id);
      showFiles->Execute();
    }
    auto& update = rename[clearInvisible];
    if (!update)
      update = prepare(std::string("UPDATE T_Directory SET C_Directory=?, C_RefParentDirID=?, ") +
                       (clearInvisible ? "C_DirectoryFlags=bin_and(C_DirectoryFlags,-2), " : "") +
                       "C_RefVolumeID=" + std::to_string(newVolume) + " WHERE C_DirectoryID=?");
    // The rename follows the merge, so the row that held this text on the target volume is already
    // gone.
    update->Set(1, text);
    if (parent >= 0)
      update->Set(2, parent);
    else
      update->SetNull(2);
    update->Set(3, id);
    update->Execute();
    transaction.Commit();
    // Recorded after the commit, so the map holds only folders whose move is stored.
    moved[text] = id;
  }
}

void CopyLocalDir(const std::string& from, const std::string& to) {
  CopyDir(FindVolumeId(from, "SELECT C_VolumeID FROM t_volume LEFT JOIN t_directory on C_RefVolumeID=C_VolumeID WHERE",
                       "rvdba::CopyLocalDir", "CDBDirInfo::GetDirID"),
          from, to);
}

void CopyDir(int volumeId, const std::string& from, const std::string& to) {
  const std::string sourceFolder = FolderPartOf(from);
  std::string targetBase = to;
  if (!targetBase.empty() && targetBase.back() == '\\') targetBase.pop_back();
  auto cursorTransaction = StartReadTransaction();
  fb::FbStatement cursor(cursorTransaction->Database(), *cursorTransaction);
  Run(cursor, kCopyTrace,
      "SELECT C_DirectoryID,C_Directory,C_DirectoryType,C_FolderCreationTm FROM t_directory WHERE C_RefVolumeID=" +
          std::to_string(volumeId) + " AND" + Subtree(sourceFolder));
  while (cursor.Fetch()) {
    int32_t id = 0;
    std::string folder;
    int32_t type = 0;
    // Only rows of type 0 are copied, and a null type is skipped too.
    if (!cursor.Get(1, id) || !cursor.Get(2, folder) || !cursor.Get(3, type) || type != 0) continue;
    // The prefix is cut off by length below, so the row has to begin with exactly this text.
    if (folder.compare(0, sourceFolder.size(), sourceFolder) != 0)
      Raise("rvdba::CopyLocalDir",
            "Error while trying to make relative path from \"" + folder + "\" expected subdir of \"" + from + "\"",
            RVDB_E_FAIL);
    const std::string targetPath = targetBase + "\\" + folder.substr(sourceFolder.size());
    int64_t created = 0;
    const bool timeNull = !cursor.Get(4, created);

    auto transaction = StartWriteTransaction();
    fb::FbStatement statement(transaction->Database(), *transaction);
    CDBDirectory target(targetPath.c_str());
    // A null creation time is handed over as 0, before the call below that can insert the row.
    if (timeNull) {
      const int64_t zero = 0;
      target.SetFolderCreationTime(&zero);
    }
    int targetId = -1;
    // The target row is obtained through this transaction's statement, so an insert made on it
    // commits together with the procedure's work.
    if (IsNegative(target.GetDirectoryIDInserting(&targetId, statement)))
      Raise("rvdba::CopyLocalDir", "NewDir.GetDirectoryID_insert failed", RVDB_E_FAIL);
    Run(statement, "rvdba::CopyLocalDir: ",
        "EXECUTE PROCEDURE SP_COPY_DIRECTORY2(" + std::to_string(id) + "," + std::to_string(targetId) + ")");
    transaction->Commit();
  }
}

void RemoveDir(int volumeId, const std::string& path) {
  const std::string subtree = Subtree(FolderPartOf(path));
  const std::string folders =
      "(SELECT C_DirectoryID FROM T_Directory WHERE" + subtree + " AND C_RefVolumeID=" + std::to_string(volumeId) + ")";
  auto transaction = StartWriteTransaction();
  fb::FbStatement statement(transaction->Database(), *transaction);
  // Backup records must go before the files: they are found through T_Files, and afterwards the
  // sub-select would match none.
  Run(statement, kRVDBFolderMirrorRemoveTrace,
      "DELETE FROM T_BackupInfo WHERE C_BackupFile IN (SELECT C_FileID FROM T_Files WHERE C_RefDirectoryID IN " +
          folders + ")");
  Run(statement, kRVDBFolderMirrorRemoveTrace, "DELETE FROM T_Files WHERE C_RefDirectoryID IN " + folders);
  // The file deletion is committed on its own, so a failure while removing folders does not undo
  // it.
  transaction->Commit();
  transaction->Start();
  fb::FbStatement second(transaction->Database(), *transaction);
  RemoveFolderRows(second, subtree + " AND C_RefVolumeID=" + std::to_string(volumeId));
  transaction->Commit();
}

void RemoveDir(const std::string& path) {
  const CDBDirInfo info(path.c_str(), false);
  std::ostringstream clause;
  info.AppendLocationClause(clause);
  // The volume is named by a sub-select, so when it has no row the comparison is with null and
  // nothing is deleted.
  const std::string volume = "(SELECT C_VolumeID FROM T_Volume WHERE" + clause.str() + ")";
  const std::string subtree = Subtree(info.folderText);
  auto transaction = StartWriteTransaction();
  {
    fb::FbStatement statement(transaction->Database(), *transaction);
    Run(statement, kRVDBFolderMirrorRemoveTrace,
        "DELETE FROM T_Files WHERE C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE" + subtree +
            " AND C_RefVolumeID=" + volume + ")");
  }
  transaction->Commit();
  transaction->Start();
  fb::FbStatement statement(transaction->Database(), *transaction);
  // The folder delete and the parent reset share this transaction, so no committed state shows a
  // kept folder pointing at a parent removed here.
  RemoveFolderRows(statement, subtree + " AND C_RefVolumeID=" + volume);
  transaction->Commit();
}

}  // namespace rvdba
