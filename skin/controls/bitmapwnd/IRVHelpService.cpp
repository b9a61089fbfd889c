#include "skin/controls/bitmapwnd/IRVHelpService.h"

namespace {
// GUI thread only, like the windows that ask.
IRVHelpService* g_helpService = nullptr;
}  // namespace

void SetRVHelpService(IRVHelpService* service) { g_helpService = service; }

IRVHelpService* GetRVHelpService() { return g_helpService; }
