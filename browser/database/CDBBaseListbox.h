#pragma once
// The base of every list box whose content comes from the media database
// (calendar, categories and ratings, navigation trees, play lists, persons).
// It rebuilds the content from the database on timer 20, only while the
// list is visible and never more often than its own rebuild cost allows:
// a rebuild that took d milliseconds is not repeated by the timer before
// 10·d milliseconds have passed, so bursts of change events coalesce and a
// list spends at most about a tenth of the time rebuilding. Files dropped
// on an entry (dragged from the main window's lists or from other programs)
// are applied to that entry one by one; Space and Enter are a command to
// the owner. Everything runs on the GUI thread.

#include "browser/lists/CFilesListbox.h"

class CFileInfo;
class CRV_RVTLCDropContainer;
class CWriteContentInfo;
class CYVDatabaseFolderItem;
class IProgressDlg;

class CDBBaseListbox : public CFilesListbox {
 public:
  static constexpr UINT_PTR kRefreshTimer = 20;
  static constexpr UINT kManyFilesQuestion = 62377;
  static constexpr UINT kProgressTemplate = 3094;
  // Drops of more files than this ask first (unless an answer is
  // remembered); of more than kAlwaysAskLimit always, without the offer to
  // remember the answer.
  static constexpr int kAskLimit = 20, kAlwaysAskLimit = 200;
  // Bounds of the refresh delay, in milliseconds.
  static constexpr int kShortestDelay = 10, kLongestDelay = 20000;
  // While the database is closed, how long after the next refresh tick an
  // open is tried.
  static constexpr DWORD kOpenRetryAfter = 10000;
  // Drag sources whose rows are files: the explorer, play and database lists.
  // Folders deeper below a dropped folder are not walked.
  static constexpr int kMaxFolderDepth = 64;
  static constexpr UINT kExplorerListId = 2950, kPlayListId = 2951, kDatabaseListId = 2954;

  CDBBaseListbox();

  // ---- operations the database lists add (slot order) ---------------------------------
  // Rebuilds the content from the database.
  virtual void Refill() = 0;
  // Applies one dropped file to the entry it was dropped on.
  virtual void AssignDroppedFile(CFileInfo* /*record*/, CYVDatabaseFolderItem* /*target*/,
                                 CWriteContentInfo* /*writer*/) {}

  // ---- non-virtual -----------------------------------------------------------------------
  // Asks for a rebuild; always 0.
  int RequestRefresh(const char* text, int ignored);
  // Applies every media file below `folder` (drive form) to `target`; a
  // cancel in `progress` ends the walk.
  void AddFolderFiles(const char* folder, CYVDatabaseFolderItem* target, CWriteContentInfo* writer,
                      IProgressDlg* progress);
  // The delay of a refresh asked for at `now`: (next − now) as a signed
  // number, at least 10 and at most 20000 ms.
  static UINT RefreshDelay(DWORD nextTick, DWORD now);
  // Whether a drop of `count` files may go ahead, asking 62377 when the
  // rule says so. A remembered answer stands for the user's.
  bool ConfirmDrop(int count);

  BOOL IsRefreshPending() const { return m_refreshPending; }
  DWORD GetNextRefreshTick() const { return m_nextRefreshTick; }
  bool IsRefreshTimerRunning() const { return m_refreshTimerId != 0; }

  // ---- overrides -------------------------------------------------------------------------
  int RestartAsyncWork() override;
  LRESULT OnDatabaseEvent(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;
  int OnNavigationKey(UINT virtualKey, int a, int b, bool skip) override;
  void OnDropped(CRV_RVTLCDropContainer* container) override;
  void OnDropData(IDropData* data, POINT lastPoint) override;

 protected:
  ~CDBBaseListbox() override;
  // A list whose Refill finds itself hidden notes the request here.
  void SetRefreshPending(BOOL pending) { m_refreshPending = pending; }
  // A record of `path` read through the file-system manager, or null when
  // its media type cannot be told from the path. One reference for the
  // caller.
  static CFileInfo* ReadDroppedRecord(const char* path);

 private:
  void StartRefreshTimer(UINT delay);
  // The entry under a screen point, or its parent when it is no folder.
  CYVDatabaseFolderItem* DropTarget(POINT screen);
  // False after a cancel.
  bool WalkFolder(const char* folder, CYVDatabaseFolderItem* target, CWriteContentInfo* writer, IProgressDlg* progress,
                  int depth);
  void ApplyRecord(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer, IProgressDlg* progress);
  // Every tenth item: progress and pumping; false when the user cancelled.
  bool ShowDropProgress(IProgressDlg* progress, int index, int count, const char* name);

  BOOL m_refreshPending = 1;
  UINT_PTR m_refreshTimerId = 0;
  DWORD m_nextRefreshTick;
};
