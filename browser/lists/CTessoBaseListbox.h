#pragma once
// The base of every browser list: the file list, the explorer, the folder
// thumbnails, the calendar, the category, playlist, face and database
// lists. Over the toolkit's tree-list box it adds what all of them share:
// rows that are counted media-file rows (each row holds one reference for
// the list), the seven view types and the sort columns with their menus,
// the per-list state in the settings, the background colour, drawing of
// thumbnail cells, the refresh of a listing by mark and sweep, and the
// reaction to a changed path. The list is also a drop target; it is
// reference counted through that interface, so it lives on the heap and
// its last Release deletes it.
//
// Every list ever constructed is in one registry, in construction order,
// so that the main window can reach all of them (changed paths, the list
// colour, background work). Everything here runs on the GUI thread.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "browser/items/CRatingColumnControl.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "ui/clipping/CClippingChildWnd.h"
#include "ui/dragdrop/CRvDragDrop.h"

class CFileInfo;
class CProgressMessageDlg;
class CRVIniFile;
class CRV_Menu;
class CTessoRVTLCView;
class CTessoToolTip;
class CYVTessoItem;
class IListboxAsyncWork;

class CTessoBaseListbox : public CRV_RVTLCBaseListbox, public CClippingChildWnd, public CRvDragDrop {
 public:
  // View types, stored as "Viewmode".
  enum ViewType : int {
    kListSimple = 0,
    kDetail = 1,
    kThumbnail = 2,
    kThumbnailWOT = 3,
    kStrip = 4,
    kDetailFixed = 5,
    kList = 6,
    kNoViewType = 7,
  };
  // Posted to the list's parent after the view type changed (wParam: the
  // list's control id), so that a layout around the list can follow.
  static constexpr UINT kViewTypeChangedMessage = 0x8031;
  // Toolkit sort columns with a menu command.
  static constexpr int kSortName = 1, kSortLength = 2, kSortCreated = 5, kSortPath = 8, kSortSize = 10,
                       kSortModified = 11, kSortType = 12, kSortManual = 33, kSortRating = 34, kSortNotSet = 36;
  // Command states of the command-availability record.
  static constexpr int kCommandEnabled = 0, kCommandGrayed = 1, kCommandDisabled = 2, kCommandRemoved = 512;
  static constexpr UINT kDatabaseEventMessage = 1361;
  static constexpr UINT kPathChangedMessage = 1366;
  static constexpr UINT kCheckChangedMessage = 1376;
  static constexpr UINT kKeyDownMessage = 1246, kKeyUpMessage = 1247;
  // Sent to the main window with the drop container as lParam when rows
  // dragged from this list were let go: the main window hands them to the
  // list under the point, or out of the program.
  static constexpr UINT kListDropMessage = 0x4DE;
  static constexpr UINT_PTR kDelayTimer = 1034, kRedrawTimer = 1035;
  // Control ids of the main window's lists.
  static constexpr UINT kFirstMainListId = 2950, kLastMainListId = 2967;
  // Flags of SelectPath: the old file stays (a copy); the path is a folder.
  static constexpr int kPathKept = 2, kPathIsFolder = 4;
  static constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

  CTessoBaseListbox();

  // ---- reference counting of the drop target, which owns the list --------------
  ULONG AddRef() override;
  ULONG Release() override;

  // ---- operations the browser lists add (slot order) -------------------------------
  virtual CString GetListAsText();
  virtual int LoadSkinImages(CWnd* parent, UINT id, const RECT& rect, const char* section, const char* iniPath);
  virtual int CreateFromSkin(CWnd* parent, UINT id, const RECT& rect, const char* section, const char* defaultImage,
                             const char* pressedImage, const char* hiliteImage, const char* headerImage,
                             const char* iniPath);
  virtual void LoadListState(const char* section, const char* prefix);
  virtual void SaveListState(const char* section, const char* prefix);
  virtual int SetViewStyle(int style);
  virtual void SetTileSize(int width, int height);
  virtual int ActivateSelection();
  virtual void OnDriveChanged(const char* /*rootPath*/, int /*flag*/) {}
  virtual void SetViewType(int type);
  virtual int GetViewType();
  virtual void UpdateViewMenu(CRV_Menu* menu);
  virtual UINT GetCurrentDriveType() { return 0; }
  virtual BOOL Paste() { return 0; }
  virtual BOOL CopyToClipboard(UINT /*format*/, CYVTessoItem* /*item*/) { return 0; }
  virtual void* GetFilter() { return nullptr; }
  virtual BOOL BrowseTo(void* /*browseInfo*/) { return 0; }
  virtual BOOL SetImageList(BOOL on);
  // The view's check boxes: 0 none, 2 on every row (tiles: hovered or
  // marked ones); FALSE when the skin gives no check-box pictures.
  BOOL SetCheckBoxMode(int mode);
  virtual void UpdateSortMenu(CRV_Menu* menu);
  virtual BOOL IsContextMenuOpen() { return m_contextMenuOpen; }
  virtual void ShowContextMenu(int /*x*/, int /*y*/, CWnd* /*owner*/, int /*flags*/) {}
  virtual void PrepareMenu(CRV_Menu* menu, int* states);
  virtual void BuildContextMenu(CRV_Menu* /*menu*/, void* /*submenus*/, int /*x*/, int /*y*/, int /*flags*/) {}
  virtual void ExecuteMenuCommand(UINT /*commandId*/) {}
  virtual void AppendShortcutsToMenu(CRV_Menu* menu);
  // The main window fits the menu to its state when it is there; else the
  // separators are cleaned and the shortcut texts appended.
  void ConfigureMenuForList(CRV_Menu& menu);
  // `states` holds one state per command of the command-availability
  // record (its field order by command id, see CommandStateIds).
  virtual void GetCommandStates(int* states, int defaultState);
  virtual void EnableMenuCommand(CMenu* menu, UINT commandId, int state);
  virtual void MakeActiveList();
  virtual LRESULT OnDatabaseEvent(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
  virtual void ShowHoverInfo(int /*column*/, CYVTessoItem* /*item*/, const RECT& /*screenRect*/) {}
  virtual int RestartAsyncWork();
  virtual int DrawItemBackground(CDC* dc, const RECT& rect, UINT state, CRV_RVTLCViewItem* item);
  virtual void DrawItemText(CDC* dc, const RECT& rect, UINT state, CRV_RVTLCViewItem* item);
  virtual void DrawItemOverlay(CDC* dc, const RECT& rect, CRV_RVTLCViewItem* item);
  virtual int SelectPath(const char* oldPath, const char* newPath, int flags);
  virtual BOOL RemoveUnseenItems(CRV_RVTLCViewItem* parent);

  // ---- toolkit operations, overridden -----------------------------------------------
  int AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) override;
  // Rows leave the view, then the list's reference on each is released
  // (children first); a row is never deleted behind its other holders.
  void DeleteItem(CRV_RVTLCViewItem* item) override;
  void DeleteAllItems() override;
  void DeleteChildren(CRV_RVTLCViewItem* item) override;
  void DeleteSelectedItems() override;
  void RedrawItem(CRV_RVTLCViewItem* item) override;
  void SelectAll(bool select) override;
  CRV_RVTLCViewItem* MoveCaretLine(bool up, bool extend, bool skip) override;
  CRV_RVTLCViewItem* MoveCaretPage(bool up, bool extend, bool skip) override;
  int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override;
  void SetSortColumn(int column, bool descending) override;
  int OnNavigationKey(UINT virtualKey, int a, int b, bool skip) override;
  int OnContextMenu(POINT screen) override;
  LRESULT OnItemMessage(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;
  // The listeners first, then the main window (kListDropMessage).
  void OnDropped(CRV_RVTLCDropContainer* container) override;
  void OnDestroy() override;
  void OnControlSize() override;
  int OnFocusChange(int focused) override;
  void OnKeyNotify(const tagsTLCNKey* record) override;
  void OnItemCheckChanged(CRV_RVTLCViewItem* item) override;
  void OnButtonDown(POINT point, CRV_RVTLCViewItem* item) override;
  void OnHoverItem(CRV_RVTLCViewItem* item) override;
  // The tip of the row the mouse rests on: in the detail styles with column
  // tips the text of the column under the cursor, else the row's
  // information text; no row hides the tip.
  int OnItemTip(CRV_RVTLCViewItem* item) override;
  void OnSelectionChanged(int cause) override;
  int PaintElement(CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item) override;
  void DrawItem(CDC* dc, const RECT& cell, int column, CRV_RVTLCViewItem* item) override;
  int OnMeasureItem(tagsTLCNMeasure* record) override;

  // The hover information of the detail styles: the column under the point
  // (a folder counts as its name) is handed to ShowHoverInfo once; the same
  // column of the same row a second time forgets it again.
  virtual void OnItemHover(CRV_RVTLCViewItem* item, POINT screenPoint);
  // Whether a detail column offers hover information (its editor) for the
  // record: the columns the column table lets the user edit.
  static bool ColumnOffersHoverInfo(int column, CFileInfo* record);
  CTessoToolTip* GetToolTip() const { return m_toolTip; }
  int GetHoverColumn() const { return m_hoverColumn; }
  CRV_RVTLCViewItem* GetHoverInfoItem() const { return m_hoverInfoItem; }

  // ---- the clipping child and the drop target -----------------------------------------
  void OnParentClip(CDC* dc, CWnd* parentWindow) override;
  void OnDropData(IDropData* data, POINT lastPoint) override;
  HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) override;
  HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) override;
  HRESULT DragLeave() override;

  // ---- non-virtual ---------------------------------------------------------------------
  int CreateWithView(CWnd* parent, UINT id, const RECT& rect, int flag1, int flag2, int flag3);
  // The first row (depth first, parents before children) whose record has
  // `path`; null when none.
  CRV_RVTLCViewItem* FindItemByPath(const char* path, CRV_RVTLCViewItem* start);
  CRV_RVTLCViewItem* SelectItemByPath(const char* path, bool select, bool extend, CRV_RVTLCViewItem* start,
                                      bool notify);
  // A path SelectItemByPath did not find from the top: a list whose rows
  // are still arriving selects it when its row comes.
  virtual void KeepForArrivingRows(const char* /*path*/, bool /*select*/, bool /*extend*/, bool /*notify*/) {}
  void ClearSeenFlagsRecursive(CRV_RVTLCViewItem* parent);
  void EnsureChildrenVisible(CRV_RVTLCViewItem* item);
  BOOL IsViewVisible();
  void RestartDelayTimer(UINT elapse);
  // The list's own progress and message box, made on first use; null when
  // the dialog cannot be made.
  CProgressMessageDlg* ShowProgressMessage(UINT templateId, UINT stringId, BOOL cancellable);
  void CloseProgressMessage();
  CProgressMessageDlg* GetProgressBox() const { return m_progressBox; }
  int KickAsyncWork();
  void ResumeAsyncWorkIfPaused();
  // Counts rows whose record has media class `kind`; 5 counts every row
  // with a record.
  int CountItemsOfKind(UINT kind);
  CFileInfo* GetFileInfoAt(int index, BOOL refresh);
  SIZE GetTileSize();
  void SetBackgroundColour(COLORREF colour);
  COLORREF GetBackgroundColour();
  void AddMediaKind(UINT kind) { m_mediaKinds.push_back(kind); }
  BOOL AcceptsMediaKind(CFileInfo* record);
  void SetAsyncWork(IListboxAsyncWork* work);
  IListboxAsyncWork* GetAsyncWork() const { return m_asyncWork; }
  BOOL IsAsyncPaused() const { return m_asyncPaused; }
  // The selection notification (WM_COMMAND code 1), posted.
  void PostSelectionNotification();
  int EditItemText(CRV_RVTLCViewItem* item) { return EditItemLabel(item); }
  bool IsListBox() const { return true; }

  const std::string& GetStateSection() const { return m_stateSection; }
  // The settings section of the list state: the prefix of the last load or
  // save followed by the state section.
  std::string StateKey() const { return m_statePrefix + m_stateSection; }
  // The user settings of the configuration manager; false without one.
  static bool OpenUserSettings(CRVIniFile& file);
  // Writes the column layout the view holds (ColData, ColWidths, ColNames)
  // into `section` of `file`; false when the view holds none.
  bool WriteColumnLayout(CRVIniFile& file, const char* section);
  // Loads into the view the column layout kept under `userSection` of the
  // user settings, else under `skinSection` of the skin's "Surface.ini";
  // false when neither holds one.
  bool LoadColumnLayout(const char* userSection, const char* skinSection);
  int GetShowText() const { return m_showText; }
  void SetColumnTips(BOOL on) { m_columnTips = on; }
  void SetSortChildrenOnEvent(BOOL on) { m_sortChildrenOnEvent = on; }
  POINT GetLastClick() const { return m_lastClick; }
  BOOL GetItemsRemoved() const { return m_itemsRemoved; }
  size_t GetRedrawQueueLength() const { return m_redrawQueue.size(); }
  const std::vector<UINT>& GetMediaKinds() const { return m_mediaKinds; }
  CRatingColumnControl& GetRatingColumn() { return m_ratingColumn; }
  DWORD GetDropEffect() const { return m_dropEffect; }
  void SetDropEffect(DWORD effect) { m_dropEffect = effect; }

  // The sort column of a sort menu command, -1 for another command.
  static int SortColumnOfCommand(UINT commandId);
  // The command ids of the command-availability record, in field order.
  static const std::vector<UINT>& CommandStateIds();
  // The registry of every constructed list, in construction order.
  static const std::vector<CTessoBaseListbox*>& Registry();

 protected:
  ~CTessoBaseListbox() override;
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CTessoRVTLCView* TessoView();
  // The explorer list counts the view type it loads in its usage counters
  // ("View_Detail_Start" and the others); the other lists do not.
  virtual bool CountsViewTypeUsage() const { return false; }

 private:
  // The height the rows are drawn in, which a strip's square tiles fill.
  int StripHeight() const;
  void DetachAsyncWork();
  BOOL SweepChildren(CRV_RVTLCViewItem* parent);
  // The row that takes over the selection from `item`, or null.
  CRV_RVTLCViewItem* SuccessorOf(CRV_RVTLCViewItem* item);
  void RemoveFromView(CRV_RVTLCViewItem* item, bool detach);
  void ReleaseRow(CRV_RVTLCViewItem* item);
  void FlushRedrawQueue();
  void StopTimer(UINT_PTR& id, UINT_PTR which);
  CTessoToolTip* EnsureToolTip();
  void DestroyToolTip();
  void ShowTip(std::string text, CRV_RVTLCViewItem* item);

  DWORD m_dropEffect = 0;
  BOOL m_columnTips = 0;
  int m_showText = 1;
  CProgressMessageDlg* m_progressBox = nullptr;
  std::vector<UINT> m_mediaKinds;
  CTessoToolTip* m_toolTip = nullptr;
  BOOL m_sortChildrenOnEvent = 1;
  int m_hoverColumn = -1;
  CRV_RVTLCViewItem* m_hoverInfoItem = nullptr;
  UINT_PTR m_delayTimerId = 0;
  UINT_PTR m_redrawTimerId = 0;
  std::string m_stateSection;
  std::string m_statePrefix;
  POINT m_lastClick{0, 0};
  CRatingColumnControl m_ratingColumn;
  BOOL m_itemsRemoved = 0;
  std::deque<CYVTessoItem*> m_redrawQueue;
  BYTE m_contextMenuOpen = 0;
  int m_tileWidth = 100;
  int m_tileHeight = 100;
  BOOL m_asyncPaused = 1;
  IListboxAsyncWork* m_asyncWork = nullptr;
  CTessoRVTLCView* m_ownView = nullptr;
  bool m_inDestructor = false;
};

// Over every registered list.
void KickAllAsyncWork();
// The changed-path message of the main window reaches every list here.
void NotifyPathChangedAll(const char* oldPath, const char* newPath, int flags);
// A drive letter came or went, or its medium changed: every list follows.
void NotifyDriveChangedAll(const char* rootPath, int flag);
// The process-wide list colour, section "MainScreenListboxBg" of the user
// settings, key `name` ("Main" when empty); -1 for none.
void LoadListBackgroundColour(const char* name);
COLORREF GetListBackgroundColour();
// Stores the colour and applies it to every main-window list; 0 when the
// colour is -1 (nothing applied).
int ApplyListBackgroundColour(const char* name, COLORREF colour);
// Asks the user for the colour; 0 on cancel.
int ChooseListBackgroundColour(const char* name);
// The main window's "Select (check)" mode, one for the process: the
// explorer-side list shows check boxes that follow its selection.
void SetListSelectMode(bool on);
bool IsListSelectMode();
int GetActiveListId();
// What a usage counter of the lists ("Sort_Name_Start", "View_Detail_Start"
// and the others) counted since its last write.
UINT GetListUsageCount(const char* name);
void SetActiveListId(int id);
