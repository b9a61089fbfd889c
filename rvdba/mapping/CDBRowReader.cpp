/*
 * Runs a query and steps through its rows with one FbTransaction and one FbStatement kept between
 * runs. Execute has to come before Next, and the rows are fetched while the transaction it started
 * is still open.
 */
#include "rvdba/mapping/CDBRowReader.h"

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/mapping/RVDBWork.h"

namespace rvdba {

CDBRowReader::CDBRowReader(std::string owner) : owner_(std::move(owner)) {}

CDBRowReader::~CDBRowReader() {
  // The transaction goes without a commit; what is left is released even
  // when a part fails.
  try {
    // The statement was built on the transaction, so it has to go first.
    statement_.reset();
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "~" + owner_ + " -> Statement destruction throws: ", error.what());
  }
  try {
    transaction_.reset();
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "~" + owner_ + " -> Statement destruction throws: ", error.what());
  }
}

uint32_t CDBRowReader::Execute(const std::string& query, const char* tracePrefix) {
  return RunWork([&] {
    if (transaction_ && transaction_->Started())
      transaction_->Commit();
    else if (!transaction_)
      transaction_ = std::make_unique<fb::FbTransaction>(ThreadDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency,
                                                         fb::TLR::lrWait);
    transaction_->Start();
    // The statement is bound to the transaction object, which is restarted rather than replaced,
    // so later queries can reuse it.
    if (!statement_) statement_ = std::make_unique<fb::FbStatement>(transaction_->Database(), *transaction_);
    TraceStatement(tracePrefix, query);
    statement_->Execute(query);
    return true;
  });
}

const fb::FbStatement* CDBRowReader::Next() {
  if (!statement_ || !statement_->Fetch()) return nullptr;
  // The pointer is the reader's own statement, so a further call moves the row under it.
  return statement_.get();
}

}  // namespace rvdba
