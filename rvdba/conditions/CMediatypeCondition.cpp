/*
 * Tests the media-type flags of a file's extension, by a sub-select in nested form or by starting
 * the FROM at T_Extension when columns are read.
 */
#include "rvdba/conditions/CMediatypeCondition.h"

#include "rvdba/frame/RVDBColumns.h"

namespace rvdba {

CMediatypeCondition::CMediatypeCondition(int mask)
    : CBaseCondition("bin_and(C_MediatypeFlags," + std::to_string(mask) + ")!=0") {}

CRVDBCol CMediatypeCondition::GetColumns() const { return RVDBF_C_MediatypeFlags; }

void CMediatypeCondition::AppendFromWhere(std::ostream& out, const CRVDBCol* columns) {
  if (!columns) {
    out << "C_RefExtensionID IN (SELECT C_ExtensionID FROM T_Extension WHERE " << text_ << ")";
    return;
  }
  out << "T_Extension LEFT JOIN T_Files ON C_ExtensionID=C_RefExtensionID ";
  // T_Extension is already in the FROM text, so its join is entered as seen beforehand.
  std::set<std::string> seen{JoinOfColumn(52)};
  AppendJoins(out, columns, seen);
  out << " WHERE " << text_;
}

}  // namespace rvdba
