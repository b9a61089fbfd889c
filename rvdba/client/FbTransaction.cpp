/*
 * Runs one transaction through the client library: Start builds the parameter block from the modes
 * given to the constructor, and Commit, CommitRetain and Rollback end or renew it. handle_ is the
 * only running state; zero means not started. Start does nothing on a running transaction and
 * Rollback nothing on an idle one, while both commits throw when idle.
 */
#include "rvdba/client/FbTransaction.h"

#include <string>

#include "rvdba/client/FbClient.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"

namespace rvdba::fb {

namespace {

// Transaction existence block of isc_start_multiple, one per attachment.
struct TransactionBlock {
  isc_db_handle* database;
  int tpbLength;
  const char* tpb;
};

}  // namespace

FbTransaction::FbTransaction(FbDatabase& database, TAM access, TIL isolation, TLR lockResolution)
    : database_(database), access_(access), isolation_(isolation), lockResolution_(lockResolution) {}

FbTransaction::~FbTransaction() {
  // The rollback status is left unread, because an exception leaving a destructor would end the
  // process.
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_rollback_transaction(status, &handle_);
}

void FbTransaction::Start() {
  if (handle_) return;
  if (!database_.Connected()) throw FbException("FbTransaction::Start", "the database is not attached");
  // The block starts with its version byte; the option bytes follow it.
  std::string tpb(1, static_cast<char>(isc_tpb_version3));
  tpb += static_cast<char>(access_ == TAM::amRead ? isc_tpb_read : isc_tpb_write);
  switch (isolation_) {
    case TIL::ilConcurrency: tpb += static_cast<char>(isc_tpb_concurrency); break;
    case TIL::ilConsistency: tpb += static_cast<char>(isc_tpb_consistency); break;
    case TIL::ilReadCommitted:
      tpb += static_cast<char>(isc_tpb_read_committed);
      // Reads take the latest committed version of a record, even while another transaction has a
      // newer uncommitted one.
      tpb += static_cast<char>(isc_tpb_rec_version);
      break;
  }
  tpb += static_cast<char>(lockResolution_ == TLR::lrWait ? isc_tpb_wait : isc_tpb_nowait);
  // The block points into tpb, so the string must stay alive and unchanged until
  // isc_start_multiple returns.
  TransactionBlock teb{database_.Handle(), static_cast<int>(tpb.size()), tpb.data()};
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_start_multiple(status, &handle_, 1, &teb);
  FbException::Check(status, "FbTransaction::Start");
}

void FbTransaction::Commit() {
  if (!handle_) throw FbException("FbTransaction::Commit", "the transaction is not started");
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_commit_transaction(status, &handle_);
  // Checked before the handle is cleared: after a failed commit that throws, handle_ still allows
  // a Rollback.
  FbException::Check(status, "FbTransaction::Commit");
  handle_ = 0;
}

void FbTransaction::CommitRetain() {
  if (!handle_) throw FbException("FbTransaction::CommitRetain", "the transaction is not started");
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_commit_retaining(status, &handle_);
  FbException::Check(status, "FbTransaction::CommitRetain");
}

void FbTransaction::Rollback() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_rollback_transaction(status, &handle_);
  FbException::Check(status, "FbTransaction::Rollback");
  handle_ = 0;
}

}  // namespace rvdba::fb
