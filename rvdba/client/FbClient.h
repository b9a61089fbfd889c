#pragma once
// The entry points of Firebird's client library, resolved at run time from the
// library loaded by name, so that the program starts without it and reports
// its absence as a database error.

#include <ibase.h>

#include <memory>
#include <string>

namespace rvdba::fb {

class FbLibrary;

// The client library's entry points the client classes call, one list for
// the members below and their binding at load.
#define RVDBA_FB_ENTRIES(X) \
  X(isc_attach_database) \
  X(isc_create_database) \
  X(isc_detach_database) \
  X(isc_drop_database) \
  X(isc_database_info) \
  X(isc_start_multiple) \
  X(isc_commit_transaction) \
  X(isc_commit_retaining) \
  X(isc_rollback_transaction) \
  X(isc_dsql_allocate_statement) \
  X(isc_dsql_prepare) \
  X(isc_dsql_describe) \
  X(isc_dsql_describe_bind) \
  X(isc_dsql_execute2) \
  X(isc_dsql_execute_immediate) \
  X(isc_dsql_fetch) \
  X(isc_dsql_free_statement) \
  X(isc_dsql_sql_info) \
  X(isc_create_blob2) \
  X(isc_open_blob2) \
  X(isc_get_segment) \
  X(isc_put_segment) \
  X(isc_close_blob) \
  X(isc_cancel_blob) \
  X(isc_que_events) \
  X(isc_cancel_events) \
  X(isc_service_attach) \
  X(isc_service_detach) \
  X(isc_service_start) \
  X(isc_service_query) \
  X(isc_sqlcode) \
  X(fb_interpret) \
  X(fb_shutdown) \
  X(fb_cancel_operation)

class FbClient {
 public:
  // Name under which the client library is loaded.
  static constexpr const char* kLibraryName = "libfbclient.so.2";

  // The process-wide client, loaded on first use. Throws FbException when the
  // library or one of its entry points is missing.
  static const FbClient& Get();
  // The client when it is loaded already, else null: for the end of the
  // process, which must not load the library only to stop it.
  static const FbClient* IfLoaded();

  ~FbClient();

#define RVDBA_FB_ENTRY(name) decltype(&::name) name = nullptr;
  RVDBA_FB_ENTRIES(RVDBA_FB_ENTRY)
#undef RVDBA_FB_ENTRY

 private:
  FbClient();
  std::unique_ptr<FbLibrary> library_;
};

}  // namespace rvdba::fb
