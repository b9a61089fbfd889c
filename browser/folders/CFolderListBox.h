#pragma once
// The folder thumbnail list: one row per folder of the media database that
// holds media files, with its counts. Rows are merged in place on every
// fill (mark and sweep), so thumbnails survive a refill; fills follow the
// database's change events, throttled so that the next fill waits ten
// times as long as the last one took.
//
// Grouped sorting stands on the grouped list that the explorer brings;
// until it is there the rows are a flat list.

#include <map>
#include <string>

#include "browser/lists/CTessoBaseListbox.h"

class CYVFolderViewItem;

namespace rvdba {
class IRVDBRead;
}

class CFolderListBox : public CTessoBaseListbox {
 public:
  static constexpr UINT_PTR kRefillTimer = 20;
  static constexpr int kNoDropCursor = 662;

  CFolderListBox();

  // Refills the rows from the database; only remembers the request while
  // the list is hidden.
  virtual void Fill();

  // The list's row of the item's folder: an existing row takes the item's
  // counts, else the item becomes a row. Null when it cannot be inserted.
  CYVFolderViewItem* AddOrUpdateFolderItem(CYVFolderViewItem* item);
  CYVFolderViewItem* FindFolderItem(CYVFolderViewItem* like);

  void DeleteItem(CRV_RVTLCViewItem* item) override;
  void DeleteAllItems() override;
  int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override;
  LRESULT OnDatabaseEvent(WPARAM wParam, LPARAM lParam) override;
  int RestartAsyncWork() override;
  void OnTimer(UINT_PTR id) override;

  BOOL IsRefillPending() const { return m_refillPending; }
  BOOL IsRefillTimerRunning() const { return m_refillTimer != 0; }
  DWORD GetNextRefill() const { return m_nextRefill; }
  size_t GetFolderCount() const { return m_folderMap.size(); }

  // The width of the count bar of a row with `count` pictures and videos
  // in a row `space` pixels wide behind the thumbnail: 3 pixels at least,
  // growing with the logarithm of the count.
  static int CountBarWidth(int count, int space);
  // The delay of timer 20 after a database event: until `nextRefill`,
  // but 10 ms at least and 20 s at most.
  static UINT RefillDelay(DWORD nextRefill, DWORD now);

 protected:
  ~CFolderListBox() override;

 private:
  // A folder is the same folder only on the same drive and path.
  struct FolderKey {
    int location = 0;
    std::string drive;  // the share of a network folder, else the volume
    std::string path;   // behind the drive, upper case
    bool operator<(const FolderKey& other) const;
  };
  static FolderKey KeyOf(CYVFolderViewItem* item);
  bool CreateFolderView();
  void StartRefillTimer(UINT delay);

  std::map<FolderKey, CYVFolderViewItem*> m_folderMap;
  rvdba::IRVDBRead* m_folderView = nullptr;
  BOOL m_refillPending = 0;
  UINT_PTR m_refillTimer = 0;
  DWORD m_nextRefill = 0;
};
