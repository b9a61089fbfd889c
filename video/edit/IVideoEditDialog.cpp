/*
 * Keeps the registered trimmer in an atomic pointer, so threads may set and read it without a
 * lock.
 */
#include "video/edit/IVideoEditDialog.h"

#include <atomic>

namespace {
std::atomic<IVideoEditDialog*> g_videoEdit{nullptr};
}  // namespace

IVideoEditDialog* GetVideoEditDialog() { return g_videoEdit.load(); }
void SetVideoEditDialog(IVideoEditDialog* dialog) { g_videoEdit = dialog; }
