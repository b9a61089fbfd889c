#include "export/print/PrintCounters.h"

#include "foundation/usage/NamedUsageCounter.h"

namespace photo_print {

CCRMInt& PrintCounter(const char* name) { return NamedUsageCounter(kPrintCategory, name); }

}  // namespace photo_print
