/*
 * Holds the registered comment recorder in one atomic pointer, so setting and reading it need no
 * lock.
 */
#include "audio/capture/IAudioCommentRecorder.h"

#include <atomic>

namespace {
std::atomic<IAudioCommentRecorder*> g_commentRecorder{nullptr};
}  // namespace

IAudioCommentRecorder* GetAudioCommentRecorder() { return g_commentRecorder.load(); }
void SetAudioCommentRecorder(IAudioCommentRecorder* recorder) { g_commentRecorder = recorder; }
