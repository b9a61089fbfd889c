#pragma once
// The usage counters of the burn jobs (category "EXPORT", accumulating),
// made on first use and kept for the run.

class CCRMInt;

namespace burn_usage {
constexpr unsigned kExportCategory = 7;
CCRMInt& Counter(const char* name);
}  // namespace burn_usage
