/*
 * Keeps one progress pointer per thread; each scope restores the pointer it replaced, so nested
 * scopes must end in reverse order.
 */
#include "files/arrays/ILoadPlaylistProgress.h"

namespace {
thread_local ILoadPlaylistProgress* t_progress = nullptr;
}  // namespace

CLoadPlaylistProgressScope::CLoadPlaylistProgressScope(ILoadPlaylistProgress* progress) : m_outer(t_progress) {
  t_progress = progress;
}

CLoadPlaylistProgressScope::~CLoadPlaylistProgressScope() { t_progress = m_outer; }

ILoadPlaylistProgress* CLoadPlaylistProgressScope::Current() { return t_progress; }
