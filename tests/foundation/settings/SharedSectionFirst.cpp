// One of two source files that each declare a setting of the same section;
// the settings sweep must reach both.
#include "foundation/settings/CRegInt.h"

CRegInt g_sharedSectionFirst("SharedSection", "First", 11, 0);
