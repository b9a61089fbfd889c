// The other source file with a setting of the shared section.
#include "foundation/settings/CRegCString.h"

CRegCString g_sharedSectionSecond("SharedSection", "Second", "default text", 0);
