/*
 * Turns a database event into window messages for a caller, and provides the call that runs the
 * procedure SP_POST_FILE_CHANGED. Both entry points work inside a retry scope, so their bodies
 * must bear being run again.
 */
#include "rvdba/dbview/CFileChangeWatcher.h"

#include <new>

#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

uint32_t CFileChangeWatcher::Reserved() { return RVDB_E_FAIL; }

void CFileChangeWatcher::Register(HWND window, UINT message) {
  event_.Register(kEventName, CDBAccessMap::Instance().GetDBAccessPtr()->Events());
  // The cast to the interface comes first so that the receiver can turn lParam back into an
  // IRVDBFileWatcher pointer. The message holds no reference to the watcher.
  event_.SetTarget(window, message, reinterpret_cast<LPARAM>(static_cast<IRVDBFileWatcher*>(this)));
}

uint32_t RVDBCreateFileWatcher(HWND window, UINT message, IRVDBFileWatcher** out) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  CFileChangeWatcher* watcher = nullptr;
  const uint32_t result = CDBAccessMap::Instance().RunInRetryScope([&] {
    // A repeated attempt reuses the watcher and its single reference instead of creating another.
    if (!watcher) {
      watcher = new (std::nothrow) CFileChangeWatcher;
      if (!watcher) return;
      watcher->AddRef();
    }
    watcher->Register(window, message);
  });
  // A failed allocation leaves the lambda normally, so a result that is not negative is turned
  // into the out-of-memory code.
  if (!watcher) return IsNegative(result) ? result : RVDB_E_OUTOFMEMORY;
  if (IsNegative(result)) {
    watcher->Release();
    return result;
  }
  *out = watcher;
  return RVDB_OK;
}

uint32_t RVDBPostFileChanged() {
  return CDBAccessMap::Instance().RunInRetryScope([] {
    fb::FbDatabase& database = CDBAccessMap::Instance().GetDBAccessPtr()->GetDatabase();
    fb::FbTransaction transaction(database);
    transaction.Start();
    fb::FbStatement statement(database, transaction, "EXECUTE PROCEDURE SP_POST_FILE_CHANGED");
    statement.Execute();
    // Firebird delivers posted events on commit, so nothing the procedure posts is heard before
    // this.
    transaction.Commit();
  });
}

}  // namespace rvdba
