/*
 * Keeps the registered side-file implementation in one atomic pointer, stored and loaded whole.
 */
#include "files/manager/IEditSideFileTags.h"

#include <atomic>

namespace {
std::atomic<IEditSideFileTags*> g_tags{nullptr};
}  // namespace

void SetEditSideFileTags(IEditSideFileTags* tags) { g_tags.store(tags); }

IEditSideFileTags* GetEditSideFileTags() { return g_tags.load(); }
