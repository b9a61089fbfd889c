/*
 * Keeps the registered chooser in one atomic pointer, so that registering and looking up may run
 * on different threads.
 */
#include "playback/playlist/IExportChooser.h"

#include <atomic>

namespace {
std::atomic<IExportChooser*> g_exportChooser{nullptr};
}  // namespace

IExportChooser* GetExportChooser() { return g_exportChooser.load(); }
void SetExportChooser(IExportChooser* chooser) { g_exportChooser = chooser; }
