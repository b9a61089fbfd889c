// The error handling of a connection: the decision on each engine code and
// the remedies that are applied at most once per retry state.

#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbService.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/CRetryFrame.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/schema/CConstraints.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CStoredPasswords.h"
#include "rvdba/server/CDBServerInstance.h"
#include "rvdba/server/RVDBRegistry.h"

namespace rvdba {

namespace {


// The engine codes HandleException_intern tells apart. A code without a case of its own ends in
// the default branch, which gives up. Deadlock and update conflict are not listed here: IsLockWait
// tests them through the RVDB_ENGINE constants.
enum EngineCode : int32_t {
  kArithExcept = 335544321,
  kBugCheck = 335544333,
  kConvertError = 335544334,
  kIoError = 335544344,
  kLockConflict = 335544345,
  kNotValid = 335544347,
  kNoDup = 335544349,
  kNoMetaUpdate = 335544351,
  kSysRequest = 335544373,
  kUnavailable = 335544375,
  kVirMemExh = 335544430,
  kLogin = 335544472,
  kRelationLock = 335544475,
  kRecordLock = 335544476,
  kExcept = 335544517,
  kDsqlError = 335544569,
  kDsqlRelationErr = 335544580,
  kSingSelectErr = 335544652,
  kPswAttach = 335544653,
  kUniqueKey = 335544665,
  kNetworkError = 335544721,
  kLostDbConnection = 335544741,
  kServerUnreachable = 335544792,
  kEngine336330797 = 336330797,
  kFolderRights = 336330817,
};

// Measured from the first wait, so the time spent in the failing attempts counts as well as the
// sleeps. With a first wait of 1 ms the sleeps 1 + 2 + ... + 512 add up to 1023 ms, one more of
// 1024 ms makes 2047, and the next call gives up.
constexpr uint32_t kLockGiveUpMs = 2000;

std::string Describe(const fb::FbException& error) { return error.Origin() + " :\n" + error.ErrorMessage(); }

// Each remedy that fails adds its error here, so the text grows into a history of the attempts;
// SetLastErrorText later takes it over whole.
void AppendException(CRetryState& state, const fb::FbException& error) {
  state.text << Describe(error) << "\n--------------------------------\n";
}

// The lock back-off: waits of 1, 2, 4 ... ms for about two seconds.
bool WaitBeforeRetry(CRetryState& state) {
  // Set before the outcome is known, so that a caller which gives up after the wait reports a lock
  // timeout. A caller with another meaning has to overwrite it, as the duplicate-key case does.
  state.result = RVDB_E_LOCK_TIMEOUT;
  const uint64_t now = GetTickCount64();
  // Zero means that no wait has begun, so a tick count of 0 is stored as 1. The window is not
  // restarted here: later conflicts handled with the same state share the same two seconds.
  if (state.firstWaitTick == 0)
    state.firstWaitTick = now ? now : 1;
  else if (now - state.firstWaitTick > kLockGiveUpMs)
    return false;
  Sleep(state.waitTime);
  // The doubling ends at 0x8000: a wait of 0x4000 still becomes 0x8000, which then stays.
  state.waitTime = state.waitTime < 0x8000 ? state.waitTime * 2 : state.waitTime;
  return true;
}

bool IsLockWait(const fb::FbException& error) {
  // Under NOWAIT the engine reports a record lock as a lock conflict
  // followed by the deadlock or update-conflict codes.
  return error.HasEngineCode(kLockConflict) || error.HasEngineCode(RVDB_ENGINE_DEADLOCK) ||
         error.HasEngineCode(RVDB_ENGINE_UPDATE_CONFLICT) || error.HasEngineCode(kRelationLock) ||
         error.HasEngineCode(kRecordLock);
}

// Takes one repeat from the state's budget. The remedies share this counter, so repeats used by
// one are gone for the next. They ask only after the error was handled, because a true result has
// already counted.
bool MayRepeat(CRetryState& state) {
  if (state.counter > CRetryFrame::kMaxRetries - 1) return false;
  ++state.counter;
  return true;
}

}  // namespace

// True means that the failed work is worth another try, because something was repaired or a lock
// wait has passed; false means that state holds the final code and text.
bool CDBAccess::HandleException(const fb::FbException& error, CRetryState& state) {
  return HandleException_intern(error, state);
}

void CDBAccess::SetLastErrorText(const CRetryState& state) { lastError_ = state.text.str(); }

// Returns false in every case, so that callers can write "remedy || GiveUp". A negative code set
// earlier, such as the lock timeout, is kept; any other value becomes RVDB_E_FAIL, so a give-up
// cannot look like success.
bool CDBAccess::GiveUp(const fb::FbException& error, CRetryState& state) {
  AppendException(state, error);
  if (!IsNegative(state.result)) state.result = RVDB_E_FAIL;
  if (CRVDBTrace::Enabled(1)) CRVDBTrace::Write(1, "CDBAccess::Could not handle exception :\n", Describe(error));
  return false;
}

// Moves the connection to the loopback server. The host itself is the guard: once it is the
// loopback host, a second call returns false. The create flag is cleared because a creation that
// failed on the former route may be tried once more over TCP.
bool CDBAccess::SwitchToTcp(CRetryState& state) {
  const std::string loopback = CDBServerInstance::LoopbackHost();
  if (host_ == loopback) return false;
  host_ = loopback;
  state.flags = (state.flags & ~kCreateDatabase) | kUseTcp;
  return true;
}

// Also called by the remedies for errors met during a repair, with the same state. Most remedies
// therefore set their flag before they start: the same error raised inside the remedy finds the
// flag, gets false and ends in GiveUp instead of starting the remedy again.
bool CDBAccess::HandleException_intern(const fb::FbException& error, CRetryState& state) {
  if (CRVDBTrace::Enabled(3)) CRVDBTrace::Write(3, "CDBAccess::HandleException - Goint to Handle\n", Describe(error));
  // The layer's own exceptions carry their result code with them and are never repaired or
  // repeated here.
  if (error.SqlCode() == CIBPPExtensionException::kSqlCode) {
    if (const auto* own = dynamic_cast<const CIBPPExtensionException*>(&error))
      state.result = own->ErrorCode();
    else if (CRVDBTrace::Enabled(1))
      CRVDBTrace::Write(1,
                        "CDBAccess::HandleException exception with SQL code DB_SELF_GENERATED_SQL_ERR couldn't be "
                        "casted to CIBPPExtensionException ",
                        Describe(error));
    return GiveUp(error, state);
  }
  // At the end of the process the engine is gone on purpose: nothing to repair.
  if (map_ && (map_->HasEnded() || map_->IsCatalogueCreationCancelled())) return GiveUp(error, state);
  const int32_t code = error.EngineCode();
  // A failed metadata update is kept out even when it also carries a lock code: its own case below
  // waits as well, but shuts the server down when the wait runs out.
  if (code != kNoMetaUpdate && IsLockWait(error)) {
    CRVDBTrace::Write(2, "", code == kRelationLock ? "isc_relation_lock"
                             : code == kRecordLock ? "isc_record_lock"
                                                   : "isc_lock_conflict");
    return WaitBeforeRetry(state) || GiveUp(error, state);
  }
  switch (code) {
    case kArithExcept:
      return GiveUp(error, state);
    case kBugCheck: {
      // Shared by all connections: after the first such error this extra trace is skipped, while
      // GiveUp still writes its own.
      static bool traced = false;
      if (!traced && CRVDBTrace::Enabled(1)) CRVDBTrace::Write(1, "", Describe(error));
      traced = true;
      return GiveUp(error, state);
    }
    case kConvertError:
      if (RepairNullTolerantConstraints(state)) return true;
      AppendCollationReport(state);
      return GiveUp(error, state);
    case kIoError:
    case kSysRequest:
      return HandleFileError(error, state);
    case kFolderRights:
      return CheckRightsOnDBDir(state) || GiveUp(error, state);
    case kNotValid:
      // The repair depends on the column's name appearing in the engine's message; renaming the
      // column without changing this text would switch the repair off.
      if (error.ErrorMessage().find("C_UNIQUEVOLUME") != std::string::npos && CallUniqueVolumeProc(state)) return true;
      return GiveUp(error, state);
    case kNoDup:
    case kUniqueKey:
      if (error.ErrorMessage().find("UK_TCATASSIGN") != std::string::npos) {
        if (RemoveDoublesFromTCatAssign(state)) return true;
        state.text << "- Remove doubles not succeeded: Going to shutdown server !!!\n\n";
        // Recorded before the shutdown, because GiveUp does not run when the shutdown succeeds,
        // and the reason for it would be lost from the text.
        AppendException(state, error);
        if (ShutdownServerOnce(state)) return true;
        return GiveUp(error, state);
      }
      // Two writers that meet a new volume, folder or name at once both
      // create its row; the second finds the key held until the first
      // commits, and a later try finds the row made. A duplicate that stays
      // ends as it always did.
      if (WaitBeforeRetry(state)) return true;
      // WaitBeforeRetry has left the lock timeout in the result; without this line a lasting
      // duplicate would be reported as a lock problem.
      state.result = RVDB_E_FAIL;
      return GiveUp(error, state);
    case kNoMetaUpdate:
      if (WaitBeforeRetry(state)) return true;
      state.text << "- Timed out: Going to shutdown DB server!!!\n\n";
      AppendException(state, error);
      if (CRVDBTrace::Enabled(1)) CRVDBTrace::Write(1, "", Describe(error));
      return ShutdownServerOnce(state) || GiveUp(error, state);
    case kUnavailable:
    case kNetworkError:
    case kServerUnreachable:
      if (CRVDBTrace::Enabled(3)) CRVDBTrace::Write(3, "CDBAccess::HandleException_intern() - ", Describe(error));
      if (RestartServer(state)) return true;
      // RestartServer may have set a more exact failure code, which is kept.
      if (!IsNegative(state.result)) state.result = RVDB_E_UNREACHABLE;
      return GiveUp(error, state);
    case kVirMemExh:
      state.result = RVDB_E_OUTOFMEMORY;
      return GiveUp(error, state);
    case kLogin:
      return ResetGeneratedPasswords(state) || GiveUp(error, state);
    case kExcept:
      if (CRVDBTrace::Enabled(3)) CRVDBTrace::Write(3, "self defined exception :\n", Describe(error));
      return GiveUp(error, state);
    case kDsqlError:
    case kDsqlRelationErr:
      return VerifyDBObjectsOnce(state) || GiveUp(error, state);
    case kSingSelectErr:
      // The match is exact, blanks and case included, so the same subselect written with blanks
      // around the equals sign would not lead to the repair.
      if (error.ErrorMessage().find("C_RefVolumeID=(SELECT") != std::string::npos && CallUniqueVolumeProc(state))
        return true;
      return GiveUp(error, state);
    case kPswAttach:
      if (SwitchToTcp(state)) return true;
      state.text << "- Still on TCP/IP: Going to check rights on DB dir\n\n";
      AppendException(state, error);
      if (CheckRightsOnDBDir(state)) return true;
      // The engine checks passwords against its security database; whether that file can be
      // reached is what whoever reads the account needs to know next.
      AppendSecurityDatabaseReport(state);
      return GiveUp(error, state);
    case kLostDbConnection:
      return Reconnect(state) || GiveUp(error, state);
    case kEngine336330797:
      state.result = RVDB_E_ENGINE_336330797;
      return GiveUp(error, state);
    default:
      if (CRVDBTrace::Enabled(1)) CRVDBTrace::Write(1, "CDBAccess::Could not handle exception :\n\n", Describe(error));
      return GiveUp(error, state);
  }
}

// The steps go from mild to drastic: plain retry, creating the file, TCP, folder rights. For a
// local file that does not exist the first pass goes straight to creation; if that fails and TCP
// is switched on, the next file error gets the plain retry, and the one after it a creation over
// TCP.
bool CDBAccess::HandleFileError(const fb::FbException& error, CRetryState& state) {
  // A file on a server cannot be looked up from here, so a set host is treated like an existing
  // file and gets its one plain retry first.
  if (!host_.empty() || GetFileAttributes(platform::ToDrivePath(path_).c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (!(state.flags & kFileRetry)) {
      state.flags |= kFileRetry;
      return true;
    }
  }
  state.text << "- Could not access: \"" << path_ << "\" - going to create DB file\n\n";
  AppendException(state, error);
  if (CreateDatabase(state)) return true;
  state.text << "- Creating DB failed: going to switch to TCP/IP connect\n\n";
  if (SwitchToTcp(state)) return true;
  state.text << "- till on TCP/IP : going to check rights on DB dir\n\n";
  return CheckRightsOnDBDir(state) || GiveUp(error, state);
}

bool CDBAccess::CreateDatabase(CRetryState& state) {
  if (state.flags & kCreateDatabase) return false;
  state.flags |= kCreateDatabase;
  for (;;) {
    try {
      fb::FbDatabase database(ConnectionString(), UserName(host_), host_.empty() ? "" : password_);
      database.Create();
      database.Disconnect();
      return true;
    } catch (const fb::FbException& error) {
      if (!HandleException_intern(error, state) || !MayRepeat(state)) return false;
      if (!MayRepeat(state)) return false;
    }
  }
}

// Runs the check of the catalogue after a statement error, once per state. The check runs SQL
// itself, so the flag keeps a failing check from calling itself through the handler.
bool CDBAccess::VerifyDBObjectsOnce(CRetryState& state) {
  if (state.flags & kVerifyDBObjects) return false;
  state.flags |= kVerifyDBObjects;
  for (;;) {
    try {
      VerifyDBObjects();
      return true;
    } catch (const fb::FbException& error) {
      if (!HandleException_intern(error, state) || !MayRepeat(state)) return false;
    }
  }
}

bool CDBAccess::Reconnect(CRetryState& state) {
  // A connection lost a second time within the same state is given up.
  if (state.flags & kReconnect) return false;
  state.flags |= kReconnect;
  // Detaching a lost attachment reports nothing; the next try attaches anew.
  CloseDatabase();
  return true;
}

bool CDBAccess::RemoveDoublesFromTCatAssign(CRetryState& state) {
  if (state.flags & kRemoveDoubles) return false;
  state.flags |= kRemoveDoubles;
  for (;;) {
    try {
      // With no-wait, a row held by another writer fails at once and goes through the handler's
      // timed back-off, instead of blocking inside the engine.
      fb::FbTransaction transaction(GetDatabase(), fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
      transaction.Start();
      fb::FbStatement statement(GetDatabase(), transaction);
      statement.ExecuteImmediate(
          "DELETE FROM T_Catassign A WHERE (SELECT COUNT(*) from  T_Catassign B WHERE A.C_RefFileID=B.C_RefFileID "
          "AND A.C_RefCategoryID=B.C_RefCategoryID) > 1;");
      transaction.Commit();
      return true;
    } catch (const fb::FbException& error) {
      if (HandleException_intern(error, state) && MayRepeat(state)) continue;
      if (CRVDBTrace::Enabled(1)) CRVDBTrace::Write(1, "CDBAccess::RemoveDoublesFromTCatAssign :\n", Describe(error));
      return false;
    }
  }
}

bool CDBAccess::CallUniqueVolumeProc(CRetryState& state) {
  // Tested again before each pass, since handling an error can close the database, as Reconnect
  // does.
  while (database_) {
    try {
      {
        fb::FbTransaction transaction(*database_, fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
        transaction.Start();
        CConstraints().RunNullRewrites(transaction, *database_, false);
        CRVDBTrace::Write(3, "", "CDBAccess::CallUniqueVolumeProc");
        transaction.Commit();
      }
      // A separate transaction, started after the commit above: a snapshot shows only what was
      // committed before it began. When the procedure fails, the next pass runs the null rewrites
      // again as well.
      fb::FbTransaction transaction(*database_, fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
      transaction.Start();
      fb::FbStatement statement(*database_, transaction);
      statement.ExecuteImmediate("EXECUTE PROCEDURE SP_FILL_UNIQUE_VOLUME_COLUMN");
      transaction.Commit();
      return true;
    } catch (const fb::FbException& error) {
      if (!HandleException_intern(error, state) || !MayRepeat(state)) return false;
    }
  }
  return false;
}

bool CDBAccess::RepairNullTolerantConstraints(CRetryState& state) {
  if (state.flags & kRepairNullConstraints) return false;
  state.flags |= kRepairNullConstraints;
  while (database_) {
    try {
      fb::FbTransaction transaction(*database_, fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
      transaction.Start();
      CConstraints().RunNullRewrites(transaction, *database_, true);
      transaction.Commit();
      return true;
    } catch (const fb::FbException& error) {
      if (!HandleException_intern(error, state) || !MayRepeat(state)) return false;
    }
  }
  return false;
}

// The database folder must stay usable by the user that runs the engine: the
// owner's rights are given back when they were taken away.
bool CDBAccess::CheckRightsOnDBDir(CRetryState& state) {
  if (state.flags & kCheckRights) return false;
  state.flags |= kCheckRights;
  // Only a folder on this machine can be examined, so any host but none or the loopback one ends
  // here.
  if (!host_.empty() && host_ != CDBServerInstance::LoopbackHost()) return false;
  const size_t slash = path_.find_last_of('/');
  // "/data/tavik.fdb" gives "/data"; "/tavik.fdb" has its slash at 0 and keeps one character,
  // giving "/"; a bare file name gives ".".
  const std::string folder = platform::ToDrivePath(slash == std::string::npos ? std::string(".") : path_.substr(0, slash ? slash : 1));
  unsigned bits = 0;
  if (!platform::GetFilePermissions(folder, bits)) {
    CRVDBTrace::Write(2, "CDBAccess::CheckRightsOnDBDir() could not get attributes of DB dir. Last error: ",
                      std::to_string(GetLastError()));
    return false;
  }
  constexpr unsigned kOwnerAll = 0700;
  // Rights already complete also count as success and allow one more try; the flag keeps that from
  // repeating.
  if ((bits & kOwnerAll) == kOwnerAll) return true;
  // Only the owner's bits are added: 0555 becomes 0755, and the rights of group and others stay as
  // they were.
  if (!platform::SetFilePermissions(folder, bits | kOwnerAll)) {
    CRVDBTrace::Write(2, "", "CDBAccess::CheckRightsOnDBDir() SetNamedSecurityInfo failed");
    return false;
  }
  return true;
}

// Connecting with the factory password is the test. If the server refuses it, the nested login
// error finds the flag set and the stored passwords stay untouched.
bool CDBAccess::ResetGeneratedPasswords(CRetryState& state) {
  if (state.flags & kResetPasswords) return false;
  state.flags |= kResetPasswords;
  if (host_.empty()) return false;
  for (;;) {
    try {
      fb::FbService service(host_, "SYSDBA", CDBAccessMap::DefaultAdminPassword());
      service.Connect();
      break;
    } catch (const fb::FbException& error) {
      if (!HandleException_intern(error, state) || !MayRepeat(state)) return false;
    }
  }
  // The administrator has the factory password again: both stored passwords
  // are stale, the administrator's as well (keeping it would fail the next
  // generation in this same state).
  Map().ForgetPassword();
  // Two separate calls, so that both entries are tried; joined directly by "||", the second would
  // be skipped once the first was removed. One removal is enough for a new try.
  const bool user = CStoredPasswords::Remove("Password");
  const bool admin = CStoredPasswords::Remove("Returnvalue");
  if (user || admin) return true;
  state.text << "Removal of old generated password failed!\n";
  CRVDBTrace::Write(1, "", "Removal of old generated password failed!");
  return false;
}

// Catches its own failure, so that a problem in the report does not replace the error being
// reported.
void CDBAccess::AppendCollationReport(CRetryState& state) {
  try {
    state.text << "-----------------\nCollation used for paths: " << Map().GetCollation_intern(1)
               << "-----------------\n";
  } catch (const fb::FbException& error) {
    state.text << "!!! Could not get collation !!!\n" << Describe(error) << "\n";
  }
}

}  // namespace rvdba
