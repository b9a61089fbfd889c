#pragma once
// The date tree of the media database: years, their months and the days on
// which pictures or videos were made. Selecting entries filters the main
// window's database view to those periods; dropping files on an entry
// gives them its date.
//
// The list refills from the database's day view, which it keeps for its
// life and which tells the list (message 1361) when a day appears or goes;
// the database list base turns that into a throttled refill on its timer.

#include "browser/database/CDBBaseListbox.h"

class CDatabaseFilter;
class CFileInfo;
class CWriteContentInfo;
class CYVCalendarItem;

namespace rvdba {
class IRVDBRead;
}

class CCalendarListBox : public CDBBaseListbox {
 public:
  static constexpr UINT kExpandAllCommand = 34295, kCollapseAllCommand = 35001;
  static constexpr UINT kCaptionTextId = 62949;
  static constexpr int kNoDropIcon = 662;
  // The calendar's own part of the main menu; it hides the file list's.
  static constexpr UINT kContextMenuId = 971;

  CCalendarListBox();

  // Reads the day view again and merges its days into the tree; only
  // remembers the request while the list is hidden.
  void Refill() override;
  // Gives the dropped record the entry's period, keeping what lies below
  // it (a month entry keeps the day and time), and writes it back through
  // the tag writer. Folders and other targets are left alone.
  virtual void DropOnItem(CFileInfo* record, CRV_RVTLCViewItem* target, CWriteContentInfo* writer);
  void AssignDroppedFile(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer) override;

  // The day entry of the date, made with its year and month entries when
  // missing; every entry on the way is marked seen. Null when an entry
  // cannot be inserted.
  CYVCalendarItem* AddDate(const SYSTEMTIME& date, int value);

  // A new filter of the selected periods (ORed), limited to pictures and
  // videos in ordinary folders that the user may see; null without a
  // selected entry or on failure.
  void* GetFilter() override;
  void ExecuteMenuCommand(UINT commandId) override;
  void BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int flags) override;
  void ShowContextMenu(int x, int y, CWnd* owner, int flags) override;
  int OnNavigationKey(UINT virtualKey, int a, int b, bool skip) override;
  // The cursor of a drag of `items` from another list over (x, y) in
  // client coordinates: the type icon of the first item whose record the
  // list accepts, 662 when a folder comes first or none fits or the source
  // is not one of the main window's file lists. The entry under the point
  // becomes the drop highlight.
  int DragOverIcon(UINT sourceListId, CYVTessoItem* const* items, int count, int x, int y);
  // Files dragged in from other programs: the drag moves when one of them
  // is of a kind the list takes, and only onto an entry.
  HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) override;
  HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) override;

  // What the date of `date` becomes when dropped on an entry of `level`
  // dated `entry` (see DropOnItem); without a content date the entry's date.
  static SYSTEMTIME DroppedDate(const SYSTEMTIME* content, const SYSTEMTIME& entry, int level);

 protected:
  ~CCalendarListBox() override;

 private:
  // Among `parent`'s children (top level for null), the entry of the
  // date's period at `level`, made and inserted in date order when absent.
  CYVCalendarItem* FindOrInsert(CRV_RVTLCViewItem* parent, const SYSTEMTIME& date, int level);
  CRV_RVTLCViewItem* m_dropHighlight = nullptr;
  rvdba::IRVDBRead* m_view = nullptr;
};
