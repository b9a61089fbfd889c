/*
 * Keeps the export dialog in one atomic pointer, which stays null until something is registered.
 */
#include "audio/convert/IPictureExportSettings.h"

#include <atomic>

namespace {

std::atomic<IPictureExportSettings*> g_dialog{nullptr};

}  // namespace

void RegisterPictureExportSettings(IPictureExportSettings* dialog) { g_dialog = dialog; }
IPictureExportSettings* GetPictureExportSettings() { return g_dialog; }
