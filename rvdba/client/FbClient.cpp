#include "rvdba/client/FbClient.h"

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbLibrary.h"

#include <mutex>

namespace rvdba::fb {

namespace {

template <typename Fn>
void Resolve(const FbLibrary& library, const char* name, Fn& entry) {
  entry = reinterpret_cast<Fn>(library.Symbol(name));
  if (!entry)
    throw FbException("FbClient::Load", std::string("missing entry point ") + name + " in " +
                                           FbClient::kLibraryName);
}

}  // namespace

FbClient::FbClient() : library_(std::make_unique<FbLibrary>(kLibraryName)) {
  if (!library_->Loaded())
    throw FbException("FbClient::Load", "cannot load the database client library: " + library_->Error());
#define RVDBA_FB_ENTRY(name) Resolve(*library_, #name, name);
  RVDBA_FB_ENTRY(isc_attach_database)
  RVDBA_FB_ENTRY(isc_create_database)
  RVDBA_FB_ENTRY(isc_detach_database)
  RVDBA_FB_ENTRY(isc_drop_database)
  RVDBA_FB_ENTRY(isc_database_info)
  RVDBA_FB_ENTRY(isc_start_multiple)
  RVDBA_FB_ENTRY(isc_commit_transaction)
  RVDBA_FB_ENTRY(isc_commit_retaining)
  RVDBA_FB_ENTRY(isc_rollback_transaction)
  RVDBA_FB_ENTRY(isc_dsql_allocate_statement)
  RVDBA_FB_ENTRY(isc_dsql_prepare)
  RVDBA_FB_ENTRY(isc_dsql_describe)
  RVDBA_FB_ENTRY(isc_dsql_describe_bind)
  RVDBA_FB_ENTRY(isc_dsql_execute2)
  RVDBA_FB_ENTRY(isc_dsql_execute_immediate)
  RVDBA_FB_ENTRY(isc_dsql_fetch)
  RVDBA_FB_ENTRY(isc_dsql_free_statement)
  RVDBA_FB_ENTRY(isc_dsql_sql_info)
  RVDBA_FB_ENTRY(isc_create_blob2)
  RVDBA_FB_ENTRY(isc_open_blob2)
  RVDBA_FB_ENTRY(isc_get_segment)
  RVDBA_FB_ENTRY(isc_put_segment)
  RVDBA_FB_ENTRY(isc_close_blob)
  RVDBA_FB_ENTRY(isc_cancel_blob)
  RVDBA_FB_ENTRY(isc_que_events)
  RVDBA_FB_ENTRY(isc_cancel_events)
  RVDBA_FB_ENTRY(isc_service_attach)
  RVDBA_FB_ENTRY(isc_service_detach)
  RVDBA_FB_ENTRY(isc_service_start)
  RVDBA_FB_ENTRY(isc_service_query)
  RVDBA_FB_ENTRY(isc_sqlcode)
  RVDBA_FB_ENTRY(fb_interpret)
#undef RVDBA_FB_ENTRY
}

FbClient::~FbClient() = default;

const FbClient& FbClient::Get() {
  // A failed load is retried on the next call (the static stays unset), so a
  // client library installed later is still found.
  static std::mutex guard;
  static std::unique_ptr<FbClient> client;
  std::lock_guard<std::mutex> lock(guard);
  if (!client) client.reset(new FbClient());
  return *client;
}

}  // namespace rvdba::fb
