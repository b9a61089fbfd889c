#pragma once
// The base of every list and tree of the program. The box is an invisible
// child window that paints nothing itself: it holds a view, which owns the
// tree-list control, offers the program an item-level interface over it,
// turns the control's notifications (message 1024) into selection, check
// marks, sorting and drag and drop, raises its own events to its listeners
// and notifies its owner like a standard list box (WM_COMMAND code 1 on a
// selection change, code 2 on a double click). Derived list boxes override
// the hooks, which do nothing here, and the comparison used for sorting.

#include <vector>

#include "platform/mfc/CWnd.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/templates/IRVTreeListViewTemplateTarget.h"
#include "skin/treelist/CRVTreeListCtrlListener.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListenerAccu.h"
#include "skin/treelist/CRV_RVTLCViewOwner.h"
#include "skin/treelist/TreeListRecords.h"

class CDC;
class CRV_Menu;
class CRV_RVTLCDropContainer;
class CRV_RVTLCView;
class CRV_RVTLCViewItem;
struct tagsRVTVTemplate;

class CRV_RVTLCBaseListbox : public CWnd,
                             public CRV_RVTLCBaseListboxListenerAccu,
                             public CRVTreeListCtrlListener,
                             public CRV_RVTLCViewOwner,
                             public IRVTreeListViewTemplateTarget {
  // Made by its run-time class. The window classes below carry no run-time
  // information, so the chain names CObject as the base.
  DECLARE_DYNCREATE(CRV_RVTLCBaseListbox)

 public:
  // The control's notification message and the items' list message.
  static constexpr UINT kNotifyMessage = 1024;
  static constexpr UINT kListMessage = 1025;
  // WM_COMMAND codes sent to the notify window.
  static constexpr WORD kSelectionChanged = 1;
  static constexpr WORD kDoubleClicked = 2;
  // The header menu's commands.
  static constexpr UINT kFirstMenuCommand = 1026;
  static constexpr UINT kLastMenuCommand = 1075;
  static constexpr UINT_PTR kAutoScrollTimer = 1;
  static constexpr UINT_PTR kClickTimer = 2;

  CRV_RVTLCBaseListbox();
  ~CRV_RVTLCBaseListbox() override;

  // ---- items -----------------------------------------------------------------
  virtual int AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent);
  virtual bool AddItem(CRV_RVTLCViewItem* item);
  virtual bool InsertItemAt(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, int position);
  virtual bool InsertItemBefore(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, CRV_RVTLCViewItem* before);
  virtual void RemoveItem(CRV_RVTLCViewItem* item, bool detach);
  virtual void RemoveItemQuiet(CRV_RVTLCViewItem* item, bool detach);
  virtual void DeleteItem(CRV_RVTLCViewItem* item);
  virtual void DeleteAllItems();
  virtual void DetachAllItems();
  virtual void DeleteSelectedItems();
  virtual void DeleteChildren(CRV_RVTLCViewItem* item);
  virtual CRV_RVTLCViewItem* GetItemAt(int n);
  // -1 without view or control.
  virtual int GetItemCount();
  virtual CRV_RVTLCViewItem* GetCaretItem();
  // The caret item when it is selected; otherwise the caret moves to the
  // first selected item, which is answered. Null without a caret.
  virtual CRV_RVTLCViewItem* GetSelectedItem();
  virtual CRV_RVTLCViewItem* GetFirstSelectedItem();
  virtual CRV_RVTLCViewItem* GetNextSelectedItem(CRV_RVTLCViewItem* item);
  virtual CRV_RVTLCViewItem* GetFirstChildItem(CRV_RVTLCViewItem* item);
  virtual CRV_RVTLCViewItem* GetLastItem();
  virtual CRV_RVTLCViewItem* GetNextItem(CRV_RVTLCViewItem* item);
  virtual CRV_RVTLCViewItem* GetPrevItem(CRV_RVTLCViewItem* item);
  virtual CRV_RVTLCViewItem* GetNextSiblingItem(CRV_RVTLCViewItem* item);
  virtual CRV_RVTLCViewItem* GetPrevSiblingItem(CRV_RVTLCViewItem* item);
  virtual CRV_RVTLCViewItem* GetFirstVisibleItem();
  virtual CRV_RVTLCViewItem* GetNextVisibleItem(CRV_RVTLCViewItem* item);
  virtual CRV_RVTLCViewItem* GetPrevVisibleItem(CRV_RVTLCViewItem* item);
  virtual CRV_RVTLCViewItem* GetParentItem(CRV_RVTLCViewItem* item);
  virtual bool HasChildren(CRV_RVTLCViewItem* item);
  virtual int GetTreeIndex(CRV_RVTLCViewItem* item);
  virtual int GetRowIndex(CRV_RVTLCViewItem* item);
  virtual void RedrawItem(CRV_RVTLCViewItem* item);

  // ---- selection and keys ----------------------------------------------------------
  virtual void SelectItem(CRV_RVTLCViewItem* item, bool select, bool extend);
  virtual CRV_RVTLCViewItem* MoveCaretLine(bool up, bool extend, bool skip);
  virtual CRV_RVTLCViewItem* MoveCaretPage(bool up, bool extend, bool skip);
  virtual void SelectAll(bool select);
  virtual void SetItemCheck(CRV_RVTLCViewItem* item, bool checked, bool withChildren);
  virtual void SetItemPlain(CRV_RVTLCViewItem* item, bool on);
  virtual void SetItemMarked(CRV_RVTLCViewItem* item, bool on);
  // 1 when the key was handled.
  virtual int OnNavigationKey(UINT virtualKey, int, int, bool skip);
  virtual int EditItemLabel(CRV_RVTLCViewItem* item);
  virtual void OnLabelEdited(CRV_RVTLCViewItem* item, const char* text);
  virtual int QueryHook(int value);

  // ---- drag and drop, sorting ----------------------------------------------------------
  // Called by derived boxes while something is dragged over them.
  virtual int OnDragOver(CRV_RVTLCDropContainer* container);
  virtual int OnDragLeave(CRV_RVTLCDropContainer* container);
  // -1, 0 or 1: the items' texts without regard to letter case.
  virtual int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending);
  virtual void SetSortColumn(int column, bool descending);
  virtual void SetSortColumnEx(int column, bool descending, bool force);
  virtual void SortItems(CRV_RVTLCViewItem* parent);
  // The top-level rows `added` are sorted in among the others, which are in
  // order already: one sort of the added rows and one pass over the others,
  // where SortItems would sort them all again. The order is SortItems'.
  void SortInRows(const std::vector<CRV_RVTLCViewItem*>& added);
  virtual bool SetItemSelected(CRV_RVTLCViewItem* item, bool select, bool extend);
  virtual void OnItemCheck(CRV_RVTLCViewItem* item, bool checked, bool notify);
  virtual bool CanCheckItem(CRV_RVTLCViewItem* item);

  // ---- notifications -------------------------------------------------------------------
  virtual LRESULT OnTreeListNotify(int code, LPARAM record);
  virtual LRESULT OnItemMessage(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  virtual void OnTimer(UINT_PTR id);
  virtual void OnDestroy();
  virtual void OnEnable(bool enable);
  virtual void OnControlSize();
  virtual void OnHeaderMenuCommand(UINT commandId);
  virtual void OnClickTimer(CRV_RVTLCViewItem* item, POINT clickPoint);
  virtual void OnItemCheckChanged(CRV_RVTLCViewItem* item);
  virtual int OnContextMenu(POINT screen);
  virtual void OnRightButton(POINT point, CRV_RVTLCViewItem* item);
  // The resource number of a drag cursor, 0 for none.
  virtual UINT QueryDropCursor(CRV_RVTLCDropContainer* container);
  virtual void OnDropped(CRV_RVTLCDropContainer* container);
  virtual int OnItemExpanded(CRV_RVTLCViewItem* item);
  virtual void OnItemCollapsed(CRV_RVTLCViewItem* item);
  virtual int PaintElement(CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item);
  // The cell of a further column, asked by the view while it paints.
  void DrawItem(CDC* dc, const RECT& cell, int column, CRV_RVTLCViewItem* item) override;
  // Control client coordinates.
  virtual void OnButtonUp(POINT point, CRV_RVTLCViewItem* item);
  virtual void OnButtonDown(POINT point, CRV_RVTLCViewItem* item);
  virtual void OnHoverItem(CRV_RVTLCViewItem* item);
  // The tip event: the mouse rested on `item` (null when it left). It comes
  // with the hover event, just before it, so the listeners hear it there;
  // nothing happens here.
  virtual int OnItemTip(CRV_RVTLCViewItem* /*item*/) { return 0; }
  virtual void OnCursorQuery(const tagsTLCNSelection* record);
  virtual void OnDoubleClick(CRV_RVTLCViewItem* item, const POINT* data);
  virtual void SetCaret(CRV_RVTLCViewItem* item);
  virtual void OnSelectionChanged(int cause);
  virtual void OnKeyNotice(const tagsTLCNKey* record);
  virtual int OnFocusChange(int focused);
  virtual void BeginSortHook() {}
  virtual void EndSortHook() {}
  virtual int OnMeasureItem(tagsTLCNMeasure* record);
  virtual int OnCreateHook(const CREATESTRUCT* create);
  virtual void OnPrePaint() {}
  virtual void OnGetRegion() {}
  virtual LRESULT OnItemsRemoved(const tagsTLCNSelection* record);
  virtual LRESULT OnDeleteKeyPressed(const tagsTLCNSelection* record);
  virtual LRESULT OnDrawNotify(tagsTLCNDraw* record);
  virtual LRESULT OnBackgroundNotify(tagsTLCNDraw* record);
  virtual void OnBackgroundNotice(tagsTLCNDraw*) {}
  virtual void OnRightButtonNotify(const tagsTLCNSelection* record);
  virtual void OnButtonUpNotify(const tagsTLCNSelection* record);
  virtual void OnKeyNotify(const tagsTLCNKey* record);
  // The cursor to show, 0 or -1.
  virtual LRESULT OnDragMotion(const tagsTLCNSelection* record);
  virtual void OnDragEnd(const tagsTLCNSelection* record);
  virtual void OnButtonDownNotify(const tagsTLCNSelection* record);
  virtual LRESULT OnQueryExpandable(TreeElement* element);
  virtual void OnExpandedNotify(const tagsTLCNSelection* record);
  virtual void OnCollapsedNotify(const tagsTLCNSelection* record);
  // The clicked header column's index.
  virtual void OnHeaderClickNotify(int column);
  virtual void OnDoubleClickNotify(const tagsTLCNSelection* record);
  virtual void OnDeleteKeyNotify(tagsTLCNSelection* record);
  virtual void OnRemovedNotify(const tagsTLCNSelection* record);
  // A menu whose items stand for optional columns; the box owns it.
  virtual CRV_Menu* GetHeaderMenu();
  virtual void OnHeaderClick(int column);
  virtual CRV_RVTLCDropContainer* CreateDropContainer(const tagsTLCNSelection* record);
  virtual void ReleaseDropContainer();

  // ---- non-virtual ----------------------------------------------------------------------
  // A one-column name list; 0 on success, 1 when the view cannot be made.
  int CreateNameListView(CWnd* parent, UINT id, int left, int top, int right, int bottom, int, int, int);
  // The view's look from a template record: 0, or 1 without view, record
  // or control.
  int ApplyLook(const tagsRVTVTemplate* record);
  // True when the view took the look.
  bool ApplyLookChecked(const tagsRVTVTemplate* record);
  void ApplyTemplate(const tagsRVTVTemplate& record) override;
  void SetParentWindow(CWnd* parent);
  // The window that shows the items, null before the view has one; a host
  // sizes this one, not the invisible box.
  CWnd* GetControlWindow() const { return ControlWindow(); }
  void SetCheckFollowsSelection(bool on);
  void SetHoverItem(CRV_RVTLCViewItem* item);
  // The key event (0x400) with a value of the caller's, as the control's
  // key notice raises it.
  void NotifyListenersWithValue(const tagsTLCNKey* value);
  // The label-edited event (0x1000): the element's item (or null) and the
  // text the element event carries; the fan-out's answer.
  bool NotifyListenersWithCallback(CRV_RVTLCViewItem* item, const char* text);
  void SelectAndNotify(CRV_RVTLCViewItem* item, bool select, bool extend);
  void SelectRange(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* anchor);
  bool GetColumnAt(int x, int* data, RECT* rect);
  CRV_RVTLCViewItem* HitTest(int x, int y);
  CWnd* GetNotifyWnd();
  void EnsureItemVisible(CRV_RVTLCViewItem* item);
  void SetFocusState(bool focused);
  int GetSortColumn() const { return m_sortColumn; }
  bool IsSortDescending() const { return m_sortDescending; }
  void ExpandAll(bool expand, CRV_RVTLCViewItem* parent);
  CRV_RVTLCViewItem* FindSortedInsertPosition(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent);
  CRV_RVTLCViewItem* FindSortedInsertPosition(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, int column);
  void ShowHeaderMenu(POINT screen);
  void SetSortArrowForColumn(int column, int direction);
  void PropagateCheck(CRV_RVTLCViewItem* item, bool checked, bool withChildren);
  void SetChildrenCheck(CRV_RVTLCViewItem* item, bool checked);

  CRV_RVTLCView* GetView() const { return m_view; }
  UINT GetControlId() const { return m_controlId; }
  CRV_RVTLCViewItem* GetHoverItem() const override { return m_hoverItem; }
  CRV_RVTLCDropContainer* GetDropContainer() const { return m_dropContainer; }
  void SetNotifyWindow(CWnd* window) { m_notifyWindow = window; }
  void SetClickMode(int mode) { m_clickMode = mode; }
  void SetPropagateChecks(bool on) { m_propagateChecks = on; }

  // The control's listener interface, forwarded to the same handlers as
  // message 1024.
  LRESULT OnDragCursor(const CRV_Sender&, LPARAM record) override;
  void OnDropOutside(const CRV_Sender&, LPARAM record) override;
  void OnLButtonDown(const CRV_Sender&, LPARAM record) override;
  void OnRButtonDown(const CRV_Sender&, LPARAM record) override;
  void OnLButtonUp(const CRV_Sender&, LPARAM record) override;
  void OnRButtonUp(const CRV_Sender&, LPARAM record) override;
  void OnLButtonDblClk(const CRV_Sender&, LPARAM record) override;
  void OnCollapsed(const CRV_Sender&, LPARAM record) override;
  void OnExpanded(const CRV_Sender&, LPARAM record) override;
  void OnSelChanged(const CRV_Sender&, LPARAM record) override;
  void OnRemoved(const CRV_Sender&, LPARAM record) override;
  void OnDeleteKey(const CRV_Sender&, LPARAM record) override;
  void OnCustomDraw(const CRV_Sender&, LPARAM record) override;
  void OnDrawBackground(const CRV_Sender&, LPARAM record) override;
  void OnDrawElement(const CRV_Sender&, LPARAM record) override;
  LRESULT OnSetCursor(const CRV_Sender&, LPARAM record) override;
  LRESULT OnHasChildren(const CRV_Sender&, LPARAM element) override;
  void OnKey(const CRV_Sender&, LPARAM record) override;
  void OnSize(const CRV_Sender&) override;
  LRESULT OnMeasure(const CRV_Sender&, LPARAM record) override;
  void OnFocus(const CRV_Sender&, LPARAM record) override;
  void OnEndLabelEdit(const CRV_Sender&, LPARAM record) override;
  void OnColumnClick(const CRV_Sender&, LPARAM column) override;
  void OnHover(const CRV_Sender&, LPARAM record) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The sender record of the box's events.
  CRV_Sender Sender();
  CWnd* ControlWindow() const;
  // Sends WM_COMMAND code 1 to the notify window.
  void NotifySelectionChanged();
  // Every visible item's check mark follows its selection.
  void ChecksFollowSelection();
  void StopClickTimer();
  void StopAutoScrollTimer();
  CRV_RVTLCViewItem* ItemOfRecord(const tagsTLCNSelection* record);
  POINT ScreenToControl(POINT screen);
  bool CreateBoxWindow(CWnd* parent, UINT id);

  std::vector<void*> m_pointers;

 private:
  // Timer 1 during a drag over the box: hover-expand and auto-scroll.
  void OnAutoScrollTick();
  // The control gained (1) or lost (0) the focus.
  void FocusNotified(int focused);

  // Set when a button-down finds no element (or no view); while set, drag
  // notifications are ignored. One for the process, as only one drag runs.
  static bool s_dragSuppressed;

  CRV_RVTLCView* m_view = nullptr;
  UINT m_controlId = 0;
  CRV_RVTLCView* m_ownedView = nullptr;
  CRV_Menu* m_headerMenu = nullptr;
  std::vector<int> m_menuColumnIds;
  POINT m_menuPoint{0, 0};
  CRV_RVTLCDropContainer* m_dropContainer = nullptr;
  RECT m_noDragRect{0, 0, 0, 0};
  UINT_PTR m_autoScrollTimer = 0;
  HCURSOR m_dragCursor = nullptr;
  UINT m_dragCursorId = 0;
  CRV_RVTLCViewItem* m_dragTarget = nullptr;
  int m_hoverTicks = 0;
  bool m_checkFollowsSelection = false;
  bool m_selectionMadeOnButtonDown = false;
  bool m_propagateChecks = false;
  bool m_selectionEventRaised = false;
  UINT_PTR m_clickTimer = 0;
  POINT m_clickPoint{0, 0};
  CRV_RVTLCViewItem* m_hoverItem = nullptr;
  int m_clickMode = 0;
  int m_sortColumn = 0;
  bool m_sortDescending = false;
  bool m_sortPending = false;
  bool m_suppressSortOnExpand = false;
  bool m_dragStarted = false;
  CWnd* m_notifyWindow = nullptr;
  // What the box last told the view about the focus.
  bool m_viewFocused = false;
  bool m_inLayout = false;
};
