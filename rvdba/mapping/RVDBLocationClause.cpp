/*
 * Builds the SQL condition for one volume: kinds 1 to 3 match by serial, kind 4 by the text of the
 * network root.
 */
#include "rvdba/mapping/RVDBLocationClause.h"

#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"

namespace rvdba {

std::string WithTrailingSeparator(std::string root) {
  if (!root.empty() && root.back() != '\\' && root.back() != '/') root += '\\';
  return root;
}

void AppendLocationClause(std::ostream& sql, int location, int32_t serial, const std::string& root) {
  sql << " C_Location=" << location;
  if (location >= 1 && location <= 3) {
    sql << " AND C_VolumeSerial=" << serial;
  } else if (location == 4) {
    // A root such as \\host\share is compared as \\host\share\, since the match is on the whole
    // text.
    sql << " AND C_Drive=" << SqlQuote(WithTrailingSeparator(root));
  } else {
    throw CIBPPExtensionException("CDBFileInfo::GetFileID", "unexpected Locationtype!", RVDB_E_INVALIDARG);
  }
}

}  // namespace rvdba
