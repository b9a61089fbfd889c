#include "ui/dragdrop/IDragOutFiles.h"

#include <atomic>

namespace {
std::atomic<IDragOutFiles*> g_files{nullptr};  // set once at start by the item model
}  // namespace

void SetDragOutFiles(IDragOutFiles* files) { g_files = files; }
IDragOutFiles* GetDragOutFiles() { return g_files; }
