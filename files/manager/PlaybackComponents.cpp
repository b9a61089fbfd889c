/*
 * Keeps two process-wide pointers, the engine's components and the missing-file dialog, as atomics
 * so that one thread may register while another reads. Neither object is owned, and the getters
 * return null until something is registered.
 */
#include "files/manager/PlaybackComponents.h"

#include <atomic>

namespace {

std::atomic<IPlaybackComponents*> g_components{nullptr};

}  // namespace

void SetPlaybackComponents(IPlaybackComponents* components) { g_components = components; }

IPlaybackComponents* GetPlaybackComponents() { return g_components.load(); }

#include "files/manager/IMissingFileDialog.h"

namespace {

std::atomic<IMissingFileDialog*> g_missingFileDialog{nullptr};

}  // namespace

void SetMissingFileDialog(IMissingFileDialog* dialog) { g_missingFileDialog = dialog; }

IMissingFileDialog* GetMissingFileDialog() { return g_missingFileDialog.load(); }
