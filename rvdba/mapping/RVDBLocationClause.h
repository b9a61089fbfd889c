#pragma once
// The clause that names one volume of T_Volume, written right after the
// WHERE of a sub-select on T_Volume: " C_Location=k" and then the serial
// (kinds 1 to 3) or the network root (kind 4).

#include <cstdint>
#include <ostream>
#include <string>

namespace rvdba {

// Throws CIBPPExtensionException (RVDB_E_INVALIDARG, "unexpected
// Locationtype!") for another kind, after " C_Location=k" was written.
void AppendLocationClause(std::ostream& sql, int location, int32_t serial, const std::string& root);

// `root` with a trailing backslash unless it is empty or ends in a separator.
std::string WithTrailingSeparator(std::string root);

}  // namespace rvdba
