#pragma once
// The entry points of Firebird's client library, resolved at run time from the
// library loaded by name, so that the program starts without it and reports
// its absence as a database error.

#include <ibase.h>

#include <memory>
#include <string>

namespace rvdba::fb {

class FbLibrary;

class FbClient {
 public:
  // Name under which the client library is loaded.
  static constexpr const char* kLibraryName = "libfbclient.so.2";

  // The process-wide client, loaded on first use. Throws FbException when the
  // library or one of its entry points is missing.
  static const FbClient& Get();

  ~FbClient();

#define RVDBA_FB_ENTRY(name) decltype(&::name) name = nullptr;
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

 private:
  FbClient();
  std::unique_ptr<FbLibrary> library_;
};

}  // namespace rvdba::fb
