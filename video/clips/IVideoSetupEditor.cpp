/*
 * Keeps the registered editor in an atomic pointer, so no thread reads a half-written one.
 */
#include "video/clips/IVideoSetupEditor.h"

#include <atomic>

namespace {
std::atomic<IVideoSetupEditor*> g_videoSetupEditor{nullptr};
}  // namespace

IVideoSetupEditor* GetVideoSetupEditor() { return g_videoSetupEditor.load(); }
void SetVideoSetupEditor(IVideoSetupEditor* editor) { g_videoSetupEditor = editor; }
