/*
 * Supplies the row and mirror code with transactions on the calling thread's connection and runs
 * their work under the retry scope. The starters and RenewReadSnapshot get that connection through
 * ThreadDatabase. The caller owns the transaction it receives, already started, and commits it
 * itself.
 */
#include "rvdba/mapping/RVDBWork.h"

#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

fb::FbDatabase& ThreadDatabase() { return CDBAccessMap::Instance().GetDBAccessPtr()->GetDatabase(); }

std::unique_ptr<fb::FbTransaction> StartReadTransaction() {
  auto transaction =
      std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency, fb::TLR::lrWait);
  transaction->Start();
  return transaction;
}

std::unique_ptr<fb::FbTransaction> StartWriteTransaction() {
  auto transaction = std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amWrite, fb::TIL::ilConcurrency,
                                                         fb::TLR::lrNoWait);
  transaction->Start();
  return transaction;
}

// A started transaction is committed first because a concurrency transaction keeps seeing the data
// as of its start. lockResolution counts only when the transaction is made. The statement stays
// tied to that transaction object, so the caller must keep both together.
void RenewReadSnapshot(std::unique_ptr<fb::FbTransaction>& transaction, std::unique_ptr<fb::FbStatement>& statement,
                       fb::TLR lockResolution) {
  if (!transaction)
    transaction =
        std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency, lockResolution);
  else if (transaction->Started())
    transaction->Commit();
  transaction->Start();
  if (!statement) statement = std::make_unique<fb::FbStatement>(transaction->Database(), *transaction);
}

uint32_t RunWork(const std::function<bool()>& work) {
  // Stays false when work throws before it returns.
  bool completed = false;
  const uint32_t result = CDBAccessMap::Instance().RunInRetryScope([&] { completed = work(); });
  if (result == RVDB_OK && !completed) return RVDB_E_OUTOFMEMORY;
  return result;
}

void TraceStatement(std::string_view prefix, const std::string& sql) {
  if (CRVDBTrace::Enabled(CRVDBTrace::kStatements)) CRVDBTrace::Write(CRVDBTrace::kStatements, prefix, sql);
}

}  // namespace rvdba
