/*
 * Forwards flat function calls to the one CDBAccessMap of the process. Logins, event dispatch and
 * cancelling go to the map itself; the two error functions first fetch the calling thread's
 * CDBAccess from it and work on that.
 */
#include "rvdba/server/RVDBConnection.h"

#include "platform/base/CString.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

uint32_t RVDBLogin(int traceLevel, LPCSTR tracePath, BOOL append) {
  return CDBAccessMap::Instance().Login(traceLevel, tracePath, append != FALSE);
}

int RVDBLogout() { return CDBAccessMap::Instance().Logout(); }

void RVDBEndOfProcess() { CDBAccessMap::Instance().EndOfProcess(); }

void RVDBCancelCatalogueCreation() { CDBAccessMap::Instance().CancelCatalogueCreation(); }
bool RVDBCatalogueCreationCancelled() { return CDBAccessMap::Instance().IsCatalogueCreationCancelled(); }
bool RVDBCatalogueToBeMade() { return CDBAccessMap::Instance().IsCatalogueToBeMade(); }

uint32_t RVDBDispatchEvents() { return CDBAccessMap::Instance().DispatchEvents(); }
uint32_t RVDBDispatchPendingEvents() { return CDBAccessMap::Instance().DispatchPendingEvents(); }

void RVDBGetLastErrorText(CString& text) {
  // Asking for the text may itself create the thread's access; the fixed text is given when that
  // yields none.
  CDBAccess* access = CDBAccessMap::Instance().GetOrCreateAccess();
  text = access ? CString(access->GetLastErrorText()) : CString("Not initialized or out of memory!");
}

uint32_t RVDBGetDatabaseLocation(CString& folder) { return CDBAccessMap::Instance().RVDBGetDatabaseLocation(folder); }

void RVDBForgetPassword() { CDBAccessMap::Instance().ForgetPassword(); }

uint32_t RVDBStartKORP(int option) { return CDBAccess::StartKORP(option); }

// True tells the caller's retry loop to try again. On false the loop must give up, and the reason
// in `state` has become the thread's error text if there was an access to hold it.
bool HandleExceptionForThread(const fb::FbException& error, CRetryState& state) {
  CDBAccess* access = CDBAccessMap::Instance().GetOrCreateAccess();
  if (!access) return false;
  if (access->HandleException_intern(error, state)) return true;
  access->SetLastErrorText(state);
  return false;
}

}  // namespace rvdba
