/*
 * Turns a folder path into a directory condition, runs a read over it and passes the rows to a
 * callback one at a time. Everything depends on the process's registered handler being open.
 */
#include "mediadb/listing/FolderRows.h"

#include "files/manager/IDatabaseHandler.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

CDatabaseHandler* OpenDatabaseHandler() {
  auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  return handler && handler->IsOpen() ? handler : nullptr;
}

bool ForEachFolderRow(const char* folder, const rvdba::CRVDBCol& columns,
                      const std::function<void(rvdba::IRVDBDataSet*)>& take) {
  if (!folder || !OpenDatabaseHandler()) return false;
  DbRef<rvdba::IRVDBCondition> condition;
  DbRef<rvdba::IRVDBRead> read;
  if (DbFailed(rvdba::RVDBCreateDirectoryCondition(condition.Put(), folder)) || !condition) return false;
  if (DbFailed(rvdba::RVDBCreateRead(condition.get(), read.Put())) || !read ||
      DbFailed(read->AddColumnOfInterest(columns, 0)) || DbFailed(read->Execute(-1)))
    return false;
  // Rows are held one at a time. A failed fetch and the normal end both leave the loop, so true
  // means the query ran, not that it finished.
  for (;;) {
    DbRef<rvdba::IRVDBDataSet> row;
    if (DbFailed(read->Fetch(row.Put())) || !row) break;
    take(row.get());
  }
  return true;
}
