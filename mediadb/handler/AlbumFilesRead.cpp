/*
 * Builds three conditions, for extension, visibility and location, joins them with AND and
 * prepares a read over the result. Any step that fails gives null. The read is not executed here,
 * so the caller does that before fetching.
 */
#include "mediadb/handler/AlbumFilesRead.h"

#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"

namespace {

using rvdba::IRVDBCondition;

// The caller owns the returned condition. An orFlag of 0 means AND, which both calls below use.
IRVDBCondition* Combine(IRVDBCondition* first, IRVDBCondition* second, int orFlag) {
  IRVDBCondition* out = nullptr;
  if (DbFailed(rvdba::RVDBCombineConditions(&out, first, second, orFlag))) return nullptr;
  return out;
}

}  // namespace

rvdba::IRVDBRead* CreateAlbumFilesRead() {
  DbRef<IRVDBCondition> extension, visible, location;
  if (DbFailed(rvdba::RVDBCreateExtensionCondition(extension.Put(), "alb")) || !extension) return nullptr;
  if (DbFailed(rvdba::RVDBCreateVisibilityCondition(visible.Put(), 1, 1, 0)) || !visible) return nullptr;
  if (DbFailed(rvdba::RVDBCreateLocationCondition(location.Put(), 0, 3)) || !location) return nullptr;
  DbRef<IRVDBCondition> shown(Combine(visible.get(), location.get(), 0));
  if (!shown) return nullptr;
  DbRef<IRVDBCondition> condition(Combine(shown.get(), extension.get(), 0));
  DbRef<rvdba::IRVDBRead> read;
  // The order matters: the read needs the joined condition, and the columns need the read. The
  // first failure stops the chain.
  if (!condition || DbFailed(rvdba::RVDBCreateRead(condition.get(), read.Put())) || !read ||
      DbFailed(read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0)))
    return nullptr;
  // Gives the reference to the caller; without Detach the local holder would keep it as its own.
  return read.Detach();
}
