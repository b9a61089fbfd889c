/*
 * Collects the properties of one media file through setters and writes them to the database in one
 * step. The setters only fill a Values record; Execute completes the path and volume data, finds
 * or inserts the file's row, and then updates the file, backup, picture and stream tables. Each
 * Execute runs under a savepoint in a transaction that stays open for further calls, until Commit,
 * an error or the destructor commits it. ExecuteToAllMatchingFiles applies the shared part of the
 * same values to many rows. After either kind of run the values are cleared, so every record
 * starts empty.
 */
#include "rvdba/write/CWrite.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/conditions/CLocalFileCnd.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/CRetryFrame.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/RVDBFileTime.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/CDBDirInfo.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/CVolumeManager.h"
#include "rvdba/mapping/RVDBLocationClause.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/write/CBoundSql.h"

namespace rvdba {

namespace {

constexpr const char* kExecute = "CWrite::Execute_intern";
// One fixed name is enough: Execute releases the savepoint or rolls back to it before the next
// attempt sets it again.
constexpr const char* kSavepoint = "RVDB_WRITE";

template <typename T>
using Opt = std::optional<T>;

[[noreturn]] void Raise(const char* origin, const std::string& message, uint32_t code = RVDB_E_INVALIDARG) {
  throw CIBPPExtensionException(origin, message, code);
}

// An absent value becomes the text "null" without a parameter, a present one becomes "?" with the
// value beside it. The two cases therefore give different statement texts, which Run keeps as
// separate prepared statements.
template <typename T>
CBoundSql Lit(const Opt<T>& value) {
  return CBoundSql::Param(value);
}

// Texts of one shape seldom exceed a few dozen; a run of odd ones must not
// keep statements without end.
constexpr size_t kMaxPreparedStatements = 64;

// The clause naming a file's volume: serial for fixed and removable drives,
// the share root for network files.
CBoundSql LocationClause(int location, int32_t serial, const std::string& root) {
  CBoundSql clause = " C_Location=" + Lit(Opt<int32_t>(location));
  // For location 2 and serial 77 the text is " C_Location=? AND C_VolumeSerial=?" with the values
  // 2 and 77. The leading space lets the caller put it straight after "AND".
  if (location >= 1 && location <= 3) return clause + " AND C_VolumeSerial=" + Lit(Opt<int32_t>(serial));
  if (location == 4) return clause + " AND C_Drive=" + Lit(Opt<std::string>(WithTrailingSeparator(root)));
  throw CIBPPExtensionException("CDBFileInfo::GetFileID", "unexpected Locationtype!", RVDB_E_INVALIDARG);
}

int64_t NowTicks() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return FileTimeTicks(now);
}

// At most `limit` bytes, never ending inside a UTF-8 sequence.
std::string CutOnCharacter(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte to be dropped. If it is a continuation byte, the cut lies inside a
  // character and moves back: for "a" followed by a two-byte letter and limit 2, `end` goes from 2
  // to 1 and only "a" remains.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// At most `count` characters of UTF-8 text (the tag columns count
// characters, not bytes).
std::string CutToCharacters(const std::string& text, size_t count) {
  const char* at = text.data();
  const char* const end = at + text.size();
  // A step of at least one byte keeps the loop moving where no sequence length can be told. The
  // result may hold more bytes than `count`, since one character can take several.
  for (size_t characters = 0; at < end && characters < count; ++characters)
    at += std::max<size_t>(1, utf8::SequenceLength(at, end));
  return std::string(text.data(), at);
}

// An empty list takes no comma, so the callers can add their optional parts in any combination:
// adding "A=1" and "B=2" gives "A=1,B=2".
void Add(CBoundSql& list, const CBoundSql& part) {
  if (!list.empty()) list += ",";
  list += part;
}

// Whether `flags` already are what setting and clearing them would make.
bool FlagsHold(uint32_t flags, const Opt<uint32_t>& set, const Opt<uint32_t>& clear) {
  // A bit named in both masks ends up cleared. With flags 5, set 1 and clear 2 the result is 5
  // again and nothing needs writing; with clear 4 it would be 1, so the flags do not hold.
  return ((flags | set.value_or(0)) & ~clear.value_or(0)) == flags;
}

// The masks are written as signed 32-bit numbers. Set 1 and clear 8 on C_FileFlags give
// bin_and(bin_or(C_FileFlags,1),-9), since the complement of 8 is -9. Setting comes first, so
// clearing wins here as it does in FlagsHold. Without either mask the result is empty, which the
// callers rule out beforehand.
std::string FlagsExpression(const char* column, const Opt<uint32_t>& set, const Opt<uint32_t>& clear) {
  const std::string name = column;
  const std::string notClear = clear ? std::to_string(static_cast<int32_t>(~*clear)) : "";
  const std::string toSet = set ? std::to_string(static_cast<int32_t>(*set)) : "";
  if (set && clear) return "bin_and(bin_or(" + name + "," + toSet + ")," + notClear + ")";
  if (clear) return "bin_and(" + name + "," + notClear + ")";
  if (set) return "bin_or(" + name + "," + toSet + ")";
  return {};
}

}  // namespace

// Everything asked for since the last run. An empty optional means that the column is left alone,
// not that it is set to null; columns that can be nulled have a bool of their own beside the
// value. The row flags, `replaceFac` and, for a file given by path, `fileId` are filled in while
// Execute runs.
struct CWrite::Values {
  // The Set flags say that a value for the side table was given, the Row flags that the file
  // already has a row there. Together they choose between no statement, an UPDATE and an INSERT in
  // WriteInformation.
  bool visualSet = false;
  bool visualRow = false;
  bool streamSet = false;
  bool streamRow = false;
  // Bits for C_FACFlags, gathered by the setters beside the values they store. FacAssignment lets
  // `facClear` win over `fac`.
  uint32_t fac = 0;
  uint32_t facClear = 0;
  // True for a new row or a changed write time: the stored C_FACFlags are then overwritten instead
  // of being merged with the new bits.
  bool replaceFac = false;
  Opt<int32_t> fileId;

  Opt<std::string> path, drive, directory, fileName;
  Opt<int64_t> lastWrite, creation, jpxLastWrite, filesize;
  Opt<uint32_t> fileFlagsSet, fileFlagsClear, dirFlagsSet, dirFlagsClear;
  Opt<int32_t> directoryType, userSort, location, serial;
  Opt<std::string> hardLink, volumeName, fileSystemName;
  Opt<std::string> title, genre, artist, album, comment;
  // Separates "set the column to null" from "leave the column alone"; both have an empty
  // `comment`.
  bool commentNull = false;
  Opt<int64_t> mediaTime;
  bool mediaTimeNull = false;
  Opt<int16_t> trackNr;
  Opt<int32_t> usage;
  Opt<int32_t> rating;
  bool ratingWrite = false;
  Opt<int32_t> metaSource;
  Opt<Tag> instrument, style;
  Opt<int32_t> hres, vres;
  Opt<float> aspect;
  Opt<int64_t> streamlen;
  Opt<float> tempo, autoLoudness, bitrate;
  Opt<int32_t> bitrateType;
  Opt<int64_t> inMarker, outMarker, streamStart, streamEnd;
  Opt<std::string> backupOf;
  bool backupCopy = false;
  bool markBackupTime = false;
  // Not a user number: zero writes null, any other value stands for the user of the current
  // connection.
  Opt<int32_t> user;
  Opt<int64_t> locSonvex;
  bool locSonvexNull = false;
};

// Packs the fields as fixed-width decimal digits, from the year down to milliseconds and weekday.
// Hour 14, minute 7 and second 9 give the digits 140709, and 250 milliseconds on weekday 2 append
// 2502. The range check keeps each field within its digits, so packed times compare in time order
// and the largest, 18 digits long, fits an int64_t. On false `packed` is untouched.
bool PackMediaTime(const SYSTEMTIME& t, int64_t& packed) {
  if (t.wYear > 9999 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 || t.wDay > 31 || t.wHour > 23 ||
      t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999 || t.wDayOfWeek > 6)
    return false;
  packed = ((((((static_cast<int64_t>(t.wYear) * 100 + t.wMonth) * 100 + t.wDay) * 100 + t.wHour) * 100 + t.wMinute) *
                 100 +
             t.wSecond) *
                1000 +
            t.wMilliseconds) *
               10 +
           t.wDayOfWeek;
  return true;
}

uint32_t RVDBCreateWrite(IRVDBWrite** out) {
  if (!out) return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CWrite>(out);
}

CWrite::CWrite() : values_(std::make_unique<Values>()) {}

// Execute leaves its transaction open, so the writes since the last commit are still pending here
// and are committed, not dropped. A failed commit is repeated while the thread's connection allows
// it and the retry limit is not reached.
CWrite::~CWrite() {
  if (!transaction_ || !transaction_->Started()) return;
  CRetryState state;
  for (;;) {
    try {
      transaction_->Commit();
      break;
    } catch (const fb::FbException& error) {
      if (CRVDBTrace::Enabled(1))
        CRVDBTrace::Write(1, "CWrite::~CWrite() execption while commit! ",
                          error.Origin() + " :\n" + error.ErrorMessage() + "\n");
      if (!HandleExceptionForThread(error, state) || state.counter >= CRetryFrame::kMaxRetries) {
        // The work is lost: say so where the program looks for the reason.
        if (CDBAccess* access = CDBAccessMap::Instance().GetOrCreateAccess())
          access->SetLastErrorText("CWrite::~CWrite() could not commit: " + error.Origin() + " :\n" +
                                   error.ErrorMessage());
        break;
      }
      ++state.counter;
    }
  }
  // The statements were built on this transaction and are released before it.
  DropStatements();
  transaction_.reset();
}

// Clears the request but keeps the file's number for GetFileID. After a successful Execute that is
// the row found or inserted; after one that failed on a database error it is the number the caller
// had set, if any.
void CWrite::ResetValues() {
  lastFileId_ = values_->fileId;
  values_ = std::make_unique<Values>();
}

// Unlike ResetValues this also forgets the last file number. An open transaction and what was
// written in it are not touched.
uint32_t CWrite::Reset() {
  values_ = std::make_unique<Values>();
  lastFileId_.reset();
  return RVDB_OK;
}

uint32_t CWrite::GetFileID(int* id) {
  // Answers for the last run, not for a number just given to SetFileID: that one counts only after
  // the run.
  if (!lastFileId_) return RVDB_E_FAIL;
  *id = *lastFileId_;
  return RVDB_OK;
}

// Makes whatever is missing for the next statement and reuses the rest, so several Execute calls
// share one open transaction.
void CWrite::PrepareTransaction() {
  if (!transaction_) {
    // The user's row is made, if it must be, before the snapshot starts.
    CDBAccessMap::Instance().GetDBAccessPtr()->GetUserID();
    // With lrNoWait a row locked by another transaction is reported at once as an error, which
    // brings the caller into its retry loop instead of blocking the thread.
    transaction_ = std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amWrite, fb::TIL::ilConcurrency,
                                                       fb::TLR::lrNoWait);
  }
  // After a commit the transaction object is still there but not started; starting it again lets
  // the prepared statements be used further.
  if (!transaction_->Started()) transaction_->Start();
  if (!statement_) statement_ = std::make_unique<fb::FbStatement>(transaction_->Database(), *transaction_);
}

// Statements are cached by their text, so a scan that repeats the same shape with other values
// prepares it once. The returned reference ends with the cache entry, and running the same text
// again replaces its result. Read what you need from a row before the next Run.
fb::FbStatement& CWrite::Run(const CBoundSql& sql, const char* tracePrefix) {
  TraceStatement(tracePrefix, sql.Describe());
  auto found = prepared_.find(sql.Text());
  if (found == prepared_.end()) {
    // The whole cache goes at once: with 64 texts held, the next new text destroys all 64
    // statements, then adds itself.
    if (prepared_.size() >= kMaxPreparedStatements) prepared_.clear();
    auto statement = std::make_unique<fb::FbStatement>(transaction_->Database(), *transaction_, sql.Text());
    found = prepared_.emplace(sql.Text(), std::move(statement)).first;
  }
  fb::FbStatement& statement = *found->second;
  // A cached statement still carries the parameters of its last use, so they are set anew before
  // every execution.
  sql.Bind(statement);
  statement.Execute();
  return statement;
}

// To be called before `transaction_` is reset, as the statements refer to it.
void CWrite::DropStatements() {
  prepared_.clear();
  statement_.reset();
}

uint32_t CWrite::Commit() {
  // The answer when nothing was written since the last commit; no transaction is started just to
  // be committed.
  if (!transaction_ || !transaction_->Started()) return RVDB_S_NO_TRANSACTION;
  return RunWork([&] {
    transaction_->Commit();
    return true;
  });
}

// Saves the finished work before a failed attempt is judged. When the commit works, transaction
// and statements stay for reuse; when it fails, both are dropped and the next PrepareTransaction
// builds new ones.
bool CWrite::CommitBeforeRelease() {
  try {
    if (transaction_ && transaction_->Started()) transaction_->Commit();
    return true;
  } catch (const fb::FbException&) {
    // The attachment is gone; its transaction went with it.
    DropStatements();
    transaction_.reset();
    return false;
  }
}

// Runs one record, with retries. Success releases the savepoint and leaves the work uncommitted in
// the open transaction. A database error rolls back to the savepoint, commits what came before it,
// and then either tries again with the same values or gives up and clears them. The caller must
// therefore set all values again after a failure.
uint32_t CWrite::Execute() {
  CRetryState state;
  // CreateOrFind stores the found or inserted number in the values. If an attempt is rolled back,
  // that number may name a row that no longer exists, and a retry that kept it would skip the
  // look-up and the insert.
  const Opt<int32_t> givenFileId = values_->fileId;
  for (;;) {
    bool savepointSet = false;
    try {
      PrepareTransaction();
      Execute_intern(savepointSet);
      // ONLY releases this one savepoint; its changes become part of the surrounding transaction
      // and are not committed yet.
      Run(std::string("RELEASE SAVEPOINT ") + kSavepoint + " ONLY", kExecute);
      ResetValues();
      return RVDB_OK;
    } catch (const fb::FbException& error) {
      // Nothing of the failed attempt stays; what earlier executions wrote,
      // and the mark of a missing file, is committed before the decision.
      if (savepointSet) {
        try {
          statement_->ExecuteImmediate(std::string("ROLLBACK TO SAVEPOINT ") + kSavepoint);
        } catch (const fb::FbException&) {
          // The half-done attempt could not be undone alone, so the transaction is dropped as a
          // whole. CommitBeforeRelease then finds none and cannot commit a partial record.
          DropStatements();
          transaction_.reset();
        }
        values_->fileId = givenFileId;
      }
      CommitBeforeRelease();
      if (!HandleExceptionForThread(error, state) || state.counter >= CRetryFrame::kMaxRetries) {
        ResetValues();
        // The caller learns only the code; the debug log keeps the engine's
        // own words, for a record that went missing.
        OutputDebugString(("database: a write gave up after " + std::to_string(state.counter + 1) + " tries: " +
                           error.Origin() + ": engine code " + std::to_string(error.EngineCode()) + ", " +
                           error.ErrorMessage() + "\n")
                              .c_str());
        // A state without a code of its own must not reach the caller as zero, which would read as
        // success.
        return state.result ? state.result : RVDB_E_FAIL;
      }
      ++state.counter;
    } catch (const std::bad_alloc&) {
      ResetValues();
      return RVDB_E_OUTOFMEMORY;
    }
  }
}

// The order matters. CompletePath runs before the savepoint, so a missing-file mark it writes
// outlives the rollback of this attempt. CreateOrFind comes next because all later steps address
// the row by its number. The backup step precedes WriteInformation, whose choice between UPDATE
// and INSERT uses the row flags read again there.
void CWrite::Execute_intern(bool& savepointSet) {
  Values& v = *values_;
  // Merged before WriteFileColumns builds its text. Both the source path and the copy mark are
  // needed; either alone leaves the flags as they are.
  if (v.backupOf && v.backupCopy) v.fileFlagsSet = v.fileFlagsSet.value_or(0) | 0x40000;
  // With a known file number the row is addressed directly, so neither path nor volume data is
  // needed.
  if (!v.fileId) CompletePath();
  Run(std::string("SAVEPOINT ") + kSavepoint, kExecute);
  savepointSet = true;
  CreateOrFind();
  CheckBackupInformation();
  WriteFileColumns();
  WriteInformation();
}

// Fills in what the caller left out, first from the path text, then from the disk, and finally
// insists that everything the look-up needs is there. Values given by the caller for the write
// time are kept; location, serial and volume names are replaced when the disk is asked and
// answers.
void CWrite::CompletePath() {
  Values& v = *values_;
  std::string extension;
  RvOSAL::RvPath path;
  // Drive, directory and name are taken as a set. If one is missing, all three are derived again
  // from the path, and those already given are overwritten.
  if (!v.drive || !v.directory || !v.fileName) {
    if (!v.path || v.path->empty()) Raise(kExecute, "no valid path!");
    path.SetPathText(v.path->c_str());
    std::string drive = path.GetDriveString().str();
    if (path.IsUNC()) drive = WithTrailingSeparator(drive);
    v.drive = drive;
    v.directory = path.GetDirectoryString().str();
    v.fileName = path.GetFileName().str();
    extension = path.GetExtensionString().str();
  } else {
    extension = RvOSAL::RvPath(v.fileName->c_str()).GetExtensionString().str();
    path.ComposeFromText(v.drive->c_str(), v.directory->c_str(), nullptr, nullptr);
    path.SetFileName(CString(*v.fileName));
  }
  const std::string fullPath = path.GetFullPath().str();
  // A name without an extension is refused, even when all other parts are known.
  if (extension.empty()) Raise("CWrite::Execute_intern - no extension: ", v.path ? *v.path : std::string());

  const bool incomplete =
      !v.volumeName || !v.fileSystemName || !v.location || !v.serial || !v.lastWrite || !v.directoryType;
  // The disk is asked only when something is missing and the folder type is unset or 0. A location
  // already given as a network drive, or as the 0 left by a refused SetLocation, skips the
  // question, and the checks at the end then name what is absent.
  if (incomplete && v.directoryType.value_or(0) == 0 && (!v.location || (*v.location >= 1 && *v.location <= 3))) {
    WIN32_FIND_DATA found{};
    const HANDLE find = FindFirstFile(fullPath.c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      FindClose(find);
      if (!v.lastWrite) v.lastWrite = FileTimeTicks(found.ftLastWriteTime);
      v.directoryType = 0;
      // A network share has no usable volume data. Empty names and serial 0 are stored as real
      // values, because the final checks test for presence, not content.
      if (path.IsUNC()) {
        v.location = rvdbvlNetworkDrive;
        v.volumeName = "";
        v.fileSystemName = "";
        v.serial = 0;
      } else {
        // Only the drive letter counts: "C:" gives the root "C:\".
        const std::string root = v.drive->substr(0, 1) + ":\\";
        char name[256] = {};
        char fileSystem[256] = {};
        DWORD serial = 0;
        // If this fails, the fields stay as the caller left them, and the checks at the end raise
        // an error for those still missing.
        if (GetVolumeInformation(root.c_str(), name, sizeof name, &serial, nullptr, nullptr, fileSystem,
                                 sizeof fileSystem)) {
          v.location = CVolumeManager::Instance().GetLocation(root.c_str());
          v.serial = static_cast<int32_t>(serial);
          v.volumeName = name;
          v.fileSystemName = fileSystem;
        } else if (CRVDBTrace::Enabled(2)) {
          CRVDBTrace::Write(2, "CWrite::Execute_intern could not get volume info for: ", root);
        }
      }
    } else {
      // Read at once, since later calls such as the trace may change the thread's last error.
      const DWORD error = GetLastError();
      if (CRVDBTrace::Enabled(3)) CRVDBTrace::Write(3, "CWrite::Execute_intern could not find file: ", fullPath);
      // Only a definite "not found" marks the row; an unreadable folder or another error says
      // nothing about the file. The caller must also have given folder type and location.
      if ((error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) && v.directoryType && v.location) {
        CBoundSql mark;
        try {
          mark = "UPDATE T_Files SET C_FileFlags=bin_or(C_FileFlags,8) WHERE " + CLocalFileCnd(fullPath.c_str()).Nested();
        } catch (const CIBPPExtensionException&) {
          // The volume is not mounted: no row can be named.
        }
        if (!mark.empty()) Run(mark, "CWrite::Execute_intern ");
      }
    }
  }
  // A mapped letter is replaced by its share root, so a file reached as "Z:" is looked up under
  // the share and not under a letter that can differ between machines.
  if (v.location == rvdbvlNetworkDrive && !PathIsUNC(v.drive->c_str())) {
    char share[260] = {};
    if (!CVolumeManager::Instance().GetNetworkRoot(v.drive->c_str(), share, sizeof share))
      Raise(kExecute, "could not get UNC path for drive");
    v.drive = share;
  }
  if (!v.volumeName) Raise(kExecute, "missing volume name");
  if (!v.fileSystemName) Raise(kExecute, "missing filesystem name");
  // Zero counts as missing as well: SetLocation stores it when it refuses a number.
  if (!v.location || *v.location == 0) Raise(kExecute, "missing location id");
  if (!v.serial) Raise(kExecute, "missing volume nr");
  if (!v.directoryType) Raise(kExecute, "missing directory type");
}

// Leaves the number of the file's row in `fileId`. With a number given it only looks at the
// existing row; otherwise one query looks for volume, folder and file together, and whatever is
// absent is inserted. On the way it learns whether the side tables have rows and whether the write
// time has changed.
void CWrite::CreateOrFind() {
  static const char* const origin = "CWrite::CreateOrFind";
  Values& v = *values_;
  // The values survive a failed attempt, so flags from the previous try are cleared before the
  // rows are read again.
  v.visualRow = v.streamRow = v.replaceFac = false;
  std::string extraColumns;
  std::string extraJoins;
  if (v.visualSet) {
    // The LEFT JOIN keeps the file's row even without a picture row; the joined column is then
    // null, which readRowFlags turns into "insert".
    extraColumns += ",T_VisualInfo.C_RefFileID";
    extraJoins += " LEFT JOIN T_VisualInfo ON T_VisualInfo.C_RefFileID=C_FileID";
  }
  if (v.streamSet) {
    extraColumns += ",T_StreamInfo.C_RefFileID";
    extraJoins += " LEFT JOIN T_StreamInfo ON T_StreamInfo.C_RefFileID=C_FileID";
  }
  const auto readRowFlags = [&](const fb::FbStatement& row, int first) {
    // The optional columns follow in the order they were added, picture before stream. With
    // `first` 6 and both present they are columns 6 and 7; with stream values alone, the stream
    // column is 6.
    int column = first;
    if (v.visualSet) v.visualRow = !row.IsNull(column++);
    if (v.streamSet) v.streamRow = !row.IsNull(column);
  };
  if (v.fileId) {
    // The query is skipped when nothing depends on its answer, for example when only a rating is
    // written.
    if (v.lastWrite || v.visualSet || v.streamSet) {
      fb::FbStatement& row =
          Run("SELECT C_LastWriteTime" + extraColumns + " FROM T_Files" + extraJoins + " WHERE C_FileID=" + Lit(v.fileId),
              "CWrite::CreateOrFind  ");
      if (row.Fetch()) {
        int64_t stored = 0;
        // Another write time means that the file's content may have changed, so the old C_FACFlags
        // no longer describe it and are replaced.
        if (v.lastWrite && row.Get(1, stored) && stored != *v.lastWrite) v.replaceFac = true;
        readRowFlags(row, 2);
      }
    }
    WriteDirFlags(" WHERE C_DirectoryID=(SELECT C_RefDirectoryID FROM T_Files WHERE C_FileID=" + Lit(v.fileId) + ")");
    return;
  }
  // The outer joins return a row as soon as the volume is known. A null directory number then
  // means a new folder, and a null file number a new file in a known folder, so one query covers
  // all three cases.
  const CBoundSql find = "SELECT C_VolumeID,C_DirectoryID,C_DirectoryFlags,C_FileID,C_LastWriteTime" + extraColumns +
                         " FROM T_Volume left JOIN T_Directory on (C_VolumeID=C_RefVolumeID AND C_Directory=" +
                         Lit(v.directory) +
                         ") left JOIN t_files ON (C_RefDirectoryID=C_DirectoryID AND C_RefFilenameID=(SELECT "
                         "C_FileNameID FROM T_Filename WHERE C_Filename=" +
                         Lit(v.fileName) + "))" + extraJoins + " WHERE C_DirectoryType=" + Lit(v.directoryType) +
                         " AND" + LocationClause(*v.location, *v.serial, *v.drive);
  fb::FbStatement& found = Run(find, "CWrite::CreateOrFind  ");
  Opt<int32_t> directoryId, fileId;
  bool directoryFlagsHold = false;
  if (found.Fetch()) {
    int32_t number = 0;
    if (found.Get(2, number)) directoryId = number;
    int32_t flags = 0;
    // Remembers whether the folder's row already has the wanted flags, so the UPDATE below can be
    // left out.
    directoryFlagsHold = found.Get(3, flags) && FlagsHold(static_cast<uint32_t>(flags), v.dirFlagsSet, v.dirFlagsClear);
    // Checked before anything is inserted: an excluded folder takes no files through this path.
    // Without a folder row `flags` is still 0 and the check passes.
    if (flags & CDBDirectory::kExcluded)
      Raise("CDBDirectory::Commit", "parent directory is excluded from DB!", RVDB_E_EXCLUDED);
    if (found.Get(4, number)) fileId = number;
    int64_t stored = 0;
    if (fileId && found.Get(5, stored) && v.lastWrite) {
      // Any difference counts, older or newer. An older time is only noted in the trace and is
      // still written.
      if (stored != *v.lastWrite) v.replaceFac = true;
      if (stored > *v.lastWrite) CRVDBTrace::Write(3, "", "RVDBA tries to write on older date than still in DB\n");
    }
    // Columns 1 to 5 are fixed, so the optional ones begin at 6.
    readRowFlags(found, 6);
  }
  // A folder's flags are updated only when they change: the photos of an
  // import all go to one folder, and each would write its row again.
  if (directoryId && !directoryFlagsHold) WriteDirFlags(" WHERE C_DirectoryID=" + Lit(directoryId));
  if (fileId) {
    v.fileId = fileId;
    return;
  }
  if (!directoryId) {
    // The folder is written with the shared helper statement inside the same transaction, so it
    // disappears again if this attempt is rolled back.
    CDBDirectory folder(*v.directory, *v.directoryType, *v.drive, *v.volumeName, *v.fileSystemName, *v.serial,
                        *v.location, statement_.get());
    if (v.dirFlagsSet) folder.SetFlags(static_cast<int>(*v.dirFlagsSet));
    if (v.dirFlagsClear) folder.ClearFlags(static_cast<int>(*v.dirFlagsClear));
    int id = -1;
    // Only codes with the top bit set are failures; other nonzero results pass.
    if (folder.GetInitResult() & 0x80000000u) Raise(origin, "could not insert dir!");
    folder.Commit(*statement_);
    if (folder.GetDirectoryID(&id) & 0x80000000u) Raise(origin, "could not insert dir!");
    directoryId = id;
  }
  // The new row's number comes back with the insert, not from a second
  // look-up of the row.
  const CBoundSql insert =
      "INSERT INTO T_Files( C_FileID,C_RefFilenameID,C_RefDirectoryID,C_LastWriteTime,C_FACFlags,C_FileFlags) "
      "VALUES((SELECT GEN_ID( G_PrimFileID, 1) FROM RDB$DATABASE),(SELECT result FROM SP_GET_FILENAMEID2(" +
      Lit(v.fileName) + "))," + Lit(directoryId) + "," + Lit(v.lastWrite) + ",0,null) RETURNING C_FileID";
  fb::FbStatement& inserted = Run(insert, "CWrite::CreateOrFind : ");
  int32_t id = 0;
  // INSERT with RETURNING delivers its single row with the execution, so no Fetch comes before
  // this Get.
  if (!inserted.Get(1, id)) {
    CRVDBTrace::Write(2, "CWrite::CreateOrFind no FileID: ", insert.Describe());
    Raise(origin, "no FileID after insertion!");
  }
  v.fileId = id;
  // The new row starts with C_FACFlags 0, so there is nothing to merge with and the bits are
  // simply assigned.
  v.replaceFac = true;
}

// `where` brings its own leading " WHERE" and its parameters, so the folder can be named by number
// or through one of its files. Without flags to set or clear no statement runs.
void CWrite::WriteDirFlags(const CBoundSql& where) {
  const Values& v = *values_;
  if (!v.dirFlagsSet && !v.dirFlagsClear) return;
  Run("UPDATE T_Directory SET C_DirectoryFlags=" + FlagsExpression("C_DirectoryFlags", v.dirFlagsSet, v.dirFlagsClear) +
          where,
      "CWrite::WriteDirFlags  ");
}

// Does two separate jobs, either of which may be absent: linking the file to the original it is a
// backup of, and stamping the backup time. Both need the file's number and so run after
// CreateOrFind.
void CWrite::CheckBackupInformation() {
  Values& v = *values_;
  if (!v.fileId) return;
  if (v.backupOf) {
    const int64_t backupTime = v.backupCopy ? 0 : NowTicks();
    const std::string source = *v.backupOf;
    v.backupOf.reset();
    CDBDirInfo folder(source.c_str(), true);
    // A network root gets its trailing separator, the form in which LocationClause also compares
    // it.
    CDBDirectory directory(folder.folderText, 0, folder.location == 4 ? WithTrailingSeparator(folder.rootText)
                                                                      : folder.rootText,
                           folder.volumeName, folder.fileSystemName, folder.serial, folder.location, statement_.get());
    int directoryId = -1;
    int inDatabase = 0;
    directory.IsInDatabase(&inDatabase);
    // A source folder unknown to the database is passed over without an error and no link is made.
    // In a known folder, however, a source file that cannot be found on disk raises one and undoes
    // the whole attempt.
    if (inDatabase && directory.GetDirectoryID(&directoryId) == RVDB_OK) {
      WIN32_FIND_DATA found{};
      const HANDLE find = FindFirstFile(source.c_str(), &found);
      if (find == INVALID_HANDLE_VALUE) Raise(kExecute, "could not find original file for backupinfo!");
      FindClose(find);
      Run("execute procedure SP_SET_BACKUP_OF(" + Lit(v.fileId) + "," +
              Lit(Opt<std::string>(RvOSAL::RvPath(source.c_str()).GetFileName().str())) + "," +
              Lit(Opt<int32_t>(directoryId)) + "," + Lit(Opt<int64_t>(FileTimeTicks(found.ftLastWriteTime))) + "," +
              Lit(Opt<int64_t>(backupTime)) + ")",
          "CWrite::CheckBackupInformation");
      // The row flags from CreateOrFind describe the time before the procedure ran. They are read
      // again, so that WriteInformation decides on the present rows; mind that the stream column
      // comes first in this query.
      if (v.visualSet || v.streamSet) {
        v.visualRow = v.streamRow = false;
        fb::FbStatement& rows =
            Run("SELECT T_StreamInfo.C_RefFileID,T_VisualInfo.C_RefFileID FROM T_Files LEFT JOIN T_StreamInfo ON "
                "T_StreamInfo.C_RefFileID=C_FileID LEFT JOIN T_VisualInfo ON T_VisualInfo.C_RefFileID=C_FileID WHERE "
                "C_FileID=" +
                    Lit(v.fileId),
                "CWrite::CheckBackupInformation");
        if (rows.Fetch()) {
          v.streamRow = !rows.IsNull(1);
          v.visualRow = !rows.IsNull(2);
        }
      }
    }
  }
  if (v.markBackupTime) {
    const CBoundSql time = Lit(Opt<int64_t>(NowTicks()));
    // A fragment can be added repeatedly, and each use brings its own parameter. The INSERT below
    // uses it three times and the time once, so it has four parameters.
    const CBoundSql id = Lit(v.fileId);
    if (Run("SELECT * FROM T_BackupInfo WHERE C_RefFileID=" + id + ";", "CWrite::CheckBackupInformation ").Fetch())
      Run("UPDATE T_BackupInfo SET C_BackupTime=" + time + " WHERE C_RefFileID=" + id + ";",
          "CWrite::CheckBackupInformation ");
    else
      Run("INSERT INTO T_BackupInfo (C_RefFileID,C_BackupTime,C_FilenameID,C_DirectoryID) VALUES(" + id + "," + time +
              ",(SELECT C_RefFilenameID FROM T_Files WHERE C_FileID=" + id +
              "),(SELECT C_RefDirectoryID FROM T_Files WHERE C_FileID=" + id + "));",
          "CWrite::CheckBackupInformation ");
    v.backupCopy = false;
  }
}

// Shared by the single-file and the many-file update. Usage is added to the stored counter, not
// assigned: with 2 given, a counter of 5 becomes 7.
void CWrite::AppendUsageAndRating(CBoundSql& set) const {
  const Values& v = *values_;
  if (v.usage) Add(set, "C_UsageCounter=C_UsageCounter+" + Lit(v.usage));
  if (v.rating)
    Add(set, "C_UserRating=" + Lit(v.rating));
  else if (v.ratingWrite)
    Add(set, "C_UserRating=null");
}

// Also shared by both kinds of update. Genre, artist and album are stored as numbers; the
// subqueries turn the names into those numbers within the same UPDATE.
void CWrite::AppendFlagsAndTags(CBoundSql& set) const {
  const Values& v = *values_;
  if (v.fileFlagsSet || v.fileFlagsClear)
    Add(set, "C_FileFlags=" + FlagsExpression("C_FileFlags", v.fileFlagsSet, v.fileFlagsClear));
  if (v.title) Add(set, "C_Title=" + Lit(v.title));
  if (v.genre) Add(set, "C_RefGenreID=(SELECT RESULT FROM SP_GET_GENREID(" + Lit(v.genre) + "))");
  if (v.artist) Add(set, "C_RefArtistID=(SELECT RESULT FROM SP_GET_ARTISTID(" + Lit(v.artist) + "))");
  if (v.album) Add(set, "C_RefAlbumID=(SELECT RESULT FROM SP_GET_ALBUMID(" + Lit(v.album) + "))");
  // The tag is a pair of name and optional group; a missing group is passed as null.
  if (v.instrument)
    Add(set, "C_RefSPInstrID=(SELECT LocInstrID FROM SP_GET_SPINSTRID(" + Lit(Opt<std::string>(v.instrument->first)) +
                 "," + Lit(v.instrument->second) + "))");
  if (v.style)
    Add(set, "C_RefSPStyleID=(SELECT LocStyleID FROM SP_GET_SPSTYLEID(" + Lit(Opt<std::string>(v.style->first)) + "," +
                 Lit(v.style->second) + "))");
  // A real value takes precedence over the request for null; the same holds for the comment below.
  if (v.mediaTime)
    Add(set, "C_MediaCreationTm=" + Lit(v.mediaTime));
  else if (v.mediaTimeNull)
    Add(set, "C_MediaCreationTm=null");
  if (v.comment)
    Add(set, "C_Comment=" + Lit(v.comment));
  else if (v.commentNull)
    Add(set, "C_Comment=null");
}

// With bits 5 to set and 1 to clear, replacing writes '4', whatever was stored. Merging gives
// bin_and( bin_or(C_FACFlags,5), -2), which keeps the other stored bits. Replacing always yields
// an assignment, even of '0', while merging without any bits yields an empty text.
std::string CWrite::FacAssignment(bool replace) const {
  const Values& v = *values_;
  if (replace) return "C_FACFlags='" + std::to_string(static_cast<int32_t>(v.fac & ~v.facClear)) + "'";
  const std::string mask = std::to_string(static_cast<int32_t>(v.fac));
  const std::string keep = std::to_string(static_cast<int32_t>(~v.facClear));
  if (v.fac && v.facClear) return "C_FACFlags=bin_and( bin_or(C_FACFlags," + mask + "), " + keep + ")";
  if (v.fac) return "C_FACFlags=bin_or(C_FACFlags," + mask + ")";
  if (v.facClear) return "C_FACFlags=bin_and(C_FACFlags," + keep + ")";
  return {};
}

// Gathers all columns of T_Files into one UPDATE, so the row is written once however many setters
// were called.
void CWrite::WriteFileColumns() {
  const Values& v = *values_;
  CBoundSql set;
  if (v.lastWrite) Add(set, "C_LastWriteTime=" + Lit(v.lastWrite));
  if (v.creation) Add(set, "C_CreationTime=" + Lit(v.creation));
  AppendUsageAndRating(set);
  if (v.filesize) Add(set, "C_Filesize=" + Lit(v.filesize));
  AppendFlagsAndTags(set);
  if (v.userSort) Add(set, "C_UserSort=" + Lit(v.userSort));
  const std::string fac = FacAssignment(v.replaceFac);
  if (!fac.empty()) Add(set, fac);
  if (v.trackNr) Add(set, "C_TrackNr=" + Lit(v.trackNr));
  // Writing a descriptive field without naming its source resets the source to 0. Writing only a
  // rating, a usage count or flags keeps the stored source.
  if (v.metaSource)
    Add(set, "C_MetaDataSource=" + Lit(v.metaSource));
  else if (v.title || v.artist || v.album || v.comment || v.trackNr || v.mediaTime || v.genre || v.mediaTimeNull)
    Add(set, "C_MetaDataSource=0");
  // Any nonzero request becomes the connection's own user number; PrepareTransaction has already
  // asked for it before the transaction started.
  if (v.user)
    Add(set, *v.user ? "C_RefUserID=" + Lit(Opt<int32_t>(CDBAccessMap::Instance().GetDBAccessPtr()->GetUserID()))
                     : CBoundSql("C_RefUserID=null"));
  if (v.locSonvexNull)
    Add(set, "C_LocSonvex=NULL");
  else if (v.locSonvex)
    Add(set, "C_LocSonvex=" + Lit(v.locSonvex));
  // An UPDATE without assignments is no statement the database takes.
  if (set.empty()) return;
  Run("UPDATE T_Files SET " + set + " WHERE C_FileID=" + Lit(v.fileId), "CWrite :  ");
}

// Writes the side tables and the hard link. A side table is touched only if one of its own values
// was given, and then gets one statement.
void CWrite::WriteInformation() {
  const Values& v = *values_;
  const CBoundSql id = Lit(v.fileId);
  // Builds either form from one list. For a resolution the UPDATE sets C_HRes=?,C_VRes=? and names
  // the file last; the INSERT lists C_RefFileID,C_HRes,C_VRes and names it first. The parameters
  // follow the text by themselves, so the differing order needs no care here.
  const auto write = [&](const char* table, bool rowExists,
                         std::initializer_list<std::pair<const char*, CBoundSql>> values) {
    CBoundSql set, literals;
    std::string names;
    for (const auto& [name, literal] : values) {
      if (literal.empty()) continue;
      Add(set, std::string(name) + "=" + literal);
      names += std::string(",") + name;
      literals += "," + literal;
    }
    const CBoundSql sql = rowExists ? "UPDATE " + std::string(table) + " SET " + set + " WHERE C_RefFileID=" + id
                                    : "INSERT INTO " + std::string(table) + "(C_RefFileID" + names + ") VALUES (" + id +
                                          literals + ");";
    Run(sql, "CWrite::WriteInformation  ");
  };
  // An absent value becomes an empty fragment, not "null", so `write` leaves the column out and an
  // UPDATE keeps what is stored.
  const auto opt = [](const auto& value) { return value ? Lit(value) : CBoundSql(); };
  // Each setter that raises `visualSet` also stores a picture value, so the SET list is never
  // empty; the stream setters keep the same rule.
  if (v.visualSet)
    write("T_VisualInfo", v.visualRow,
          {{"C_HRes", opt(v.hres)}, {"C_VRes", opt(v.vres)}, {"C_AspectRatio", opt(v.aspect)},
           {"C_JpxLastWrite", opt(v.jpxLastWrite)}});
  if (v.streamSet) {
    int64_t position = 0;
    const Opt<int64_t> limit = v.streamlen;
    if (v.streamStart) {
      if (*v.streamStart < 0) Raise(kExecute, "invalid streamstart");
      position = *v.streamStart;
    }
    // Checks that start, in marker, out marker and end do not run backwards. Each given value is
    // compared with the last one given before it: start 100, in 150 and out 140 raise "invalid out
    // marker". Equal positions pass, and absent ones are skipped. Only the values of this request
    // are compared, not those stored.
    const auto step = [&](const Opt<int64_t>& value, const char* message) {
      if (!value) return;
      if (*value < position) Raise(kExecute, message);
      position = *value;
    };
    step(v.inMarker, "invalid in marker");
    step(v.outMarker, "invalid out marker");
    step(v.streamEnd, "invalid streamend marker");
    // Tests the furthest position given, whichever it was: start 500 with a length of 400 is
    // refused even without an end marker.
    if (limit && position > *limit) Raise(kExecute, "invalid streamend marker");
    write("T_StreamInfo", v.streamRow,
          {{"C_Streamlen", opt(v.streamlen)},
           {"C_Bitrate", opt(v.bitrate)},
           {"C_BitrateType", opt(v.bitrateType)},
           {"C_StreamStart", opt(v.streamStart)},
           {"C_StreamEnd", opt(v.streamEnd)},
           {"C_Tempo", opt(v.tempo)},
           {"C_AutoLoudness", opt(v.autoLoudness)},
           {"C_InMarker", opt(v.inMarker)},
           {"C_OutMarker", opt(v.outMarker)}});
  }
  if (v.hardLink) {
    const RvOSAL::RvPath target(v.hardLink->c_str());
    Run("EXECUTE PROCEDURE SP_LINK_HARD(" + Lit(Opt<std::string>(target.GetDirectoryString().str())) + "," +
            Lit(Opt<std::string>(target.GetFileName().str())) + "," + id + ")",
        "CWrite::WriteInformation  ");
  }
}

// Puts one set of values on every row the condition names. The condition goes into the statement
// as finished text, while the values stay parameters. Stream and picture values are not part of
// this statement.
void CWrite::ExecuteToAllMatchingFiles_intern(const std::string& condition) {
  static const char* const origin = "CWrite::ExecuteToAllMatchingFiles";
  const Values& v = *values_;
  // These columns describe one particular file and must not be spread over many.
  if (v.lastWrite || v.creation || v.filesize || v.title || v.userSort || v.trackNr)
    Raise(origin, "file individual column!");
  CBoundSql set;
  AppendUsageAndRating(set);
  AppendFlagsAndTags(set);
  // Tested before the C_FACFlags part is added, so bits from AddFACFlags alone do not count as
  // something to set.
  if (set.empty()) Raise(origin, "nothing to set!");
  // Always merged, since the rows differ in the bits they already hold.
  const std::string fac = FacAssignment(false);
  if (!fac.empty()) Add(set, fac);
  Run("UPDATE T_Files SET " + set + " WHERE " + condition, "CWrite::ExecuteToAllMatchingFiles_intern ");
}

// The values are cleared on each return, including the one for a condition that cannot be used, so
// a refused call leaves nothing for the next record.
uint32_t CWrite::ExecuteToAllMatchingFiles(IRVDBCondition* condition) {
  CBaseCondition* own = CBaseCondition::From(condition);
  if (!own) {
    ResetValues();
    return RVDB_E_INVALIDARG;
  }
  own->MakePermanent();
  const uint32_t result = RunWork([&] {
    PrepareTransaction();
    ExecuteToAllMatchingFiles_intern(own->Nested());
    return true;
  });
  ResetValues();
  return result;
}

// With a number set, Execute neither needs a path nor inserts a row.
uint32_t CWrite::SetFileID(int id) {
  values_->fileId = id;
  return RVDB_OK;
}

uint32_t CWrite::SetPath(const char* path) {
  if (path)
    values_->path = path;
  else
    values_->path.reset();
  return RVDB_OK;
}

// Null is ignored and an earlier text stays, unlike SetPath, where null clears it.
#define RVDB_SET_TEXT(Setter, member)        \
  uint32_t CWrite::Setter(const char* text) { \
    if (text) values_->member = text;         \
    return RVDB_OK;                           \
  }
RVDB_SET_TEXT(SetFileName, fileName)
RVDB_SET_TEXT(SetDirectory, directory)
RVDB_SET_TEXT(SetDrive, drive)
RVDB_SET_TEXT(SetVolumeName, volumeName)
RVDB_SET_TEXT(SetFilesystemName, fileSystemName)
RVDB_SET_TEXT(SetHardLinkTarget, hardLink)
#undef RVDB_SET_TEXT

#define RVDB_SET_TAG(Setter, member, bit)    \
  uint32_t CWrite::Setter(const char* text) { \
    if (!text) return RVDB_E_FAIL;            \
    values_->member = CutToCharacters(text, kMaxTag); \
    values_->fac |= bit;                      \
    return RVDB_OK;                           \
  }
RVDB_SET_TAG(SetTitle, title, 0x1)
RVDB_SET_TAG(SetGenre, genre, 0x2)
RVDB_SET_TAG(SetArtist, artist, 0x4)
RVDB_SET_TAG(SetAlbum, album, 0x8)
#undef RVDB_SET_TAG

uint32_t CWrite::SetVolumeSerial(int serial) {
  values_->serial = serial;
  return RVDB_OK;
}

uint32_t CWrite::SetLocation(int location) {
  // The stored 0 makes a later Execute that goes by path fail with "missing location id", even if
  // the caller ignored this result.
  if (location < rvdbvlLocalFixedHD || location > rvdbvlNetworkDrive) {
    values_->location = 0;
    return RVDB_E_INVALIDARG;
  }
  values_->location = location;
  return RVDB_OK;
}

uint32_t CWrite::SetDirectoryType(int type) {
  values_->directoryType = type;
  return RVDB_OK;
}

uint32_t CWrite::SetDirFlags(int flags) {
  // Calls add up: 1 and then 4 give 5. A bit also passed to ClearDirFlags ends up cleared,
  // whatever the order of the calls.
  values_->dirFlagsSet = values_->dirFlagsSet.value_or(0) | static_cast<uint32_t>(flags);
  return RVDB_OK;
}

uint32_t CWrite::ClearDirFlags(int flags) {
  values_->dirFlagsClear = values_->dirFlagsClear.value_or(0) | static_cast<uint32_t>(flags);
  return RVDB_OK;
}

uint32_t CWrite::SetFilesize(int64_t size) {
  values_->filesize = size;
  // The size and its bit in C_FACFlags are recorded together; the other setters with a bit follow
  // the same pattern.
  values_->fac |= 0x8000;
  return RVDB_OK;
}

uint32_t CWrite::SetLastWriteTime(const FILETIME* time) {
  // No C_FACFlags bit goes with this value. It is the one compared with the stored time to decide
  // whether the old bits are still valid.
  if (time) values_->lastWrite = FileTimeTicks(*time);
  return RVDB_OK;
}

uint32_t CWrite::SetCreationTime(const FILETIME* time) {
  if (!time) return RVDB_OK;
  values_->creation = FileTimeTicks(*time);
  values_->fac |= 0x10000;
  return RVDB_OK;
}

uint32_t CWrite::SetJpxLastWrite(const FILETIME* time) {
  if (!time) return RVDB_OK;
  values_->jpxLastWrite = FileTimeTicks(*time);
  // This time lives in T_VisualInfo, so the picture statement must run even without a resolution.
  values_->visualSet = true;
  return RVDB_OK;
}

uint32_t CWrite::SetUserSort(int sort) {
  values_->userSort = sort;
  return RVDB_OK;
}

uint32_t CWrite::SetComment(const char* comment) {
  if (!comment) {
    values_->comment.reset();
    values_->commentNull = true;
    // Takes back the bit that an earlier call for the same record may have set.
    values_->fac &= ~0x10u;
    return RVDB_E_FAIL;
  }
  // Cut before the quotes are doubled, on a character boundary, so that the
  // literal stays whole and the text valid UTF-8.
  values_->comment = CutOnCharacter(comment, kMaxComment);
  values_->commentNull = false;
  values_->fac |= 0x10;
  return RVDB_OK;
}

uint32_t CWrite::SetTrackNr(int16_t track) {
  values_->trackNr = track;
  values_->fac |= 0x20000;
  return RVDB_OK;
}

uint32_t CWrite::AddUsageCount(int amount) {
  // Calls add up and reach the database as one addition.
  values_->usage = values_->usage.value_or(0) + amount;
  return RVDB_OK;
}

uint32_t CWrite::SetMediaCreationTime(const SYSTEMTIME* time) {
  if (!time) {
    values_->mediaTime.reset();
    values_->mediaTimeNull = true;
    return RVDB_OK;
  }
  int64_t packed = 0;
  // A time out of range is refused, and a value set earlier for this record stays.
  if (!PackMediaTime(*time, packed)) return RVDB_E_INVALIDARG;
  values_->mediaTime = packed;
  values_->mediaTimeNull = false;
  values_->fac |= 0x20;
  return RVDB_OK;
}

uint32_t CWrite::SetUserRating(const BYTE* rating) {
  if (rating)
    values_->rating = *rating;
  else
    values_->rating.reset();
  // Tells a cleared rating, written as null, from one that was never mentioned.
  values_->ratingWrite = true;
  return RVDB_OK;
}

uint32_t CWrite::SetMetaDataSource(int source) {
  values_->metaSource = source;
  return RVDB_OK;
}

// Besides storing the value, these setters request a T_StreamInfo statement. The two markers pass
// 0 as their bit, which leaves `fac` unchanged. The order of positions is checked only when
// Execute runs, so they may be set in any order.
#define RVDB_SET_STREAM(Setter, Type, member, bit) \
  uint32_t CWrite::Setter(Type value) {             \
    values_->member = value;                        \
    values_->fac |= bit;                            \
    values_->streamSet = true;                      \
    return RVDB_OK;                                 \
  }
RVDB_SET_STREAM(SetStreamlen, int64_t, streamlen, 0x40)
RVDB_SET_STREAM(SetTempo, float, tempo, 0x200)
RVDB_SET_STREAM(SetAutoLoudness, float, autoLoudness, 0x200000)
RVDB_SET_STREAM(SetStreamStart, int64_t, streamStart, 0x400)
RVDB_SET_STREAM(SetStreamEnd, int64_t, streamEnd, 0x800)
RVDB_SET_STREAM(SetInMarker, int64_t, inMarker, 0)
RVDB_SET_STREAM(SetOutMarker, int64_t, outMarker, 0)
RVDB_SET_STREAM(SetBitrate, float, bitrate, 0x80)
RVDB_SET_STREAM(SetBitrateType, int, bitrateType, 0x100)
#undef RVDB_SET_STREAM

uint32_t CWrite::SetSPInstr(const char* name, const char* group) {
  if (!name) return RVDB_E_FAIL;
  // Name and group are replaced together; leaving out the group drops one given earlier.
  values_->instrument = Tag(name, group ? Opt<std::string>(group) : std::nullopt);
  values_->fac |= 0x400000;
  return RVDB_OK;
}

uint32_t CWrite::SetSPStyle(const char* name, const char* group) {
  if (!name) return RVDB_E_FAIL;
  values_->style = Tag(name, group ? Opt<std::string>(group) : std::nullopt);
  values_->fac |= 0x800000;
  return RVDB_OK;
}

uint32_t CWrite::SetResolution(int horizontal, int vertical) {
  values_->hres = horizontal;
  values_->vres = vertical;
  // Width and height are given together and have one bit each.
  values_->fac |= 0x1000 | 0x2000;
  values_->visualSet = true;
  return RVDB_OK;
}

uint32_t CWrite::SetAspectRatio(float ratio) {
  values_->aspect = ratio;
  values_->fac |= 0x4000;
  values_->visualSet = true;
  return RVDB_OK;
}

uint32_t CWrite::ClearFileFlags(int flags) {
  values_->fileFlagsClear = values_->fileFlagsClear.value_or(0) | static_cast<uint32_t>(flags);
  return RVDB_OK;
}

uint32_t CWrite::SetFileFlags(int flags) {
  values_->fileFlagsSet = values_->fileFlagsSet.value_or(0) | static_cast<uint32_t>(flags);
  return RVDB_OK;
}

// Adds bits that no setter supplies. On a row whose write time has not changed they are merged
// with the stored ones.
uint32_t CWrite::AddFACFlags(int flags) {
  values_->fac |= static_cast<uint32_t>(flags);
  return RVDB_OK;
}

uint32_t CWrite::SetBackupOf(const char* sourcePath, int copy) {
  if (sourcePath)
    values_->backupOf = sourcePath;
  else
    values_->backupOf.reset();
  // `copy` has two effects in Execute: a flag on the file, and a backup time of 0 in place of the
  // current time.
  values_->backupCopy = copy != 0;
  return RVDB_OK;
}

uint32_t CWrite::MarkBackupTime() {
  values_->markBackupTime = true;
  return RVDB_OK;
}

uint32_t CWrite::SetUser(int toCurrentUser) {
  values_->user = toCurrentUser;
  return RVDB_OK;
}

uint32_t CWrite::SetLocSonvex(const int64_t* id) {
  if (id) {
    values_->locSonvex = *id;
    values_->locSonvexNull = false;
    values_->fac |= 0x1000000;
  } else {
    // The bit goes into the clear mask, which wins over `fac`, so it is cleared in the row even if
    // an earlier call had set it.
    values_->locSonvex.reset();
    values_->locSonvexNull = true;
    values_->facClear |= 0x1000000;
  }
  return RVDB_OK;
}

}  // namespace rvdba
