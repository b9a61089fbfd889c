#pragma once
// The row of the list of playlists and albums: a file row that also shows
// how many entries the playlist file holds. The count is made by the
// background work (a silent read of the file on an item thread) and handed
// to the shown row on the GUI thread; until then it is -1 and the count
// column has no sort key.

#include <functional>

#include "browser/items/CYVFileItem.h"

class CYVPlayListsListboxItem : public CYVFileItem {
 public:
  static constexpr int kCountColumn = 2;
  static constexpr int kUnknownCount = -1;

  // Counts the entries of a playlist file (".plr", ".alb", ".plv") and
  // may copy the list's own tags and length into `record`; -1 when the file
  // cannot be read. Called on item threads.
  using EntryCounter = std::function<int(CFileInfo& record)>;
  static void SetEntryCounter(EntryCounter counter);

  explicit CYVPlayListsListboxItem(CFileInfo* record);

  int GetEntryCount() const { return m_entryCount; }

  bool GetColumnText(int kind, char* buffer, int length) override;
  BOOL GetSortKey(int kind, char* buffer, int length) override;
  void DoAsyncWork(DWORD flags, int size) override;
  DWORD FinishAsyncWork(DWORD flags, CYVTessoItem* scratch) override;

 protected:
  ~CYVPlayListsListboxItem() override = default;

 private:
  int m_entryCount = kUnknownCount;
};
