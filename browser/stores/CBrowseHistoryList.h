#pragma once
// The ordered, bounded list of places a user has been (oldest first) with a
// current position. Visiting a place that is already listed moves it to the
// newest end; stepping back and then visiting a new place keeps the newer
// entries. Lists are stored in the user settings as "Path_%d" and "ID_%d".

#include <vector>

#include "platform/base/WinTypes.h"

class CBrowseFileInfo;
class CFileInfo;
class CRVIniFile;

class CBrowseHistoryList {
 public:
  static constexpr int kDefaultLimit = 10;
  static constexpr int kExplorerListId = 2950;

  CBrowseHistoryList() = default;
  CBrowseHistoryList(const CBrowseHistoryList&) = delete;
  CBrowseHistoryList& operator=(const CBrowseHistoryList&) = delete;
  virtual ~CBrowseHistoryList();

  // Appends the entry (taking a reference) and makes it current; false and
  // nothing added when the current entry is the same place.
  BOOL Push(CBrowseFileInfo* entry);
  // A new simple entry pushed; null when the push added nothing.
  CBrowseFileInfo* AddPath(const char* path, int listId, CFileInfo* record);

  // These hand out entries without a reference for the caller.
  CBrowseFileInfo* Select(int index);
  CBrowseFileInfo* Step(BOOL back);
  BOOL CanStep(BOOL back) const;
  const char* PeekText(BOOL back) const;
  BOOL GetText(int index, char* buffer, int length) const;
  CBrowseFileInfo* FindLastNotOfList(int listId);

  void SetLimit(int limit);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  int GetCurrentIndex() const { return m_current; }
  CBrowseFileInfo* GetAt(int index) const;

  // In the user settings of the configuration manager.
  void Load(const char* section);
  void Save(const char* section);
  void Load(CRVIniFile& settings, const char* section);
  void Save(CRVIniFile& settings, const char* section);

 private:
  void RemoveAt(int index);
  int Neighbour(BOOL back) const { return back ? m_current - 1 : m_current + 1; }
  bool Valid(int index) const { return index >= 0 && index < GetCount(); }

  std::vector<CBrowseFileInfo*> m_entries;
  int m_limit = kDefaultLimit;
  int m_current = -1;
};
