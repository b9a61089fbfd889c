/*
 * Keeps one plain pointer, null until set; a later call replaces it.
 */
#include "ui/options/IOptionsServices.h"

namespace {

IOptionsServices* g_services = nullptr;

}  // namespace

void SetOptionsServices(IOptionsServices* services) { g_services = services; }

IOptionsServices* GetOptionsServices() { return g_services; }
