/*
 * Selects files by the kind of volume they lie on and the type of their folder. The nested form
 * tests the folder through sub-selects, while the form with columns starts at T_Volume and joins
 * down to T_Files.
 */
#include "rvdba/conditions/CLocationCnd.h"

#include "rvdba/frame/RVDBColumns.h"

namespace rvdba {

namespace {

const char* VolumeTest(int location) {
  switch (location) {
    case 1:
      return "C_Location=1";
    case 2:
      return "(C_Location>0 AND C_Location<4)";
    case 3:
      return "(C_Location>0 AND C_Location<5)";
    case 4:
      return "(C_Location=1 OR C_Location=4)";
    default:
      return nullptr;
  }
}

}  // namespace

CLocationCnd::CLocationCnd(int directoryTypeMask, int location) : location_(location), mask_(directoryTypeMask) {}

CRVDBCol CLocationCnd::GetColumns() const { return RVDBF_C_RefDirectoryID; }

void CLocationCnd::AppendFromWhere(std::ostream& out, const CRVDBCol* columns) {
  const char* test = VolumeTest(location_);
  if (!columns) {
    if (test)
      out << " (C_RefDirectoryID IN ( SELECT C_DirectoryID FROM T_Directory WHERE bin_and(C_DirectoryType," << mask_
          << ")=C_DirectoryType AND C_RefVolumeID IN (SELECT C_VolumeID FROM T_Volume WHERE " << test << ")))";
    return;
  }
  // Comparing the masked type with the type itself accepts only types with no bit outside the
  // mask: mask 3 accepts 1, 2 and 3 but not 4.
  out << " T_Volume JOIN T_Directory ON (C_RefVolumeID=C_VolumeID AND bin_and(C_DirectoryType," << mask_
      << ")=C_DirectoryType) JOIN T_Files ON C_RefDirectoryID=C_DirectoryID ";
  // The joins of these two columns count as already written, because the FROM text above names
  // their tables.
  std::set<std::string> seen{JoinOfColumn(29), JoinOfColumn(48)};
  AppendJoins(out, columns, seen);
  if (test) out << " WHERE " << test;
}

}  // namespace rvdba
