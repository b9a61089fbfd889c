#pragma once
// Which files the current playlist holds, and which rows watch which file.
// Both maps order records by path without regard to case, so two records of
// one path are one file. The playlist reports every entry it gains or
// loses; the map pushes the new state to every watching row. GUI thread
// only.

#include <map>

#include "platform/base/WinTypes.h"

class CFileInfo;
class CFileInCurrentPlaylistInfo;
class ICurrentPlaylistEntry;

class CFileInCurrentPlaylistMap {
 public:
  CFileInCurrentPlaylistMap() = default;
  CFileInCurrentPlaylistMap(const CFileInCurrentPlaylistMap&) = delete;
  CFileInCurrentPlaylistMap& operator=(const CFileInCurrentPlaylistMap&) = delete;
  // Releases every record both maps hold.
  virtual ~CFileInCurrentPlaylistMap();

  // The process-wide map, made on first use.
  static CFileInCurrentPlaylistMap& Instance();

  // 1 when the record's path is in the current playlist, else 2.
  int Register(CFileInfo* record, CFileInCurrentPlaylistInfo* part);
  void Unregister(CFileInfo* record, CFileInCurrentPlaylistInfo* part);
  void AddEntry(ICurrentPlaylistEntry* entry);
  void RemoveEntry(ICurrentPlaylistEntry* entry);

  size_t EntryCount() const { return m_entries.size(); }
  size_t WatcherCount() const { return m_watchers.size(); }

 private:
  struct ByPath {
    bool operator()(const CFileInfo* a, const CFileInfo* b) const;
  };
  std::multimap<CFileInfo*, ICurrentPlaylistEntry*, ByPath> m_entries;
  std::multimap<CFileInfo*, CFileInCurrentPlaylistInfo*, ByPath> m_watchers;
};
