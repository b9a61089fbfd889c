#include "mediadb/handler/ThumbnailFolderState.h"

#include <atomic>

namespace {
std::atomic<ThumbnailFolderStateHook> g_hook{nullptr};
}

void SetThumbnailFolderStateHook(ThumbnailFolderStateHook hook) { g_hook.store(hook); }

void TellThumbnailFolderState(const char* folder, UINT driveType, DWORD serial, bool excluded) {
  if (const ThumbnailFolderStateHook hook = g_hook.load(); hook && folder) hook(folder, driveType, serial, excluded);
}
