/*
 * Builds a SELECT over T_Files from the chosen columns and an optional condition, runs it and
 * hands out the rows one at a time. It reads either from a statement of its own or from one
 * borrowed from the access object's pool, which has to go back before the next execution. At most
 * one row is attached, and a fetch detaches the former one before the cursor moves on under it. A
 * read can also place triggers in the database that announce changes to its columns; its
 * destructor drops them.
 */
#include "rvdba/read/CRead.h"

#include <cstdio>
#include <sstream>

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/dbview/CReadEventTrigger.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/CRetryFrame.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/read/CDataSet.h"
#include "rvdba/read/CReadStatementPool.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/write/CBoundSql.h"
#include "rvdba/schema/CPredefinedTabs.h"
#include "rvdba/schema/CTable.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

// The read keeps its own reference until its destructor, so the caller may release the condition
// right after creating the read.
CRead::CRead(CBaseCondition* condition) : condition_(condition) {
  if (condition_) {
    condition_->AddRef();
    condition_->MakePermanent();
  }
}

CRead::~CRead() {
  // A row still attached keeps the read alive, so none is left here.
  ReturnPooled();
  try {
    // The statement goes before the transaction it runs in. An exception that left a destructor
    // would end the program, so it is only traced.
    statement_.reset();
    transaction_.reset();
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "~CRead -> Statement destruction throws: ", error.Origin() + " :\n" + error.ErrorMessage());
  }
  DropDynamicObjects();
  if (condition_) condition_->Release();
}

uint32_t CRead::AddColumnOfInterest(const CRVDBCol& columns, int distinct) {
  // Distinct stays on once set: a later call with 0 does not clear it, and it holds even if the
  // columns are refused below.
  if (distinct) distinct_ = true;
  if (!CPredefinedTabs::Catalogue().AreColumnsKnown(columns)) return RVDB_E_FAIL;
  // The volume is joined through the folder's C_RefVolumeID, so any volume column brings the
  // folder column with it.
  const bool volume = (columns & (RVDBF_C_VolumeSerial | RVDBF_C_VolumeName | RVDBF_C_FilesystemName)).any();
  SetColumns(Columns() | columns | (volume ? RVDBF_C_Directory : RVDBF_None));
  return RVDB_OK;
}

void CRead::AppendFrom(std::ostream& out) {
  const CRVDBCol columns = Columns();
  if (condition_) {
    // The condition writes joins and restriction together, as it may need tables that the columns
    // alone would not bring in. Without a condition all file rows are read.
    condition_->AppendFromWhere(out, &columns);
    return;
  }
  std::string joins;
  GetJoinString(joins);
  out << " T_Files " << joins;
}

std::string CRead::SelectHead(int statistic) {
  std::string list;
  GetColumnString(list, statistic);
  return std::string("SELECT ") + (distinct_ ? " DISTINCT " : "") + list + " FROM ";
}

void CRead::GetStatement(std::ostream& out, int statistic) {
  out << SelectHead(statistic);
  AppendFrom(out);
  out << ";";
}

void CRead::DetachCurrentRow() {
  if (!currentRow_) return;
  CDataSet* row = currentRow_;
  // Cleared before the call: Detach gives up the row's reference on this read, and no member may
  // be touched afterwards if it was the last.
  currentRow_ = nullptr;
  row->Detach();
}

// The order matters: the row lets go of the statement before the statement is destroyed, and the
// statement goes before its transaction.
void CRead::ReleaseOwnStatement() {
  ReturnPooled();
  DetachCurrentRow();
  statement_.reset();
  transaction_.reset();
}

void CRead::DataSetReleased(CDataSet* row) {
  // A row that was replaced by a later fetch must not clear the pointer to its successor.
  if (currentRow_ == row) currentRow_ = nullptr;
}

void CRead::Execute_intern(int statistic) {
  ReturnPooled();
  std::ostringstream text;
  GetStatement(text, statistic);
  RunOwnStatement("Execute_intern: ", text.str(), fb::TLR::lrWait);
}

void CRead::RunOwnStatement(std::string_view tracePrefix, const std::string& text, fb::TLR lockResolution) {
  // An attached row reads from the very statement that is about to be prepared anew.
  DetachCurrentRow();
  RenewReadSnapshot(transaction_, statement_, lockResolution);
  TraceStatement(tracePrefix, text);
  statement_->Prepare(text);
  statement_->Execute();
}

// Returns false when the pool cannot serve this read: no condition, no bound values, or no
// statement to be had for the text. Nothing is borrowed then, and the caller falls back on
// Execute_intern.
bool CRead::ExecutePooled() {
  ReturnPooled();
  if (!condition_) return false;
  // The values are bound apart from the text, so reads that differ only in their values share one
  // text, which is the key of the pooled statement.
  CBoundSql sql = CBoundSql(SelectHead(0)) + condition_->BoundFromWhere(Columns()) + CBoundSql(";");
  // A text without values is the same for one read only: nothing to keep.
  if (sql.Values().empty()) return false;
  CReadStatementPool& pool = CDBAccessMap::Instance().GetDBAccessPtr()->ReadStatements();
  fb::FbStatement* statement = pool.Take(sql.Text());
  if (!statement) return false;
  borrowed_ = statement;
  pool_ = &pool;
  borrowedText_ = sql.Text();
  try {
    TraceStatement("Execute_intern: ", sql.Describe());
    sql.Bind(*statement);
    statement->Execute();
  } catch (...) {
    // The retry may reattach, which ends the pool with the old attachment.
    pool.Forget(borrowedText_);
    // With these fields left set, a later ReturnPooled would reach for a pool that may be gone.
    borrowed_ = nullptr;
    pool_ = nullptr;
    borrowedText_.clear();
    throw;
  }
  return true;
}

void CRead::ReturnPooled() {
  if (!borrowed_) return;
  // Once given back, the statement can be taken and moved on by another read, so the row must stop
  // reading from it first.
  DetachCurrentRow();
  pool_->Give(borrowedText_);
  borrowed_ = nullptr;
  pool_ = nullptr;
  borrowedText_.clear();
}

// Execution and first fetch share one unit of work. An empty result comes back as RVDB_E_FAIL from
// Fetch, although the work itself succeeded.
uint32_t CRead::ExecuteAndFetchPooled(IRVDBDataSet** row) {
  uint32_t fetched = RVDB_E_FAIL;
  const uint32_t result = RunWork([&] {
    if (!ExecutePooled()) Execute_intern(0);
    fetched = Fetch(row);
    return true;
  });
  return result == RVDB_OK ? fetched : result;
}

uint32_t CRead::Execute(int) {
  return RunWork([&] {
    Execute_intern(0);
    return true;
  });
}

CDataSet* CRead::CreateDataSet() { return new (std::nothrow) CDataSet(*this); }

// The end of the rows and a failed fetch both return RVDB_E_FAIL; only the trace tells them apart.
// *row is written on success alone.
uint32_t CRead::Fetch(IRVDBDataSet** row) {
  if (!row) return RVDB_E_INVALIDARG;
  fb::FbStatement* statement = Statement();
  if (!statement) return RVDB_E_FAIL;
  DetachCurrentRow();
  try {
    if (!statement->Fetch()) return RVDB_E_FAIL;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "CRead::Fetch", error.Origin() + " :\n" + error.ErrorMessage());
    return RVDB_E_FAIL;
  }
  CDataSet* made = CreateDataSet();
  if (!made) return RVDB_E_OUTOFMEMORY;
  // This pointer is not counted; the reference added next is the caller's. When the row dies while
  // attached, DataSetReleased clears the pointer.
  currentRow_ = made;
  made->AddRef();
  *row = made;
  return RVDB_OK;
}

uint32_t CRead::GetCount(int* count) {
  if (!count) return RVDB_E_INVALIDARG;
  return RunWork([&] {
    // Counting uses a transaction and a statement of its own, so it does not disturb rows that
    // this read is still fetching.
    auto transaction = std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency,
                                                           fb::TLR::lrWait);
    transaction->Start();
    auto statement = std::make_unique<fb::FbStatement>(transaction->Database(), *transaction);
    std::string list;
    // A distinct read counts its groups by fetching them: three rows with the values A, A and B
    // give 2, where COUNT(*) would give 3. The cost grows with the number of groups.
    if (distinct_) GetColumnList(list);
    std::ostringstream text;
    text << (distinct_ ? "SELECT " + list + " " : std::string("SELECT COUNT(*)")) << " FROM ";
    AppendFrom(text);
    if (distinct_) text << " GROUP BY " << list;
    text << ";";
    TraceStatement("Execute_intern: ", text.str());
    statement->Execute(text.str());
    if (distinct_) {
      int rows = 0;
      while (statement->Fetch()) ++rows;
      *count = rows;
    } else {
      int32_t rows = 0;
      if (statement->Fetch()) statement->Get(1, rows);
      *count = rows;
    }
    transaction->Commit();
    // A read without its own yet keeps them for its first execution.
    if (!transaction_ && !statement_) {
      transaction_ = std::move(transaction);
      statement_ = std::move(statement);
    }
    return true;
  });
}

uint32_t CRead::ExecuteAndFetch(IRVDBDataSet** row, int statistic) {
  uint32_t fetched = RVDB_E_FAIL;
  const uint32_t result = RunWork([&] {
    Execute_intern(statistic);
    fetched = Fetch(row);
    return true;
  });
  return result == RVDB_OK ? fetched : result;
}

// Changes are watched on T_Files only, so a column of a joined table is replaced by the reference
// that leads to it. An album column, for example, adds C_RefAlbumID, and the mask at the end
// removes the album column itself.
CRVDBCol CRead::WatchedColumns() const {
  CPredefinedTabs& catalogue = CPredefinedTabs::Catalogue();
  CRVDBCol watched = Columns();
  auto uses = [&](const char* name) {
    const CTable* table = catalogue.Table(name);
    return table && (watched & table->IdSet()).any();
  };
  if (uses("T_Album")) watched |= RVDBF_C_RefAlbumID;
  if (uses("T_Artist")) watched |= RVDBF_C_RefArtistID;
  if (uses("T_Genre")) watched |= RVDBF_C_RefGenreID;
  if (uses("T_Extension")) watched |= RVDBF_C_RefExtensionID;
  if (condition_) watched |= condition_->GetColumns();
  const CTable* files = catalogue.Table("T_Files");
  if (files) watched &= files->IdSet();
  return watched;
}

uint32_t CRead::WatchEvent(int32_t kinds, HWND window, UINT message) {
  if (!condition_) return RVDB_E_FAIL;
  SetTarget(window, message, reinterpret_cast<LPARAM>(Self()));
  // A second call only changes the window and message; the triggers and kinds of the first one
  // stay.
  if (!dynamicName_.empty()) return RVDB_OK;
  try {
    auto transaction = StartWriteTransaction();
    fb::FbStatement statement(transaction->Database(), *transaction);
    // A generator is not rolled back with its transaction, so a failed attempt uses up a number
    // but does not hand it out twice. Number 7 gives the name DYN_SEL_0007.
    statement.Execute("SELECT GEN_ID( G_DynamicObjects, 1) FROM RDB$DATABASE");
    int32_t number = 0;
    if (!statement.Fetch() || !statement.Get(1, number)) return RVDB_OK;
    statement.Close();
    char name[32];
    std::snprintf(name, sizeof name, "DYN_SEL_%04i", static_cast<int>(number));
    fb::FbEvents& events = CDBAccessMap::Instance().GetDBAccessPtr()->Events();
    Triggers made;
    for (int kind : {1, 2, 4}) {
      // kinds is a bit mask with one trigger per bit: 5 creates those for 1 and 4.
      if (!(kinds & kind)) continue;
      auto trigger = std::make_unique<CReadEventTrigger>(
          CReadEventTrigger::ForRead(name, kind, condition_, WatchedColumns()));
      TraceStatement("CRead::WatchEvent ", trigger->EventName());
      trigger->Create(statement);
      made[TriggerIndex(kind)] = std::move(trigger);
    }
    transaction->Commit();
    // Only committed triggers are remembered: a failed call leaves nothing
    // that a later call would take for a working watch.
    dynamicName_ = name;
    for (size_t i = 0; i < made.size(); ++i)
      if (made[i]) triggers_[i] = std::move(made[i]);
    for (const auto& trigger : triggers_)
      if (trigger) Register(trigger->EventName(), events);
    condition_->AddEvents(*this);
    return RVDB_OK;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(1, "CRead::WatchEvent ", error.Origin() + " :\n" + error.ErrorMessage());
    return RVDB_E_FAIL;
  }
}

void CRead::DropTriggers(Triggers& triggers, fb::FbStatement& statement) {
  for (auto& trigger : triggers)
    if (trigger) trigger->Drop(statement);
}

void CRead::DropDynamicObjects() {
  // The name doubles as the mark that triggers exist. It is cleared only after the commit, so the
  // loop ends on success or when the attempts are used up.
  for (int attempt = 0; attempt <= CRetryFrame::kMaxRetries && !dynamicName_.empty(); ++attempt) {
    try {
      auto transaction = StartWriteTransaction();
      fb::FbStatement statement(transaction->Database(), *transaction);
      DropTriggers(triggers_, statement);
      transaction->Commit();
      dynamicName_.clear();
    } catch (const std::exception& error) {
      // The failed transaction left the triggers in the database, so they are marked as existing
      // again for the next attempt to drop.
      for (auto& trigger : triggers_)
        if (trigger) trigger->MarkCreated();
      CRVDBTrace::Write(1, "~CRead -> dropping the change triggers failed: ", error.what());
    }
  }
}

uint32_t RVDBCreateRead(IRVDBCondition* condition, IRVDBRead** out) {
  if (!out) return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CRead>(out, CBaseCondition::From(condition));
}

uint32_t RVDBReadFileByID(IRVDBDataSet** out, int fileId, const CRVDBCol* columns) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  CBaseCondition* condition = new (std::nothrow) CBaseCondition(" C_FileID=" + std::to_string(fileId), RVDBF_C_FileID);
  if (!condition) return RVDB_E_OUTOFMEMORY;
  condition->AddRef();
  IRVDBRead* read = nullptr;
  uint32_t result = RVDBCreateRead(condition, &read);
  if (result == RVDB_OK) {
    if (columns) read->AddColumnOfInterest(*columns, 0);
    result = read->Execute(-1);
    if (result == RVDB_OK) result = read->Fetch(out);
    // A fetched row holds its own reference on the read, so it stays attached and readable after
    // this.
    read->Release();
  }
  condition->Release();
  return result;
}

uint32_t RVDBVisitFileRow(const char* path, const CRVDBCol& columns, const std::function<void(IRVDBDataSet*)>& visit) {
  if (!path || !*path || !visit) return RVDB_E_INVALIDARG;
  IRVDBCondition* condition = nullptr;
  uint32_t result = RVDBCreateFileCondition(&condition, path);
  if (result != RVDB_OK || !condition) return result != RVDB_OK ? result : RVDB_E_FAIL;
  IRVDBRead* made = nullptr;
  result = RVDBCreateRead(condition, &made);
  condition->Release();
  if (result != RVDB_OK || !made) return result != RVDB_OK ? result : RVDB_E_FAIL;
  // The cast holds because RVDBCreateRead makes CRead objects; the pooled calls used below need
  // that type.
  auto* read = static_cast<CRead*>(made);
  IRVDBDataSet* row = nullptr;
  result = read->AddColumnOfInterest(columns, 0);
  if (result == RVDB_OK) result = read->ExecuteAndFetchPooled(&row);
  if (result == RVDB_OK && row) visit(row);
  if (row) row->Release();
  // This matters when visit kept a reference to the row: the row would otherwise hold the read,
  // and with it the pooled statement, for as long as it lives.
  read->ReturnPooled();
  read->Release();
  return result;
}

}  // namespace rvdba
