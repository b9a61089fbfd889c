#include "rvdba/read/CReadStatementPool.h"

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CRVDBTrace.h"

namespace rvdba {

CReadStatementPool::Entry::~Entry() {
  // The statement before its transaction; a connection that already broke
  // must not turn the clean-up into an escaping error.
  try {
    statement.reset();
    if (transaction && transaction->Started()) transaction->Commit();
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "CReadStatementPool: ", error.Origin() + " :\n" + error.ErrorMessage());
  }
  try {
    transaction.reset();
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "CReadStatementPool: ", error.Origin() + " :\n" + error.ErrorMessage());
  }
}

CReadStatementPool::CReadStatementPool(fb::FbDatabase& database) : database_(database) {}

CReadStatementPool::~CReadStatementPool() = default;

fb::FbStatement* CReadStatementPool::Take(const std::string& text) {
  auto found = entries_.find(text);
  if (found == entries_.end()) {
    // A bounded set: the texts a program runs this way are few, and an
    // unexpected variety must not pile up prepared statements.
    if (entries_.size() >= kMaxStatements) {
      for (auto it = entries_.begin(); it != entries_.end();) it = it->second.taken ? std::next(it) : entries_.erase(it);
      if (entries_.size() >= kMaxStatements) return nullptr;
    }
    Entry made;
    made.transaction =
        std::make_unique<fb::FbTransaction>(database_, fb::TAM::amRead, fb::TIL::ilReadCommitted, fb::TLR::lrWait);
    made.transaction->Start();
    made.statement = std::make_unique<fb::FbStatement>(database_, *made.transaction);
    made.statement->Prepare(text);
    found = entries_.emplace(text, std::move(made)).first;
  }
  if (found->second.taken) return nullptr;
  found->second.taken = true;
  return found->second.statement.get();
}

void CReadStatementPool::Give(const std::string& text) {
  const auto found = entries_.find(text);
  if (found == entries_.end()) return;
  found->second.taken = false;
  try {
    found->second.statement->Close();
  } catch (const fb::FbException&) {
    entries_.erase(found);
  }
}

void CReadStatementPool::Forget(const std::string& text) { entries_.erase(text); }

}  // namespace rvdba
