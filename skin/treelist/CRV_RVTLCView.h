#pragma once
// Stands between a list box and its tree-list control: creates the control
// inside a rectangle of a parent window, keeps the view's colours, areas and
// styles, and switches the control between the nine view styles (rows,
// tall rows, columns, tall columns, tiles, tile columns, icons and two group
// views).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/treelist/TreeListRecords.h"

class CImageList;
class CRV_LabelDlg;
class CRVIniFileReader;
class CRV_DIB;
class CRV_RVTLCViewOwner;
class CWnd;
class CHeaderCtrl;
class CRVTreeListBaseV1_15;
class CRVTreeListCtrl;
class CRV_RVTLCViewItem;
struct ScrollBarSetup;
struct TreeElement;
struct tagsRVGUIGenericOptions;
struct tagsRVTVTemplate;
struct tagsTLCNDraw;
struct tagsTLCNMeasure;
struct HDITEM;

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
  // Starts renaming the item in place; the editor, or null.
  virtual CRV_LabelDlg* EditItemLabel(CRV_RVTLCViewItem* item);
  virtual int QueryHook(int) { return 0; }
  // Fits the view's areas to the control's client size.
  virtual void Layout();
  // Answers the control's measure notification; E_FAIL without item.
  virtual HRESULT MeasureItem(tagsTLCNMeasure* record);
  // Paints one row or tile in the current view style; E_FAIL for an
  // unknown style.
  virtual HRESULT DrawElement(HDC dc, const RECT& row, UINT flags, CRV_RVTLCViewItem* item);
  // Paints a background part of the control (its custom-draw record).
  virtual HRESULT DrawBackground(const tagsTLCNDraw* record);
  virtual DWORD GetControlStyle();
  virtual DWORD GetControlExStyle();

  // 0 on success, 1 when the control could not be made. Colours come from
  // the section of the ini file when both are given, else from the system.
  int Create(CWnd* parent, int left, int top, int right, int bottom, int, int, int, const char* section,
             const char* iniFile);
  int SetViewStyle(int style);
  // Style bits the control keeps through later view styles, which build
  // its style word again from the view's own.
  void AddControlStyle(DWORD bits);
  int GetViewStyle() const { return m_viewStyle; }
  void ApplyLayout();
  void SetNotifyTarget(int message, CWnd* window);
  void SetParent(CWnd* window);
  // The list box that owns the view (hover item, column cells); not owned.
  void SetListBox(CRV_RVTLCViewOwner* listBox) { m_listBox = listBox; }
  CRV_RVTLCViewOwner* GetListBox() const { return m_listBox; }
  // Applies a template's look record: 0, or 1 without record or control.
  int ApplyLook(const tagsRVTVTemplate* record);
  // Which area holds the screen point: 16, 9, 8, 7 scroll-bar parts, 6
  // header, 5 and 4 scroll bars, 2 view, 0 outside, -1 without control.
  int GetAreaAt(const POINT* screen);

  void SetColor(DWORD mask, COLORREF colour);
  COLORREF GetColor(DWORD mask) const;
  void SetBackgroundColor(COLORREF colour) { SetColor(kBackground, colour); }
  void SetIndent(int pixels);
  int GetIndent() const { return m_indent; }
  void SetRowHeight(int pixels);
  void SetTileSize(int width, int height);
  // The caption lines under each tile (0 in the views that show no names);
  // the tile keeps its size, the cell grows or shrinks with the next
  // SetTileSize.
  void SetCaptionHeight(int pixels);
  // Tiles whose whole cell, border and caption included, is a square of
  // `side` pixels: what a row as tall as `side` can show uncut.
  void SetSquareCell(int side);
  SIZE SetMinSize(int width, int height);
  void SetFocused(bool focused);
  bool IsFocused() const { return m_focused; }
  void SetMultipleSelection(bool on);
  bool SetFont(const LOGFONT* font);
  bool GetItemFont(LOGFONT* font) const;
  void SetHeaderFont(const LOGFONT* font);
  int LineHeight() const { return m_lineHeight; }
  // Loads the part `rect` of `source` into the standard (1), pressed (2)
  // and highlighted (4) background bitmaps; false when a load fails.
  bool SetBackgroundBitmaps(DWORD mask, const CRV_DIB* source, const RECT* rect,
                            const tagsRVGUIGenericOptions* options);
  // The two background pictures of the control: the first source with the
  // overlay blended on centre, and the second; set by derived views.
  void SetPictureSources(const CRV_DIB* first, const CRV_DIB* second, const CRV_DIB* overlay,
                         const tagsRVGUIGenericOptions* overlayOptions);
  void ApplyBackgroundPictures();
  // Sets up the control's skinned scroll bar 0 or 1 from the record.
  bool ApplyScrollBarTemplate(int which, const ScrollBarSetup* setup);
  void SetExpandButtonIcons(bool on, CImageList* list);
  void SetExpandButtonBitmap(bool on, const CRV_DIB* source, const RECT& collapsed, const RECT& expanded);
  // Mode 0 off, 1 on every item that agrees, 2 only on hovered, checked or
  // greyed tiles; images: checked, unchecked and (optionally) greyed.
  void SetCheckBoxIcons(int mode, CImageList* list, int style, int x, int y, int alignment);
  int CheckBoxMode() const { return m_checkBoxMode; }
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
  // View style 5 lays its icon rows out as tiles of one size, the largest
  // row measured: one more row may widen it, all rows measure it anew.
  void UpdateTileSizes();
  void UpdateTileSizeFor(CRV_RVTLCViewItem* item);
  // The control is about to free these elements with their sub-trees (its
  // own DELETE key): their items let go of them first, so that no item
  // stands on an element the pool hands out again. The items stay their
  // holder's.
  void ReleaseElements(TreeElement* const* elements, int count);
  CRV_RVTLCViewItem* GetFirstChildItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetNextSiblingItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetPrevSiblingItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetParentItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetNextItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetPrevItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetLastItem();
  CRV_RVTLCViewItem* GetFirstVisibleItem();
  CRV_RVTLCViewItem* GetNextVisibleItem(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetPrevVisibleItem(CRV_RVTLCViewItem* item);
  int GetTreeIndex(CRV_RVTLCViewItem* item);
  CRV_RVTLCViewItem* GetFirstSelectedItem();
  CRV_RVTLCViewItem* GetNextSelectedItem(CRV_RVTLCViewItem* item);
  bool IsRowSelected(int n);
  int GetSelectedIndex();
  bool HasChildren(CRV_RVTLCViewItem* item);
  bool IsExpanded(CRV_RVTLCViewItem* item);
  void ExpandAll(bool expand);
  void SetItemPlain(CRV_RVTLCViewItem* item, bool on);
  // Deletes the selected items with their sub-trees and selects the
  // element that followed the last one.
  void DeleteSelectedItems();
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
  virtual CRV_RVTLCViewItem* MoveCaretPage(bool up, bool extend, bool skipUnselectable);
  void MoveCaretByPage(bool down);
  void MoveCaretHomeEnd(bool end, bool extend);
  int ScrollPageVertical(bool down);
  int ScrollPageHorizontal(bool right);
  // Control client point; the item there, or null.
  CRV_RVTLCViewItem* HitTest(int x, int y);
  bool HitTestCheckBox(CRV_RVTLCViewItem* item, int x, int y);
  bool GetContentRect(RECT* rect);
  bool GetWindowRect(RECT* rect);
  bool GetHeaderWindowRect(RECT* rect);
  const RECT& GetVisibleRect() const { return m_visibleRect; }
  const RECT& GetVScrollRect() const { return m_vScrollRect; }
  void ClientToScreen(POINT* point);
  void ClientToScreen(RECT* rect);
  void ScreenToClient(POINT* point);
  void ScreenToClient(RECT* rect);

  // Columns: data values, widths and quoted titles in display order.
  bool CaptureColumnLayout();
  int ApplyColumnLayout();
  void SetColumnLayout(const char* data, const char* widths, const char* names);
  // A 1-pixel dummy column and the name column over the rest of a list
  // `listWidth` wide (never narrower than a name needs).
  void SetNameColumnLayout(int listWidth);
  int LoadColumnLayout(CRVIniFileReader* reader, const char* section, const char* prefix);
  int LoadColumnLayoutFromIni(const char* file, const char* section, const char* prefix);
  void SaveColumnLayout(CRVIniFileReader* reader, const char* section, const char* prefix);
  int InsertColumn(int index, HDITEM* item);
  int DeleteColumn(int index);
  int GetColumn(int index, HDITEM* item);
  int SetColumn(int index, HDITEM* item);
  int GetColumnCount();
  int GetColumnRect(int index, RECT* rect);
  int SetSortArrow(int column, int direction, int flag);
  const std::string& ColumnData() const { return m_columnData; }
  const std::string& ColumnWidths() const { return m_columnWidths; }
  const std::string& ColumnNames() const { return m_columnNames; }
  bool IsItemMarked(CRV_RVTLCViewItem* item);
  void SetItemMarked(CRV_RVTLCViewItem* item, bool on);
  bool IsItemGreyed(CRV_RVTLCViewItem* item);
  void SetItemGreyed(CRV_RVTLCViewItem* item, bool on);
  // The control's state flags of the item; 0 without control.
  virtual UINT GetItemState(CRV_RVTLCViewItem* item);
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

  // The item's check box into its cell, where the check-mark mode shows
  // one (its element's state tells whether it is checked): for lists that
  // draw their tiles themselves.
  void DrawCheckMark(HDC dc, const RECT& cell, CRV_RVTLCViewItem* item);

 protected:
  // Internal painting steps, open to derived views.
  bool ShowsCheckBox(CRV_RVTLCViewItem* item, UINT state, bool* checked);
  int DrawCheckBox(HDC dc, int left, int top, int right, int bottom, bool checked, bool greyed);
  int DrawTreeIndent(HDC dc, const RECT& row, CRV_RVTLCViewItem* item, int x);
  void DrawListRow(HDC dc, const RECT& row, UINT flags, CRV_RVTLCViewItem* item, bool withColumns);
  void DrawTile(HDC dc, const RECT& cell, UINT flags, CRV_RVTLCViewItem* item);
  void DrawIconRow(HDC dc, const RECT& cell, UINT flags, CRV_RVTLCViewItem* item);
  bool DrawBackgroundBitmap(HDC dc, const tagsTLCNDraw* record);
  void DrawPictureArrows(HDC dc, const RECT& picture, CRV_RVTLCViewItem* item, COLORREF pen, COLORREF fill);

 private:
  struct CheckBoxSet {
    HICON checked = nullptr;
    HICON unchecked = nullptr;
    HICON greyed = nullptr;
    RECT place{0, 0, 0, 0};
    int alignment = 6;
  };
  void ResetCheckBoxSets();
  // The header window is made anew whenever a header style is switched on:
  // its look is kept here and given to each new one.
  void ApplyHeaderLook();
  int ScrollPage(bool forward, bool vertical);
  // The item's text in the item font, on one line.
  SIZE ItemTextExtent(CRV_RVTLCViewItem* item);
  // The size one icon row of style 5 needs; a row without text for null.
  SIZE IconRowSize(CRV_RVTLCViewItem* item);
  void FillAlpha(HDC dc, const RECT& rect, COLORREF colour);
  void Paint(const RECT& rect);
  void FinishPainting(TreeElement* element);
  COLORREF Colour(DWORD bit) const;
  int ReadColumnKeys(const std::function<std::string(const char*)>& read, const char* prefix);
  bool CaretOfFocusedView(CRV_RVTLCViewItem* item, UINT flags) const;
  CHeaderCtrl* Header() const;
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
  CRV_RVTLCViewOwner* m_listBox = nullptr;
  UINT m_textFormat = 0;
  int m_tileTextMargin = 3;
  int m_lineHeight = 16;
  LOGFONT m_itemLogFont{};
  HFONT m_itemFont = nullptr;
  // Expand-button icons (collapsed, expanded) and their place in one
  // indent step.
  HICON m_expandIcons[2] = {nullptr, nullptr};
  RECT m_expandRect{0, 0, 0, 0};
  std::array<CheckBoxSet, 9> m_checkBoxSets{};
  int m_checkBoxMode = 0;
  // Standard, pressed and highlighted background parts.
  std::unique_ptr<CRV_DIB> m_backgroundBitmaps[3];
  std::unique_ptr<tagsRVGUIGenericOptions> m_backgroundOptions;
  const CRV_DIB* m_pictureSources[2] = {nullptr, nullptr};
  const CRV_DIB* m_pictureOverlay = nullptr;
  const tagsRVGUIGenericOptions* m_pictureOptions = nullptr;
  RECT m_paintedRect{0, 0, 0, 0};
  bool m_collectPainted = false;
  // Column layout strings and a sort arrow asked for before the header.
  std::string m_columnData;
  std::string m_columnWidths;
  std::string m_columnNames;
  struct HeaderLook {
    std::unique_ptr<CRV_DIB> bitmap;
    int leftEdge = 0, rightEdge = 3, states = 3;
    UINT format = 0x8024;
    int hotState = -1, pressedState = -1;
  } m_headerLook;
  int m_pendingSortColumn = -1;
  int m_pendingSortDirection = 0;
  int m_pendingSortFlag = 0;
};
