/*
 * Walks the column ids 0 to 67 in ascending order and appends SQL for those in the set, either the
 * column list or the joins. Both walks resolve an id through one catalogue lookup that throws when
 * it finds no column. Pieces appended before such a throw stay in the caller's string.
 */
#include "rvdba/schema/CColCollection.h"

#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/schema/CColumn.h"
#include "rvdba/schema/CPredefinedTabs.h"

namespace rvdba {

namespace {

const CColumn& ColumnOf(size_t id) {
  const CColumn* column = CPredefinedTabs::Catalogue().FindColumn(CRVDBCol(id));
  if (!column)
    throw CIBPPExtensionException("CColCollection::GetColumnString", "Fatal error: could not get column for Flag",
                                  RVDB_E_FAIL);
  return *column;
}

}  // namespace

void CColCollection::GetColumnString(std::string& out, int statKind) const {
  static const char* const kWrap[] = {"", "SUM(", "MIN(", "MAX(", "AVG("};
  // Checked before statKind indexes kWrap. With kSum, columns A and B give "SUM(A),SUM(B)".
  if (statKind < kPlain || statKind > kAvg)
    throw CIBPPExtensionException("CColCollection::GetColumnString", "unknown stat type", RVDB_E_INVALIDARG);
  bool first = true;
  for (size_t id = 0; id < 68; ++id) {
    if (!columns_.Has(id)) continue;
    const CColumn& column = ColumnOf(id);
    if (!first) out += ",";
    first = false;
    out += kWrap[statKind];
    out += column.Name();
    if (statKind != kPlain) out += ")";
  }
}

void CColCollection::GetJoinString(std::string& out, std::set<std::string>* seen) const {
  std::set<std::string> local;
  // Without a caller's set, the local one still keeps columns that share a join from appending it
  // twice.
  if (!seen) seen = &local;
  const std::string volumeJoin = CPredefinedTabs::JoinOf("T_Volume");
  const std::string directoryJoin = CPredefinedTabs::JoinOf("T_Directory");
  for (size_t id = 0; id < 68; ++id) {
    if (!columns_.Has(id)) continue;
    const std::string join = ColumnOf(id).Join();
    if (join.empty() || seen->count(join)) continue;
    // The volume is reached through the folder, whose join must come first:
    // the volume's ON clause names the folder's C_RefVolumeID.
    if (join == volumeJoin && !seen->count(directoryJoin)) {
      out += directoryJoin;
      // Recorded as well, so that a folder column met later in the walk does not append this join
      // again.
      seen->insert(directoryJoin);
    }
    out += join;
    seen->insert(join);
  }
}

}  // namespace rvdba
