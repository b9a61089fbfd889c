#pragma once
// Stands between a list box and its tree-list control: creates the control
// inside a rectangle of a parent window, keeps the view's colours, areas and
// styles, and switches the control between the nine view styles (rows,
// tall rows, columns, tall columns, tiles, tile columns, icons and two group
// views).

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/treelist/TreeListRecords.h"

class CWnd;
class CRVTreeListBaseV1_15;
class CRVTreeListCtrl;
class CRV_RVTLCViewItem;
struct TreeElement;

class CRV_RVTLCView {
 public:
  // Colour mask bits of SetColor and GetColor.
  static constexpr DWORD kText = 0x1, kBackground = 0x2, kComment = 0x4, kSelBackground = 0x8, kSelText = 0x10,
                         kPassiveSelBackground = 0x20, kLines = 0x40, kTileLight = 0x80, kTileDark = 0x100,
                         kTileBand = 0x200, kFocusMark = 0x400, kHighlightText = 0x800, kHighlight = 0x1000,
                         kMarkedText = 0x2000;
  static constexpr int kColourCount = 14;

  CRV_RVTLCView();
  CRV_RVTLCView(const CRV_RVTLCView&) = delete;
  CRV_RVTLCView& operator=(const CRV_RVTLCView&) = delete;
  virtual ~CRV_RVTLCView();

  virtual void DestroyControl();
  virtual int QueryHook(int) { return 0; }
  // Fits the view's areas to the control's client size.
  virtual void Layout();
  virtual DWORD GetControlStyle();
  virtual DWORD GetControlExStyle();

  // 0 on success, 1 when the control could not be made. Colours come from
  // the section of the ini file when both are given, else from the system.
  int Create(CWnd* parent, int left, int top, int right, int bottom, int, int, int, const char* section,
             const char* iniFile);
  int SetViewStyle(int style);
  int GetViewStyle() const { return m_viewStyle; }
  void ApplyLayout();
  void SetNotifyTarget(int message, CWnd* window);
  // Which area holds the screen point: 16, 9, 8, 7 scroll-bar parts, 6
  // header, 5 and 4 scroll bars, 2 view, 0 outside, -1 without control.
  int GetAreaAt(const POINT* screen);

  void SetColor(DWORD mask, COLORREF colour);
  COLORREF GetColor(DWORD mask) const;
  void SetBackgroundColor(COLORREF colour) { SetColor(kBackground, colour); }
  void SetIndent(int pixels);
  void SetRowHeight(int pixels);
  void SetTileSize(int width, int height);
  SIZE SetMinSize(int width, int height);
  void SetFocused(bool focused) { m_focused = focused; }
  // Elements of the items above and below a drag insertion mark.
  void SetInsertionMark(CRV_RVTLCViewItem* upper, CRV_RVTLCViewItem* lower);
  void HighlightDropTarget(CRV_RVTLCViewItem* item);

  // Items. The item of an element is looked up in the view's own table:
  // an element's 32-bit data word cannot hold a pointer here.
  bool AddItem(CRV_RVTLCViewItem* item);
  bool InsertItemBefore(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, CRV_RVTLCViewItem* before);
  bool InsertItemAt(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, int position);
  TreeElement* InsertElementFor(const char* text, CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent,
                                TreeElement* after);
  void RemoveItem(CRV_RVTLCViewItem* item, bool detach, bool quiet);
  // Destroys the item's descendants, then the item.
  void DeleteItem(CRV_RVTLCViewItem* item);
  void DeleteChildren(CRV_RVTLCViewItem* item);
  void DeleteAllItems();
  void DetachAllItems();
  CRV_RVTLCViewItem* ItemOf(TreeElement* element) const;
  CRV_RVTLCViewItem* GetFirstChildItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetNextSiblingItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetPrevSiblingItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetParentItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetNextItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetItemAt(int n);
  int GetRowIndex(CRV_RVTLCViewItem* item);
  // Exact (case-sensitive) text among the children of `parent`.
  CRV_RVTLCViewItem* FindItemByText(const char* text, CRV_RVTLCViewItem* parent, bool recursive);
  int SelectItem(TreeElement* element, bool select, bool extend);
  void SelectAll(bool select);
  CRV_RVTLCViewItem* GetCaretItem();
  TreeElement* GetCaret() const { return m_caret; }
  bool IsItemSelected(CRV_RVTLCViewItem* item);
  int ExpandItem(CRV_RVTLCViewItem* item, bool expand, bool recursive);
  bool IsItemChecked(CRV_RVTLCViewItem* item);
  void SetItemChecked(CRV_RVTLCViewItem* item, bool on);
  bool GetItemRect(CRV_RVTLCViewItem* item, RECT* rect);
  // One line up or down; items that are not selectable are passed over
  // with `skipUnselectable`. The item reached, or null.
  virtual CRV_RVTLCViewItem* MoveCaretLine(bool up, bool extend, bool skipUnselectable);
  void MoveCaretHomeEnd(bool end, bool extend);
  bool IsItemMarked(CRV_RVTLCViewItem* item);
  void SetItemMarked(CRV_RVTLCViewItem* item, bool on);
  bool IsItemGreyed(CRV_RVTLCViewItem* item);
  void SetItemGreyed(CRV_RVTLCViewItem* item, bool on);
  UINT GetItemState(CRV_RVTLCViewItem* item);
  int GetCheckedCount();
  // Children of `item` whose state is checked (or unchecked when
  // `checked` is false); `total` receives the number of children.
  int CountCheckedChildren(CRV_RVTLCViewItem* item, bool checked, int* total);
  void RedrawItem(CRV_RVTLCViewItem* item);
  void SetRedraw(bool on);

  CRVTreeListBaseV1_15* GetControl() const { return m_control; }
  const RECT& ViewRect() const { return m_viewRect; }
  const RECT& ListRect() const { return m_listRect; }
  const RECT& HeaderRect() const { return m_headerRect; }
  const RECT& VScrollRect() const { return m_vScrollRect; }
  const RECT& HScrollRect() const { return m_hScrollRect; }
  const RECT& TileRect() const { return m_tileRect; }
  const RECT& TileTextRect() const { return m_tileTextRect; }
  SIZE TileCell() const { return SIZE{m_tileCell.right - m_tileCell.left, m_tileCell.bottom - m_tileCell.top}; }
  DWORD StyleWord() const { return m_controlStyle; }
  const tagsTLCHeaderInfo& HeaderInfo() const { return m_headerInfo; }
  TreeElement* MarkAbove() const { return m_markAbove; }
  TreeElement* MarkBelow() const { return m_markBelow; }
  const std::vector<CRV_RVTLCViewItem*>& DropHighlights() const { return m_dropHighlights; }

 private:
  void RecomputeTileGeometry();
  TreeElement* NextInTree(TreeElement* element);
  bool Usable(const CRV_RVTLCViewItem* item) const;
  void RedrawControl();

  CWnd* m_parent = nullptr;
  std::string m_iniPath;
  CRVTreeListCtrl* m_window = nullptr;
  CRVTreeListBaseV1_15* m_control = nullptr;

  RECT m_viewRect{0, 0, 0, 0};
  RECT m_listRect{0, 0, 0, 0};
  RECT m_vScrollRect{0, 0, 0, 0};
  RECT m_hScrollRect{0, 0, 0, 0};
  RECT m_headerRect{0, 0, 0, 0};
  RECT m_visibleRect{0, 0, 0, 0};
  RECT m_vScrollUpperRect{0, 0, 0, 0};
  RECT m_vScrollLowerRect{0, 0, 0, 0};
  RECT m_hScrollLeftRect{0, 0, 0, 0};
  RECT m_hScrollRightRect{0, 0, 0, 0};
  RECT m_extraRect{0, 0, 0, 0};
  int m_indent = 15;
  int m_iconGap = 2;
  int m_textGap = 3;
  int m_rowHeight = 17;
  RECT m_tileRect{0, 0, 92, 92};
  RECT m_tileCell{0, 0, 0, 0};
  RECT m_tileTextRect{0, 0, 0, 0};
  int m_viewStyle = 1;
  DWORD m_controlStyle = 0;
  int m_tileBorder = 4;
  int m_minWidth = 0;
  int m_minHeight = 0;

  // In the order of the mask bits 0x1 ... 0x2000.
  std::array<COLORREF, kColourCount> m_colours{};
  tagsTLCHeaderInfo m_headerInfo;
  bool m_focused = false;
  TreeElement* m_markAbove = nullptr;
  TreeElement* m_markBelow = nullptr;
  std::vector<CRV_RVTLCViewItem*> m_dropHighlights;
  TreeElement* m_caret = nullptr;
  bool m_redraw = true;
  std::unordered_map<TreeElement*, CRV_RVTLCViewItem*> m_items;
};
