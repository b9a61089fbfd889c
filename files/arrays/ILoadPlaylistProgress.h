#pragma once
// What a play-list load tells the work it runs inside of (a media scan that
// meets a play list): how many entries the list holds, how many titles it
// brought in, and the points where that work may pause or stop it. The
// work hands itself to the loads of its own thread for as long as a
// CLoadPlaylistProgressScope lives.

#include "platform/base/WinTypes.h"

class ILoadPlaylistProgress {
 public:
  virtual ~ILoadPlaylistProgress() = default;
  // FALSE: the load stops after the entry it is at.
  virtual BOOL ContinueLoading() = 0;
  // Between two entries; may block while the work is paused.
  virtual void PausePoint() = 0;
  virtual void SetTotal(int count) = 0;
  virtual void OnTitlesImported(int count) = 0;
};

class CLoadPlaylistProgressScope {
 public:
  // Null hands no progress on; a scope inside another shadows it.
  explicit CLoadPlaylistProgressScope(ILoadPlaylistProgress* progress);
  ~CLoadPlaylistProgressScope();
  CLoadPlaylistProgressScope(const CLoadPlaylistProgressScope&) = delete;
  CLoadPlaylistProgressScope& operator=(const CLoadPlaylistProgressScope&) = delete;

  // The progress of the innermost scope of the calling thread, or null.
  static ILoadPlaylistProgress* Current();

 private:
  ILoadPlaylistProgress* m_outer;
};
