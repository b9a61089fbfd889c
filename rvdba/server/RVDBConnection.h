#pragma once
// The flat entry points with which the program logs threads in and out of
// the media database, dispatches its events and reads a thread's last error.
// Each returns 0 or a status code 0x8000xxxx unless said otherwise. A thread
// that used the database calls RVDBLogout before it ends (the per-thread
// clean-up of the program's named threads does).

#include <cstdint>

#include "platform/base/WinTypes.h"

class CString;

namespace rvdba {

struct CRetryState;
namespace fb {
class FbException;
}

// Sets the trace level, opens the trace file (drive form) on the first call
// and attaches the calling thread.
uint32_t RVDBLogin(int traceLevel, LPCSTR tracePath, BOOL append);
// 0, or 6 when the calling thread had no connection.
int RVDBLogout();
// Once, at the very end of the program, after its threads that used the
// database have ended: detaches and stops the client library's engine.
void RVDBEndOfProcess();
// From any thread, when the program is asked to end: stops a first start's
// creation of the catalogue (see CDBAccessMap::CancelCatalogueCreation).
void RVDBCancelCatalogueCreation();
// Whether the catalogue stays closed for the rest of the run for that reason.
bool RVDBCatalogueCreationCancelled();
// Whether the first login of this run has to make the catalogue first (see
// CDBAccessMap::IsCatalogueToBeMade).
bool RVDBCatalogueToBeMade();
uint32_t RVDBDispatchEvents();
// The same for a periodic caller: a thread without an open connection has no
// events and is not connected by the call.
uint32_t RVDBDispatchPendingEvents();
// "Not initialized or out of memory!" when the thread has no connection.
void RVDBGetLastErrorText(CString& text);
uint32_t RVDBGetDatabaseLocation(CString& folder);
void RVDBForgetPassword();
// Starts the background program beside the database server (CDBAccess::StartKORP).
uint32_t RVDBStartKORP(int option);
// The calling thread's connection decides on `error`; a give-up becomes its
// last error text. False when the thread has no connection.
bool HandleExceptionForThread(const fb::FbException& error, CRetryState& state);

}  // namespace rvdba
