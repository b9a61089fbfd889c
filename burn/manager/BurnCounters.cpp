/*
 * Looks up burn counters by name under the one export category.
 */
#include "burn/manager/BurnCounters.h"

#include "foundation/usage/NamedUsageCounter.h"

namespace burn_usage {

CCRMInt& Counter(const char* name) { return NamedUsageCounter(kExportCategory, name); }

}  // namespace burn_usage
