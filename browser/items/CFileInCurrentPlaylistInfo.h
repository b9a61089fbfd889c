#pragma once
// A row's memory of whether its file is in the current playlist. The row
// asks once and registers with the process-wide map, which pushes every
// later change to it; so drawing never searches the playlist.

#include "platform/base/WinTypes.h"

class CFileInfo;

class CFileInCurrentPlaylistInfo {
 public:
  static constexpr int kNotAsked = 0, kInPlaylist = 1, kNotInPlaylist = 2;

  CFileInCurrentPlaylistInfo() = default;
  CFileInCurrentPlaylistInfo(const CFileInCurrentPlaylistInfo&) = delete;
  CFileInCurrentPlaylistInfo& operator=(const CFileInCurrentPlaylistInfo&) = delete;
  // Unregisters before the record is let go, so that the map never holds
  // a part that no longer exists.
  virtual ~CFileInCurrentPlaylistInfo();
  virtual void SetState(int value) { m_state = value; }

  BOOL IsInCurrentPlaylist(CFileInfo* record);
  // Unregisters and forgets the record; the state returns to not asked.
  void Forget();
  int GetState() const { return m_state; }

 private:
  int m_state = kNotAsked;
  CFileInfo* m_record = nullptr;
};
