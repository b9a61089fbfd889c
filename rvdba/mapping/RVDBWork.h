#pragma once
// What the row classes share for their database work: the calling thread's
// connection, the two kinds of transaction, the retry scope of a flat entry
// point and the trace of statements.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rvdba {

namespace fb {
class FbDatabase;
class FbStatement;
class FbTransaction;
enum class TLR;
}  // namespace fb

// The calling thread's attached database; throws as GetDBAccessPtr does.
fb::FbDatabase& ThreadDatabase();
// Started: read-only, concurrency, waiting on locks.
std::unique_ptr<fb::FbTransaction> StartReadTransaction();
// Started: read-write, concurrency, not waiting on locks, so that a lock
// conflict raises at once and the retry scope deals with it.
std::unique_ptr<fb::FbTransaction> StartWriteTransaction();

// The kept read snapshot of a statement that lives across runs: the
// transaction is made on first use (read-only, concurrency) or committed,
// then started; the statement is made once on it.
void RenewReadSnapshot(std::unique_ptr<fb::FbTransaction>& transaction, std::unique_ptr<fb::FbStatement>& statement,
                       fb::TLR lockResolution);

// Runs `work` in the calling thread's retry scope. `work` returns whether it
// completed; a scope that ends without an error but without a completed
// attempt reports RVDB_E_OUTOFMEMORY instead of success.
uint32_t RunWork(const std::function<bool()>& work);

// Writes prefix and statement when the trace shows statements.
void TraceStatement(std::string_view prefix, const std::string& sql);

}  // namespace rvdba
