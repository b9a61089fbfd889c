/*
 * Folder objects look themselves up in T_Directory while they are constructed, keep the outcome in
 * status_ and gather changes until Commit writes them. The constructors that take a path or its
 * parts go through Init, which retries Lookup; Lookup in turn uses FetchRow and ReadRow. A folder
 * without a row builds its parent the same way and copies the parent's flags. Commit climbs the
 * same chain to insert missing parents before the folder itself, all with one statement. The free
 * functions below wrap construction in RunWork and hand the caller a counted reference.
 */
#include "rvdba/mapping/CDBDirectory.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/CRetryFrame.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/CDBDirIterator.h"
#include "rvdba/mapping/CVolumeManager.h"
#include "rvdba/mapping/RVDBLocationClause.h"
#include "rvdba/mapping/RVDBVolumeRoot.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/read/CReadStatementPool.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/write/CBoundSql.h"

namespace rvdba {

namespace {

constexpr DWORD kNameBuffer = 252;
constexpr DWORD kRootBuffer = 260;

[[noreturn]] void Raise(const char* origin, const std::string& message, uint32_t code) {
  throw CIBPPExtensionException(origin, message, code);
}

// "\" and the part of the path after its root, with a trailing backslash.
std::string DirectoryTextOf(std::string path) {
  // Slashes are turned first so that PathSkipRoot meets a Windows root: C:/A/B becomes C:\A\B, the
  // part after the root is A\B, and the result is \A\B\. A bare root, or a path for which
  // PathSkipRoot returns null, gives a single backslash, which the check on the last character
  // keeps from being doubled.
  for (char& c : path)
    if (c == '/') c = '\\';
  const char* rest = PathSkipRoot(path.c_str());
  std::string text = "\\" + std::string(rest ? rest : "");
  if (text.back() != '\\') text += '\\';
  return text;
}

std::string UncRootOf(const char* path) {
  return WithTrailingSeparator(RvOSAL::RvPath(path).GetDriveString().str());
}

// The list may be null, for callers of CheckOwnership who want the yes or no answer without the
// names.
void AddOwnerName(CString* list, const std::string& name) {
  if (!list || name.empty()) return;
  if (list->IsEmpty()) {
    *list = CString(name);
  } else if (list->Find(name.c_str()) < 0) {
    *list += ", ";
    *list += name.c_str();
  }
}

short CurrentUserID() { return CDBAccessMap::Instance().GetDBAccessPtr()->GetUserID(); }

}  // namespace

// Location 4 stands for a network folder, which is identified by its share; the other locations
// are identified by volume serial. A UNC path therefore skips the volume query and keeps serial 0
// and empty names. A null path is treated as an empty one.
CDBDirectory::CDBDirectory(const char* path) {
  const std::string text = path ? path : "";
  std::string drive;
  std::string volumeName;
  std::string fileSystemName;
  int32_t serial = 0;
  int location = 0;
  if (PathIsUNC(text.c_str())) {
    drive = UncRootOf(text.c_str());
    location = 4;
  } else {
    CVolumeManager& volumes = CVolumeManager::Instance();
    char name[kNameBuffer] = {};
    char fileSystem[kNameBuffer] = {};
    DWORD number = 0;
    if (!volumes.GetVolumeInformation(text.c_str(), name, kNameBuffer, &number, nullptr, nullptr, fileSystem,
                                      kNameBuffer))
      status_ = RVDB_E_FAIL;
    volumeName = name;
    fileSystemName = fileSystem;
    serial = static_cast<int32_t>(number);
    location = volumes.GetLocation(text.c_str());
    // A mapped letter is replaced by the root of its share, because Lookup compares C_Drive for
    // location 4 and a letter may be mapped differently on another machine.
    if (location == 4) {
      char root[kRootBuffer] = {};
      if (volumes.GetNetworkRoot(text.c_str(), root, kRootBuffer))
        drive = root;
      else
        status_ = RVDB_E_FAIL;
    } else {
      drive = text.substr(0, 1) + ":";
    }
  }
  // Folder after folder of a listing asks the same question with other
  // values: the connection's kept statement is compiled once.
  Init(DirectoryTextOf(text), 0, drive, volumeName, fileSystemName, serial, location, nullptr);
}

CDBDirectory::CDBDirectory(const std::string& directory, int type, const std::string& drive,
                           const std::string& volumeName, const std::string& fileSystemName, int32_t serial,
                           int location, fb::FbStatement* statement) {
  Init(directory, type, drive, volumeName, fileSystemName, serial, location, statement);
}

CDBDirectory::CDBDirectory(const fb::FbStatement& row) { ReadRow(row); }

void CDBDirectory::Init(const std::string& directory, int type, const std::string& drive,
                        const std::string& volumeName, const std::string& fileSystemName, int32_t serial,
                        int location, fb::FbStatement* statement) {
  // The limit counts the leading and trailing backslash: a text of 252 characters passes, one of
  // 253 throws out of the constructor before any lookup.
  if (directory.size() > kMaxDirectoryText)
    Raise("CDBDirectory::Init", "path-Component too long: " + directory, RVDB_E_INVALIDARG);
  drive_ = drive;
  volumeName_ = volumeName;
  fileSystemName_ = fileSystemName;
  serial_ = serial;
  location_ = location;
  CRetryState state;
  // Each attempt starts from the same values, since a failed one may already have overwritten the
  // directory members or collected flag bits from the disk.
  for (;;) {
    directory_ = directory;
    directoryType_ = type;
    flags_ = 0;
    directoryId_ = -1;
    flagsToSet_ = 0;
    flagsToClear_ = 0;
    try {
      Lookup(statement);
      return;
    } catch (const fb::FbException& error) {
      if (CRVDBTrace::Enabled(2)) CRVDBTrace::Write(2, "CDBDirectory::ConstructLocalDir ", error.what());
      // A failure that cannot be retried ends in status_ instead of an exception, so whoever
      // constructs a folder has to check GetInitResult.
      if (!HandleExceptionForThread(error, state)) {
        status_ = RVDB_E_FAIL;
        return;
      }
      if (state.counter >= CRetryFrame::kMaxRetries) {
        status_ = state.result;
        return;
      }
      ++state.counter;
    }
  }
}

// Finds the folder's row or, when it has none, derives what the row would hold from the parent and
// the disk. Database errors leave as FbException for Init's loop to handle.
void CDBDirectory::Lookup(fb::FbStatement* statement) {
  if (location_ < 1 || location_ > 4) {
    if (CRVDBTrace::Enabled(2))
      CRVDBTrace::Write(2, "CDBDirectory::Init invalid volume location : ", std::to_string(location_));
    return;
  }
  CBoundSql sql = CBoundSql(std::string("SELECT ") + kColumns + kTables + " WHERE D.C_Directory=") +
                  CBoundSql::Param(std::optional<std::string>(directory_)) +
                  " AND C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE ";
  // A local volume is matched by serial and not by letter, so a disk that now has another letter
  // still finds its folders. On a hit ReadRow replaces drive_ with the stored one.
  if (location_ == 4)
    sql += CBoundSql("C_Drive=") + CBoundSql::Param(std::optional<std::string>(drive_));
  else
    sql += CBoundSql("C_VolumeSerial=") + CBoundSql::Param(std::optional<int64_t>(serial_));
  sql += CBoundSql(" AND C_Location = ") + CBoundSql::Param(std::optional<int64_t>(location_)) + ")";
  TraceStatement("CDBDirectory::Init : ", sql.Describe());
  if (FetchRow(sql, statement)) {
    inDatabase_ = true;
    return;
  }
  if (directory_.size() < 2) return;
  const std::string parentText = ParentText();
  if (!parentText.empty()) {
    // The caller's statement is passed on so that the parent is read inside the same transaction
    // and rows inserted there but not yet committed are found.
    const CDBDirectory parent(parentText, directoryType_, drive_, volumeName_, fileSystemName_, serial_, location_,
                              statement);
    flags_ = parent.flags_;
    status_ = parent.status_;
    parentExcluded_ = parent.flags_ & kExcluded;
    // Only the low six bits are inherited; a parent with 0x65 leaves 0x25 here. The excluded bit
    // 0x20 is among those kept.
    flags_ &= 0x3f;
  }
  // Network folders are not looked up on disk, so they have just the inherited flags.
  if (location_ > 3) return;
  std::string onDisk = drive_ + directory_;
  onDisk.pop_back();
  const DWORD attributes = GetFileAttributes(onDisk.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  // A plain file under this name makes the folder fail, unless the caller gave type 2. A name that
  // does not exist on disk is no failure and returned just before.
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && directoryType_ != 2) {
    status_ = RVDB_E_FAIL;
    return;
  }
  // The bits are this table's own and not the Win32 values: hidden is 0x2 and system is 0x1. They
  // also go into flagsToSet_, because the insert procedure receives no flags and the update after
  // it has to store them.
  if (attributes & FILE_ATTRIBUTE_HIDDEN) {
    flags_ |= 0x2;
    flagsToSet_ |= 0x2;
  }
  if (attributes & FILE_ATTRIBUTE_SYSTEM) {
    flags_ |= 0x1;
    flagsToSet_ |= 0x1;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) directoryType_ = 0;
}

// With a caller's statement the query is prepared anew on it and runs in its transaction. Without
// one, a kept statement is borrowed by its text, which stays the same for different folders
// because their values are bound.
bool CDBDirectory::FetchRow(const CBoundSql& sql, fb::FbStatement* statement) {
  if (statement) {
    statement->Prepare(sql.Text());
    sql.Bind(*statement);
    statement->Execute();
    if (!statement->Fetch()) return false;
    ReadRow(*statement);
    return true;
  }
  CReadStatementPool& pool = CDBAccessMap::Instance().GetDBAccessPtr()->ReadStatements();
  fb::FbStatement* pooled = pool.Take(sql.Text());
  if (!pooled) {
    // Taken by a lookup further up, or the pool is full: a statement of its own.
    auto transaction = StartReadTransaction();
    fb::FbStatement own(transaction->Database(), *transaction);
    return FetchRow(sql, &own);
  }
  bool found = false;
  try {
    sql.Bind(*pooled);
    pooled->Execute();
    found = pooled->Fetch();
    // The row is copied into the members before the statement goes back to the pool, where the
    // next lookup may run it again.
    if (found) ReadRow(*pooled);
  } catch (...) {
    // A failed statement, or a retry that reattaches, leaves it unusable.
    pool.Forget(sql.Text());
    throw;
  }
  pool.Give(sql.Text());
  return found;
}

// Fills the members from the current row in the order of kColumns, so the numbers here and that
// list must change together. status_ is a failure until the last line, so a throw halfway leaves
// the object marked as failed.
void CDBDirectory::ReadRow(const fb::FbStatement& row) {
  static const char* const origin = "CDBDirectory::CDBDirectory";
  flagsToSet_ = 0;
  flagsToClear_ = 0;
  status_ = RVDB_E_FAIL;
  inDatabase_ = true;
  if (!row.Get(1, directory_)) Raise(origin, "no dir!", RVDB_E_INVALIDARG);
  if (!row.Get(2, drive_)) Raise(origin, "no drive!", RVDB_E_INVALIDARG);
  if (!row.Get(3, volumeName_)) Raise(origin, "no volumename!", RVDB_E_INVALIDARG);
  if (!row.Get(4, serial_)) Raise(origin, "no volume nr!", RVDB_E_INVALIDARG);
  if (!row.Get(5, fileSystemName_)) Raise(origin, "no FS name!", RVDB_E_INVALIDARG);
  int32_t number = 0;
  if (!row.Get(6, number)) Raise(origin, "no valid location!", RVDB_E_INVALIDARG);
  location_ = number;
  // The later columns may be null: the type then keeps its earlier value, the flags become 0 and
  // the ids become -1.
  if (row.Get(7, number)) directoryType_ = number;
  flags_ = row.Get(8, number) ? number : 0;
  directoryId_ = row.Get(9, number) ? number : -1;
  volumeId_ = row.Get(10, number) ? number : -1;
  int64_t time = 0;
  if (row.Get(11, time)) {
    creationTime_ = time;
    creationTimeNull_ = false;
  }
  int16_t owner = 0;
  if (row.Get(12, owner)) {
    short me = 0;
    // If the current user cannot be determined, the owner counts as unknown even though the row
    // names one, since the comparison could not be made.
    if (CDBAccessMap::Instance().GetUserID(me) == RVDB_OK) {
      ownerNull_ = false;
      ownerIsCurrentUser_ = owner == me;
    }
  }
  if (row.Get(13, ownerName_)) ownerNameNull_ = false;
  status_ = RVDB_OK;
}

std::string CDBDirectory::ParentText() const {
  std::string text = directory_;
  while (!text.empty() && text.back() == '\\') text.pop_back();
  const size_t cut = text.find_last_of('\\');
  if (cut == std::string::npos) return {};
  return text.substr(0, cut + 1);
}

uint32_t CDBDirectory::GetDirectory(CString* text) { return Give(text, CString(directory_)); }

uint32_t CDBDirectory::GetPath(RvOSAL::RvPath* path) {
  CString text;
  const uint32_t result = GetPathText(&text);
  if (result == RVDB_OK) path->SetPathText(text);
  return result;
}

uint32_t CDBDirectory::GetPathText(CString* path) {
  CString root;
  const uint32_t result = GetDriveText(&root);
  if (result != RVDB_OK) return result;
  *path = root.Left(2) + CString(directory_);
  return RVDB_OK;
}

uint32_t CDBDirectory::GetDirectoryType(int* type) { return Give(type, directoryType_); }

uint32_t CDBDirectory::GetDirectoryFlags(int* flags) { return Give(flags, flags_); }

uint32_t CDBDirectory::GetDirectoryID(int* id) { return Give(id, directoryId_); }

uint32_t CDBDirectory::IsInDatabase(int* inDatabase) { return Give(inDatabase, inDatabase_ ? 1 : 0); }

uint32_t CDBDirectory::GetFolderCreationTime(int64_t* time) {
  if (Failed()) return status_;
  if (creationTimeNull_) return RVDB_E_FAIL;
  *time = creationTime_;
  return RVDB_OK;
}

// The new time is held apart from creationTime_, the value read from the row, until UpdateText
// writes it. A null pointer changes nothing and still returns RVDB_OK.
uint32_t CDBDirectory::SetFolderCreationTime(const int64_t* time) {
  if (time) {
    newCreationTime_ = *time;
    newCreationTimeNull_ = false;
  }
  return RVDB_OK;
}

// FALSE for toCurrentUser means no owner at all, which is written as null. IsOwnedByCurrentUser
// answers with the new state at once, while the row changes on Commit; recursive makes Commit hand
// the folders below over as well.
uint32_t CDBDirectory::SetOwner(BOOL toCurrentUser, BOOL recursive) {
  ownerNull_ = !toCurrentUser;
  ownerIsCurrentUser_ = toCurrentUser != FALSE;
  noOwnerChange_ = false;
  newOwnerIsCurrentUser_ = toCurrentUser != FALSE;
  recursiveOwnerChange_ = recursive != FALSE;
  return RVDB_OK;
}

// Fails when there is no known owner, so the caller can tell an unowned folder from one owned by
// somebody else.
uint32_t CDBDirectory::IsOwnedByCurrentUser(int* mine) {
  if (Failed()) return status_;
  if (ownerNull_) return RVDB_E_FAIL;
  *mine = ownerIsCurrentUser_ ? 1 : 0;
  return RVDB_OK;
}

uint32_t CDBDirectory::GetOwnerName(CString* name) {
  if (Failed()) return status_;
  if (ownerNameNull_) return RVDB_E_FAIL;
  *name = CString(ownerName_);
  return RVDB_OK;
}

// Returns RVDB_OK once some owner was found on the folder, its files or the folders below; a tree
// without owners gives RVDB_E_FAIL and allMine stays 1. One foreign owner is enough to make
// allMine 0.
uint32_t CDBDirectory::CheckOwnership(int* allMine, CString* otherOwners) {
  if (!inDatabase_) return RVDB_E_FAIL;
  bool mine = true;
  uint32_t result = RVDB_E_FAIL;
  short me = 0;
  const bool knowMe = CDBAccessMap::Instance().GetUserID(me) == RVDB_OK;
  // The folder's own owner and the owners of its files; the sub-folder
  // iterator hands out every folder below, so each is looked at once.
  const auto checkFolder = [&](CDBDirectory& folder) {
    if (!folder.ownerNull_) {
      result = RVDB_OK;
      if (!folder.ownerIsCurrentUser_) {
        mine = false;
        if (!folder.ownerNameNull_) AddOwnerName(otherOwners, folder.ownerName_);
      }
    }
    const std::string sql =
        "SELECT DISTINCT C_UserID,C_User FROM T_Files LEFT JOIN T_User ON C_RefUserID=C_UserID WHERE  C_refUserID IS "
        "NOT NULL AND C_RefDirectoryID=" +
        std::to_string(folder.directoryId_);
    RunWork([&] {
      fb::FbTransaction transaction(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
      transaction.Start();
      fb::FbStatement statement(transaction.Database(), transaction, sql);
      statement.Execute();
      while (statement.Fetch()) {
        int16_t user = 0;
        if (!statement.Get(1, user)) continue;
        result = RVDB_OK;
        // When the current user is unknown, each owned file counts as somebody else's.
        if (!knowMe || user != me) {
          mine = false;
          std::string name;
          if (statement.Get(2, name)) AddOwnerName(otherOwners, name);
        }
      }
      transaction.Commit();
      return true;
    });
  };
  checkFolder(*this);
  IRVDBDirIterator* iterator = nullptr;
  if (CDBDirIterator::GetSubDirsOf(&iterator, *this) == RVDB_OK && iterator->Execute() == RVDB_OK) {
    auto* folders = static_cast<CDBDirIterator*>(iterator);
    CDBDirectory* folder = nullptr;
    while (folders->Fetch(&folder) == RVDB_OK) {
      // The iterator's query includes the starting folder, which was checked above; comparing the
      // ids avoids a second look. Each fetched folder carries a reference that must be released
      // here.
      if (folder->directoryId_ != directoryId_) checkFolder(*folder);
      folder->Release();
    }
  }
  if (iterator) iterator->Release();
  if (allMine) *allMine = mine ? 1 : 0;
  return result;
}

// Bits add up over several calls and wait for Commit; flags_ keeps showing the value from the
// lookup. A bit given to both SetFlags and ClearFlags ends up cleared, see UpdateText.
uint32_t CDBDirectory::SetFlags(int bits) {
  flagsToSet_ |= bits;
  return RVDB_OK;
}

uint32_t CDBDirectory::ClearFlags(int bits) {
  flagsToClear_ |= bits;
  return RVDB_OK;
}

// Runs the whole change through RunWork with one write transaction, so that the folder, its
// missing parents and its update share one statement.
uint32_t CDBDirectory::Commit() {
  const uint32_t result = RunWork([&] {
    // The user's row may be made now; it must be committed before the write
    // transaction starts, or its snapshot would not see it.
    if (!noOwnerChange_ && newOwnerIsCurrentUser_) CurrentUserID();
    auto transaction = StartWriteTransaction();
    // Excluding a folder first deletes it with its files and everything below. Remove clears
    // inDatabase_, so the Commit that follows inserts the folder again as a single row, and
    // UpdateText then sets the excluded bit on it.
    if (flagsToSet_ & kExcluded) Remove(*transaction);
    fb::FbStatement statement(transaction->Database(), *transaction);
    Commit(statement);
    transaction->Commit();
    return true;
  });
  // The failure stays in the object, and later calls that test Failed() return it.
  if (result != RVDB_OK) status_ = result;
  return result;
}

// Guards the insert of a new row; a folder that already has one is not checked again.
void CDBDirectory::CheckForCommit() const {
  static const char* const origin = "CDBDirectory::Commit";
  if (location_ < 1 || location_ > 4) Raise(origin, "wrong location!", RVDB_E_INVALIDARG);
  if (location_ == 4) {
    const auto backslashes = std::count(drive_.begin(), drive_.end(), '\\');
    if (drive_.size() < 6 || drive_.compare(0, 2, "\\\\") != 0 || backslashes != 4 || directory_.empty() ||
        directory_.back() != '\\')
      Raise(origin, "wrong network drive! : " + drive_, RVDB_E_INVALIDARG);
  } else {
    if (drive_.size() != 2 || drive_[1] != ':') Raise(origin, "wrong drive!", RVDB_E_INVALIDARG);
    if (directory_.find("\\\\") != std::string::npos) Raise(origin, "wrong path. Double backslash!", RVDB_E_INVALIDARG);
  }
  if (directory_.empty() || directory_.front() != '\\' || directory_.back() != '\\')
    Raise(origin, "wrong directory string! : " + directory_, RVDB_E_INVALIDARG);
}

// Builds one UPDATE from the pending changes, or an empty text when there are none. It needs
// directoryId_, so a new folder must be inserted first.
std::string CDBDirectory::UpdateText() const {
  std::string set;
  const auto add = [&set](const std::string& part) { set += (set.empty() ? "" : ",") + part; };
  // The complement is written as a signed decimal. With stored flags 0x1, 0x6 to set and 0x2 to
  // clear, the row gets (0x1 or 0x6) and -3, that is 0x5: clearing is applied last and wins.
  const std::string notClear = std::to_string(~flagsToClear_);
  if (flagsToSet_ && flagsToClear_)
    add("C_DirectoryFlags=bin_and(bin_or(C_DirectoryFlags," + std::to_string(flagsToSet_) + ")," + notClear + ")");
  else if (flagsToClear_)
    add("C_DirectoryFlags=bin_and(C_DirectoryFlags," + notClear + ")");
  else if (flagsToSet_)
    add("C_DirectoryFlags=bin_or(C_DirectoryFlags," + std::to_string(flagsToSet_) + ")");
  if (!newCreationTimeNull_) add("C_FolderCreationTm='" + std::to_string(newCreationTime_) + "'");
  if (!noOwnerChange_)
    add(newOwnerIsCurrentUser_ ? "C_RefDirUserID=" + std::to_string(CurrentUserID()) : "C_RefDirUserID=null");
  if (set.empty()) return {};
  return "UPDATE T_Directory SET " + set + " WHERE C_DirectoryID='" + std::to_string(directoryId_) + "'";
}

// Works in the transaction of the given statement and leaves the commit to the caller. Errors are
// thrown, so a failed parent also stops the folders below it.
void CDBDirectory::Commit(fb::FbStatement& statement) {
  static const char* const origin = "CDBDirectory::Commit";
  if (parentExcluded_) Raise(origin, "parent directory is excluded from DB!", RVDB_E_EXCLUDED);
  if (!inDatabase_) {
    CheckForCommit();
    std::string parentId = "null";
    if (directory_.size() > 1) {
      CDBDirectory parent(ParentText(), directoryType_, drive_, volumeName_, fileSystemName_, serial_, location_,
                          &statement);
      if (!IsNegative(parent.status_) && !parent.inDatabase_) parent.Commit(statement);
      if (IsNegative(parent.status_) || !parent.inDatabase_) Raise(origin, "no parent id!", RVDB_E_INVALIDARG);
      parentId = std::to_string(parent.directoryId_);
    }
    const std::string sql = "EXECUTE PROCEDURE SP_GET_DIRID(" + SqlQuote(directory_) + "," +
                            std::to_string(directoryType_) + "," + SqlQuote(volumeName_) + "," +
                            std::to_string(serial_) + "," + SqlQuote(fileSystemName_) + "," +
                            std::to_string(location_) + "," + SqlQuote(drive_) + "," + parentId + ")";
    TraceStatement("CDBDirectory::Commit : ", sql);
    statement.Execute(sql);
    int32_t id = 0;
    // Reads the id the procedure returns; without it the update below would have no row to aim at.
    if (!statement.Get(1, id)) Raise(origin, "could not insert dir!", RVDB_E_FAIL);
    directoryId_ = id;
    inDatabase_ = true;
  }
  const std::string update = UpdateText();
  if (!update.empty()) {
    TraceStatement("CDBDirectory::Commit : ", update);
    statement.Execute(update);
  }
  // UpdateText has dealt with this folder's own row; the procedure is called with its id for the
  // recursive part, with null to take the owner away.
  if (!noOwnerChange_ && recursiveOwnerChange_) {
    const std::string sql = "EXECUTE PROCEDURE SP_RECURSIVE_ASSIGN_TO_USER(" + std::to_string(directoryId_) + "," +
                            (newOwnerIsCurrentUser_ ? std::to_string(CurrentUserID()) : std::string("null")) + ")";
    TraceStatement("CDBDirectory::Commit : ", sql);
    statement.Execute(sql);
  }
  noOwnerChange_ = true;
}

std::string CDBDirectory::VolumeCondition() const {
  std::ostringstream sql;
  sql << "C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE";
  AppendLocationClause(sql, location_, serial_, drive_);
  // Folder texts are compared as stored (case-sensitively): removing the
  // folder \A\ never touches a different folder \a\ of the volume.
  sql << ") AND C_Directory STARTING WITH " << SqlQuote(directory_);
  return sql.str();
}

// Files go first, as they are found through the rows of T_Directory that the second statement
// deletes.
void CDBDirectory::Remove(fb::FbTransaction& transaction) {
  const std::string condition = VolumeCondition();
  {
    const std::string sql =
        "DELETE FROM T_Files WHERE C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE " + condition + ")";
    TraceStatement("CDBDirectory::Remove: ", sql);
    fb::FbStatement statement(transaction.Database(), transaction, sql);
    statement.Execute();
  }
  // This ends the caller's transaction and starts it anew, so whatever the caller did in it before
  // is now permanent, and a later rollback brings back neither that nor the deleted files.
  transaction.Commit();
  transaction.Start();
  {
    const std::string sql = "DELETE FROM T_Directory WHERE " + condition;
    TraceStatement("CDBDirectory::Remove: ", sql);
    fb::FbStatement statement(transaction.Database(), transaction, sql);
    statement.Execute();
  }
  // The object now counts as a folder without a row, and a following Commit inserts it again.
  inDatabase_ = false;
  directoryId_ = 0;
}

uint32_t CDBDirectory::Remove() {
  if (Failed()) return status_;
  return RunWork([&] {
    auto transaction = StartWriteTransaction();
    Remove(*transaction);
    transaction->Commit();
    return true;
  });
}

// Commit throws on failure, so the status returned here is the one left by the lookup; id is left
// untouched when that failed.
uint32_t CDBDirectory::GetDirectoryIDInserting(int* id, fb::FbStatement& statement) {
  if (!inDatabase_) Commit(statement);
  if (!Failed()) *id = directoryId_;
  return status_;
}

namespace {

// Shared by both ConstructDir functions. noRow is returned when the query worked but matched
// nothing, which lets each of them report that case with its own code.
uint32_t SelectDirectory(IRVDBDirectory** out, const std::string& sql, uint32_t noRow) {
  bool found = false;
  const uint32_t result = RunWork([&] {
    auto transaction = StartReadTransaction();
    TraceStatement("IRVDBDirectory::ConstructDir ", sql);
    fb::FbStatement statement(transaction->Database(), *transaction, sql);
    statement.Execute();
    found = statement.Fetch();
    if (found) {
      auto* directory = new CDBDirectory(statement);
      directory->AddRef();
      *out = directory;
    }
    transaction->Commit();
    return true;
  });
  // The work can still fail after the object was made, for instance in the commit; it is then
  // released so that the caller gets no pointer along with an error.
  if (result != RVDB_OK) {
    if (*out) (*out)->Release();
    *out = nullptr;
    return result;
  }
  return found ? RVDB_OK : noRow;
}

}  // namespace

// Unlike the path constructor, this yields no object for a folder without a row. The caller
// supplies location and serial, and the serial is ignored for location 4, where the share's root
// identifies the volume.
uint32_t IRVDBDirectory::ConstructDir(IRVDBDirectory** out, const char* path, int location, int serial) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  if (location < 1 || location > 4 || !path) return RVDB_E_INVALIDARG;
  const std::string text = WithTrailingSeparator(path);
  std::string directory = RvOSAL::RvPath(text.c_str()).GetDirectoryString().str();
  if (directory.empty()) directory = "\\";
  std::ostringstream sql;
  sql << "SELECT " << CDBDirectory::kColumns << CDBDirectory::kTables << " WHERE C_Location=" << location
      << " AND D.C_Directory=" << SqlQuote(directory);
  if (location < 4) {
    sql << " AND C_VolumeSerial=" << serial;
  } else {
    std::string root;
    if (PathIsUNC(text.c_str())) {
      root = UncRootOf(text.c_str());
    } else {
      // A network drive stands for the share it is mapped to.
      char share[kRootBuffer] = {};
      root = CVolumeManager::Instance().GetNetworkRoot(text.c_str(), share, kRootBuffer)
                 ? std::string(share)
                 : WithTrailingSeparator(RvOSAL::RvPath(text.c_str()).GetDriveString().str());
    }
    sql << " AND C_Drive=" << SqlQuote(root);
  }
  return SelectDirectory(out, sql.str(), RVDB_E_NO_DIRECTORY);
}

uint32_t IRVDBDirectory::ConstructDirFromID(IRVDBDirectory** out, int directoryId) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  return SelectDirectory(out,
                         std::string("SELECT ") + CDBDirectory::kColumns + CDBDirectory::kTables +
                             " WHERE C_DirectoryID=" + std::to_string(directoryId),
                         RVDB_E_FAIL);
}

// Succeeds for a folder without a row too; IsInDatabase tells the two cases apart.
uint32_t RVDBCreateDirectory(IRVDBDirectory** out, const char* path) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  if (!path || !*path) return RVDB_E_INVALIDARG;
  uint32_t status = RVDB_OK;
  IRVDBDirectory* made = nullptr;
  const uint32_t result = RunWork([&] {
    auto directory = std::make_unique<CDBDirectory>(path);
    status = directory->GetInitResult();
    // A folder whose lookup failed is deleted by its unique_ptr; otherwise ownership passes to the
    // reference count.
    if (!IsNegative(status)) {
      made = directory.release();
      made->AddRef();
    }
    return true;
  });
  // Two results are checked: result for work that failed as a whole, and status for a lookup that
  // ended without throwing.
  if (result != RVDB_OK) return result;
  if (IsNegative(status)) return status;
  *out = made;
  return RVDB_OK;
}

}  // namespace rvdba
