#pragma once
// The root ("X:\") under which a volume of the database is mounted now, as
// the volume manager finds it: by serial for kinds 1 to 3, by network root
// for kind 4. RVDB_E_NO_DRIVE when it is not mounted, RVDB_E_FAIL for
// another kind.

#include <cstdint>
#include <string>

class CString;

namespace rvdba {

uint32_t CurrentVolumeRoot(int location, int32_t serial, const std::string& networkRoot, CString& root);

}  // namespace rvdba
