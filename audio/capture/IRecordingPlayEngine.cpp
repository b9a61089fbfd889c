/*
 * Keeps two process-wide atomic pointers, the play engine and the tags dialog, each null until its
 * setter runs. Callers must test for null, and the registered object must outlive its use.
 */
#include "audio/capture/IRecordingPlayEngine.h"

#include <atomic>

namespace {
std::atomic<IRecordingPlayEngine*> g_engine{nullptr};
}

IRecordingPlayEngine::~IRecordingPlayEngine() = default;

IRecordingPlayEngine* GetRecordingPlayEngine() { return g_engine; }

void SetRecordingPlayEngine(IRecordingPlayEngine* engine) { g_engine = engine; }

#include "audio/capture/IRecordingTagsDialog.h"

namespace {
std::atomic<IRecordingTagsDialog*> g_tags{nullptr};
}

IRecordingTagsDialog::~IRecordingTagsDialog() = default;

IRecordingTagsDialog* GetRecordingTagsDialog() { return g_tags; }

void SetRecordingTagsDialog(IRecordingTagsDialog* dialog) { g_tags = dialog; }
