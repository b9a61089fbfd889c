#include "rvdba/read/CRead.h"

#include <sstream>

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/read/CDataSet.h"
#include "rvdba/schema/CPredefinedTabs.h"

namespace rvdba {

CRead::CRead(CBaseCondition* condition) : condition_(condition) {
  if (condition_) {
    condition_->AddRef();
    condition_->MakePermanent();
  }
}

CRead::~CRead() {
  // A row still attached keeps the read alive, so none is left here.
  try {
    statement_.reset();
    transaction_.reset();
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "~CRead -> Statement destruction throws: ", error.Origin() + " :\n" + error.ErrorMessage());
  }
  if (condition_) condition_->Release();
}

uint32_t CRead::AddColumnOfInterest(const CRVDBCol& columns, int distinct) {
  if (distinct) distinct_ = true;
  if (!CPredefinedTabs::Catalogue().AreColumnsKnown(columns)) return RVDB_E_FAIL;
  const bool volume = (columns & (RVDBF_C_VolumeSerial | RVDBF_C_VolumeName | RVDBF_C_FilesystemName)).any();
  SetColumns(Columns() | columns | (volume ? RVDBF_C_Directory : RVDBF_None));
  return RVDB_OK;
}

void CRead::AppendFrom(std::ostream& out) {
  const CRVDBCol columns = Columns();
  if (condition_) {
    condition_->AppendFromWhere(out, &columns);
    return;
  }
  std::string joins;
  GetJoinString(joins);
  out << " T_Files " << joins;
}

void CRead::GetStatement(std::ostream& out, int statistic) {
  std::string list;
  GetColumnString(list, statistic);
  out << "SELECT " << (distinct_ ? " DISTINCT " : "") << list << " FROM ";
  AppendFrom(out);
  out << ";";
}

void CRead::DetachCurrentRow() {
  if (!currentRow_) return;
  CDataSet* row = currentRow_;
  currentRow_ = nullptr;
  row->Detach();
}

void CRead::DataSetReleased(CDataSet* row) {
  if (currentRow_ == row) currentRow_ = nullptr;
}

void CRead::Execute_intern(int statistic) {
  std::ostringstream text;
  GetStatement(text, statistic);
  DetachCurrentRow();
  if (!transaction_)
    transaction_ = std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency,
                                                       fb::TLR::lrWait);
  else if (transaction_->Started())
    transaction_->Commit();
  transaction_->Start();
  if (!statement_) statement_ = std::make_unique<fb::FbStatement>(transaction_->Database(), *transaction_);
  TraceStatement("Execute_intern: ", text.str());
  statement_->Prepare(text.str());
  statement_->Execute();
}

uint32_t CRead::Execute(int) {
  return RunWork([&] {
    Execute_intern(0);
    return true;
  });
}

CDataSet* CRead::CreateDataSet() { return new (std::nothrow) CDataSet(*this); }

uint32_t CRead::Fetch(IRVDBDataSet** row) {
  if (!row) return RVDB_E_INVALIDARG;
  if (!statement_) return RVDB_E_FAIL;
  DetachCurrentRow();
  try {
    if (!statement_->Fetch()) return RVDB_E_FAIL;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "CRead::Fetch", error.Origin() + " :\n" + error.ErrorMessage());
    return RVDB_E_FAIL;
  }
  CDataSet* made = CreateDataSet();
  if (!made) return RVDB_E_OUTOFMEMORY;
  currentRow_ = made;
  made->AddRef();
  *row = made;
  return RVDB_OK;
}

uint32_t CRead::GetCount(int* count) {
  if (!count) return RVDB_E_INVALIDARG;
  return RunWork([&] {
    auto transaction = std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency,
                                                           fb::TLR::lrWait);
    transaction->Start();
    auto statement = std::make_unique<fb::FbStatement>(transaction->Database(), *transaction);
    std::string list;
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
    read->Release();
  }
  condition->Release();
  return result;
}

}  // namespace rvdba
