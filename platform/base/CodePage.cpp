#include "platform/base/CodePage.h"

UINT GetACP() { return CP_UTF8; }
