/*
 * Passes the file operations' requests on to one registered peers object, held in an atomic
 * pointer that may be null. Each forwarding function loads the pointer once and tests that copy,
 * so a withdrawal between test and call cannot turn it into a null call.
 */
#include "files/ops/IFileOperationPeers.h"

#include <atomic>

namespace {
std::atomic<IFileOperationPeers*> g_peers{nullptr};
std::atomic<BOOL> g_companionAnswer{FALSE};
}  // namespace

IWriteProtHandlerUI* GetWriteProtQuestions() {
  IFileOperationPeers* peers = g_peers.load();
  return peers ? peers->GetWriteProtQuestions() : nullptr;
}

BOOL GetCompanionAnswer() { return g_companionAnswer.load(); }
void SetCompanionAnswer(BOOL handled) { g_companionAnswer.store(handled); }

void SetFileOperationPeers(IFileOperationPeers* peers) { g_peers.store(peers); }
IFileOperationPeers* GetFileOperationPeers() { return g_peers.load(); }

// The pointer is kept for the destructor, so the release reaches the same object that was held,
// even if another is registered meanwhile.
CThumbnailCacheHold::CThumbnailCacheHold() : m_peers(g_peers.load()) {
  if (m_peers) m_peers->HoldThumbnailCache();
}

CThumbnailCacheHold::~CThumbnailCacheHold() {
  if (m_peers) m_peers->ReleaseThumbnailCache();
}

void ReleaseSetupsUsingPath(const char* path) {
  if (IFileOperationPeers* peers = g_peers.load(); peers && path && *path) peers->ReleaseSetupsUsingPath(path);
}

bool HaveSetupContent() {
  IFileOperationPeers* peers = g_peers.load();
  return peers && peers->HaveSetupContent();
}

std::optional<bool> WriteTagsToLoadedTracks(const CFileInfo& record, const std::function<bool()>& write) {
  IFileOperationPeers* peers = g_peers.load();
  if (!peers || !write) return std::nullopt;
  return peers->WriteTagsToLoadedTracks(record, write);
}
