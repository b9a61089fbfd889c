#pragma once
// The owner-drawn tree-list window under every browser list: an indented
// tree with columns, a grid of tiles, or groups of tiles. Elements come from
// the process-wide pool; positions are computed lazily (one out-of-date flag)
// and cached in the elements; everything the control does not know about an
// element is asked of the owner through notifications, sent synchronously to
// the target window's message and/or the registered listeners.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skin/controls/fader/CRV_FaderListener.h"
#include "skin/controls/labeldlg/CRV_LabelDlgListener.h"
#include "skin/core/controlbase/CRVHighPerformanceTimer.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRVTreeListCtrlListenerAccu.h"
#include "skin/treelist/TreeElement.h"

class CDC;
class CRV_DIB;
class CRVDCLayer;
class CRV_Fader;
class CHeadCtrlEx;
class CRV_LabelDlg;

class CRVTreeListCtrl : public CRVTreeListBaseV1_15,
                        public CRVTreeListCtrlListenerAccu,
                        public CRV_FaderListener,
                        public CRV_LabelDlgListener {
 public:
  static constexpr UINT kHeaderId = 1005;
  static constexpr UINT kVScrollId = 1003;
  static constexpr UINT kHScrollId = 1004;
  static constexpr UINT kVSliderId = 1006;
  static constexpr UINT kHSliderId = 1007;

  // `notifyWindow` receives the notification message (none until
  // SetNotifyTarget gives its number).
  // The two background names are picture files loaded with every full
  // layout; a nonzero button bitmap resource becomes the built-in button list.
  CRVTreeListCtrl(HWND notifyWindow, DWORD style, COLORREF textColour, COLORREF backgroundColour,
                  const char* background = "", const char* secondBackground = "", UINT buttonBitmap = 0);
  ~CRVTreeListCtrl() override;

  // Creates the window: child, visible, tab stop.
  BOOL CreateControl(CWnd* parent, const RECT& rect, UINT id);

  // Version 1.0.
  TLCColumnTextCallback SetColumnTextCallback(TLCColumnTextCallback callback) override;
  int Reserved1() override { return 0; }
  int InsertColumn(int index, int key) override;
  void SetPartRect(int part, const RECT* rect) override;
  int SetBackgroundBitmap(const BITMAPINFO* info, const void* bits, int second) override;
  int GetItem(tagsTLCItem* item) override;
  int SetItem(const tagsTLCItem* item) override;
  int GetElementRect(TreeElement* element, RECT* rect) override;
  int GetCount() override { return m_count; }
  int GetIndent() override { return m_indent; }
  void SetIndent(int pixels) override;
  int Reserved2() override { return 0; }
  void Reserved3(int) override {}
  TreeElement* GetNextElement(TreeElement* element, int code) override;
  TreeElement* GetChild(TreeElement* element) override;
  TreeElement* GetNextSibling(TreeElement* element) override;
  TreeElement* GetPrevSibling(TreeElement* element) override;
  TreeElement* GetParent(TreeElement* element) override;
  TreeElement* GetFirstVisible() override;
  TreeElement* GetNextVisible(TreeElement* element) override;
  TreeElement* GetPrevVisible(TreeElement* element) override;
  TreeElement* GetFirstSelected() override;
  TreeElement* GetFirstRoot() override;
  CString GetElementText(TreeElement* element) override;
  int32_t GetElementData(TreeElement* element) override;
  int SetElementText(TreeElement* element, const char* text) override;
  int SetElementData(TreeElement* element, int32_t value) override;
  int HasChildren(TreeElement* element) override;
  int GetVisibleCount() override;
  COLORREF GetBkColor() override { return m_bkColour; }
  COLORREF SetBkColor(COLORREF colour) override;
  COLORREF GetTextColor() override { return m_textColour; }
  COLORREF SetTextColor(COLORREF colour) override;
  COLORREF GetSelBkColor() override { return m_selBkColour; }
  COLORREF SetSelBkColor(COLORREF colour) override;
  int GetItemHeight() override { return RowHeight(nullptr); }
  int SetItemHeight(int height) override;
  int GetSelectedCount() override;
  TreeElement* GetNextSelected(TreeElement* element) override;
  int SetFont(CFont* font) override;
  void SetStyle(DWORD style) override;
  DWORD GetStyle() override { return m_style; }
  int SetHeaderInfo(const tagsTLCHeaderInfo* info) override;
  int GetHeaderInfo(tagsTLCHeaderInfo* info) override;
  int GetImages(TreeElement* element, int* image, int* selectedImage) override;
  int SetImages(TreeElement* element, int image, int selectedImage) override;
  UINT SetState(TreeElement* element, UINT state) override;
  UINT GetState(TreeElement* element) override;
  UINT ModifyState(TreeElement* element, UINT set, UINT clear) override;
  void SetHeaderTextColor(COLORREF colour) override;
  int DeleteElement(TreeElement* element) override;
  int DeleteAllElements() override;
  int DetachElement(TreeElement* element) override;
  int Expand(TreeElement* element, int code) override { return ExpandEx(element, code, 0); }
  int ExpandEx(TreeElement* element, int code, int recursive) override;
  TreeElement* InsertElement(TreeElement* element, TreeElement* parent, TreeElement* after) override;
  TreeElement* InsertText(const char* text, int32_t data, TreeElement* parent, TreeElement* after) override;
  TreeElement* InsertData(int32_t data, TreeElement* parent, TreeElement* after) override;
  TreeElement* InsertTextOnly(const char* text, TreeElement* parent, TreeElement* after) override;
  TreeElement* InsertTextState(const char* text, int32_t data, UINT state, TreeElement* parent,
                               TreeElement* after) override;
  TreeElement* InsertDataState(int32_t data, UINT state, TreeElement* parent, TreeElement* after) override;
  TreeElement* InsertTextStateOnly(const char* text, UINT state, TreeElement* parent, TreeElement* after) override;
  int Reserved4(int, int, int) override { return 0; }
  int ScrollToElement(TreeElement* element) override;
  int EnsureVisible(TreeElement* element) override { return EnsureVisibleEx(element, FALSE); }
  int GetColumnOffset(int n) override;
  CImageList* GetImageList(int type) override;
  CImageList* SetImageList(CImageList* list, int type) override;
  int SetViewMode(int mode) override { return SetViewModeEx(mode, 0); }
  int GetViewMode() override { return m_viewMode; }
  void SetTileSize(SIZE* old, int width, int height) override;
  SIZE* SetTileSizeRet(SIZE* size, int width, int height) override;
  void GetTileSize(SIZE* size) override;
  int SetTileFlow(int flow) override;
  int GetTileFlow() override { return m_tileFlow; }
  void SetIconSize(SIZE* old, int large, int width, int height) override;
  void GetIconSize(SIZE* size, int large) override;
  int SortChildren(TreeElement* element, int ascending, int recursive) override {
    return SortChildrenEx(element, ascending, recursive, 0);
  }
  int SortChildrenByColumn(TreeElement* element, int key, int ascending, int recursive) override {
    return SortChildrenByColumnEx(element, key, ascending, recursive, nullptr);
  }
  HRESULT GetLastError(int index) override;
  int Reserved5(int, int) override { return 0; }
  int Reserved6() override { return 0; }
  int Reserved7(int, int, int) override { return 0; }
  int SetNotifyTarget(int message, CWnd* window) override;
  int Reserved8(int, int) override { return 0; }
  CHeaderCtrl* GetHeader() override;
  int Reserved9(int) override { return 0; }
  int GetVersionInfo(tagsTLCVersionInfo* info) override;
  int Reserved10(int, int) override { return 0; }
  int EnableCheckToggle(int flag) override;
  int EnableDragMove(int flag) override;
  int SetFontIndirect(const LOGFONT* font) override;
  int SetViewModeEx(int mode, int force) override;
  void RedrawElement(TreeElement* element) override;
  int SortChildrenEx(TreeElement* element, int ascending, int recursive, int unused) override;
  int SortChildrenByColumnEx(TreeElement* element, int key, int ascending, int recursive,
                             TLCCompareCallback compare) override;
  int GetScrollButtonState(int* pressed, RECT* rect) override;

  // Versions 1.1 to 1.4.
  UINT GetTextFormat() override { return m_textFormat; }
  UINT SetTextFormat(UINT format) override;
  void SetExStyle(DWORD exStyle) override;
  DWORD GetExStyle() override { return m_exStyle; }
  tagsTLCNBaseMessageData* GetMessageData() override { return &m_messageData; }
  CRV_ScrollBar* GetScrollBar(int which) override;
  int HideHeader(int hide) override;

  // Versions 1.5 to 1.13.
  DWORD ModifyScrollBarStyle(int horizontal, int extra, DWORD set, DWORD clear) override;
  DWORD GetScrollBarStyle(int horizontal, int extra) override;
  BOOL GetPartRect(int part, RECT* rect) override;
  void SetRegionCorners(SIZE size) override;
  void GetRegionCorners(SIZE* size) override { *size = m_regionCorners; }
  void GetDrawPosition(int* row, int* depth) override;
  COLORREF SetHighlightTextColor(COLORREF colour) override;
  COLORREF GetHighlightTextColor() override { return m_highlightColour; }
  int SetElementMargins(TreeElement* element, const RECT* insets) override;
  int GetElementMargins(TreeElement* element, RECT* insets) override;
  int ClipElement(TreeElement* element, const RECT* clip) override;
  TreeElement* GetLastVisible() override { return m_lastVisible; }
  void InvalidateElementHeight(TreeElement* element) override;
  BOOL SetScrollPos(POINT point, BOOL redraw) override;
  const POINT* GetScrollPos() override;

  // Versions 1.14 and 1.15.
  using CRVTreeListBaseV1_15::CalcWindowRect;
  void GetContentSize(SIZE* size) override;
  void CalcWindowRect(RECT* rect) override;
  BOOL EnsureVisibleEx(TreeElement* element, BOOL smooth) override;
  int DetachElementQuiet(TreeElement* element) override;

  // The control's own.
  void RefreshLayer();

  // Input: `x`, `y` in window coordinates; null off every element.
  TreeElement* HitTest(int x, int y, int unused = 0);
  // Selects only `element` and reports TLCN_SELCHANGED; 0 for no element.
  int SelectElement(TreeElement* element);
  // Codes 1, 2, 4 step to a neighbour; 8 and 16 find the end of the
  // selected run backwards or forwards.
  TreeElement* GetRelatedElement(TreeElement* element, int code);
  // Opens the in-place editor over `element` (its own rectangle, at most
  // 150 pixels wide, when none is given) with `text` or the element's text.
  // The editor deletes itself; TLCN_ENDLABELEDIT reports a kept text.
  CRV_LabelDlg* EditLabel(TreeElement* element, const char* text = nullptr, const RECT* rect = nullptr);
  // Reports TLCN_HOVER after the cursor rested `delay` ms on an element.
  void SetHoverNotify(BOOL enable, int delay);
  // Grid drops: picks the drop target of the cell at the content point and
  // marks it with a line one row high.
  void ShowInsertionMark(int x, int y);
  // The cursors of a drag; either may be null (the cursor then stays).
  void SetDragCursors(HCURSOR drag, HCURSOR noDrop) {
    m_dragCursor = drag;
    m_noDropCursor = noDrop;
  }
  void OnLabelDlgClosed(const CRV_Sender& sender) override;

  // Draws the whole control into `dc` (window coordinates), clipped to
  // `paintRect`; the paint message draws off screen through this and copies
  // the result in one block.
  void DrawControl(HDC dc, const RECT& paintRect);

  // The skinned sliders report here (they scroll the list).
  void OnFaderPosChanged(const CRV_Sender& sender, long position, int horizontal) override;
  bool OnFaderQueryPageStep(const CRV_Sender& sender, int step) override;
  void OnFaderPageStep(const CRV_Sender& sender, int step) override;
  void OnFaderMouseButton(const CRV_Sender& sender, int what, UINT id) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class TreeListLayoutAccess;

  // The expand-button column and the check-box column of a row: drawn,
  // hit and measured alike.
  static constexpr int kButtonColumn = 20;

  // Notifications.
  LRESULT Notify(int code, LPARAM argument);
  LRESULT NotifyElement(int code, TreeElement* element, const POINT* screenPoint, TreeElement* reference,
                        UINT flags = 0, TreeElement* extra = nullptr);
  void RecordError(HRESULT code);
  static bool IsElement(const TreeElement* element);
  TreeElement* ResolveParent(TreeElement* parent);
  TreeElement* Link(TreeElement* element, const char* text, int32_t data, TreeElement* parent, TreeElement* after);
  int Unlink(TreeElement* element, bool notify);
  void DeleteSubtree(TreeElement* element);
  void ForgetRemembered();
  bool CollapseWalk(TreeElement* element, bool clearBit, std::vector<TreeElement*>* changed);
  void ExpandWalk(TreeElement* element, bool recursive, std::vector<TreeElement*>* changed);
  int ExpandOne(TreeElement* element, int code, int recursive);
  void ClampAfterCollapse();
  void InvalidateList();
  void InvalidateLayout() { m_layoutValid = false; }
  bool OnHeaderNotify(LPARAM lParam, LRESULT* result);
  void CreateHeader();
  void DestroyHeader();
  void CreateSysScrollBars();
  void DestroySysScrollBars();
  void SetUpSliders();
  void DestroySliders();
  // The whole layout at once: window, slider looks, backgrounds, bars,
  // sliders and header.
  void ApplyWholeLayout();
  // Automatic resizing: gives up or takes back a slider's space.
  void AutoResize(bool vertical, bool needed);
  // The owner's slider backgrounds, drawn once before the sliders exist.
  void DrawOwnerSliderLooks();
  void GiveSliderImages(CRV_Fader* slider, const RECT& rect);

  // Input.
  TreeElement* HitTestEx(POINT window, bool* outsideIcon);
  void RebuildSelection();
  TreeElement* NextInTree(TreeElement* element, bool enterAll) const;
  void DeselectAll();
  int SelectElementEx(TreeElement* element, bool extend);
  std::vector<TreeElement*> DisplayOrder();
  void MouseSelect(TreeElement* element, WPARAM keys, UINT button, bool up);
  void ToggleAndReveal(TreeElement* element);
  void ToggleCheck(TreeElement* element);
  void OnLButtonDown(POINT point, WPARAM keys);
  void OnLButtonUp(POINT point, WPARAM keys);
  void OnDragMove(POINT point, WPARAM keys);
  bool Drop(POINT point);
  // The list's rectangle holds the point and no other program's window
  // lies over it there.
  bool OverOwnRows(POINT point);
  void SelectBelow(TreeElement* element, bool extend);
  void DeleteSelected();
  void OnKeyDown(UINT key);
  bool OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  bool InTree(const TreeElement* element) const;
  void TrackHover(POINT point);
  void OnHoverTick();
  // Runs the hover/drag and glide timers only while they have work, so that
  // an idle list never wakes the program.
  void UpdateTimers();
  void DragAutoScroll();
  std::vector<TreeElement*> ShownOrder();
  void MarkLine(int x, int y, bool vertical);
  // Forgets a drop target whose new parent lies inside a dragged subtree.
  void RefuseDropIntoDragged();
  void MoveMarquee(POINT point);
  void DrawMarquee(HDC dc);
  void DrawInsertMark(HDC dc);

  // Layout and scrolling.
  void UpdateLayout();
  void LayoutRows();
  void LayoutTiles();
  void LayoutGroups();
  int ElementRight(TreeElement* element, int depth, int headerWidth);
  int RowHeight(TreeElement* element);
  int FontRowHeight() const;
  RECT ListRect() const { return m_parts[TLCP_LIST]; }
  int ListWidth() const;
  int ListHeight() const;
  void SetWantedY(int y, bool glide);
  void SetWantedX(int x, bool glide);
  void ApplyOffsets(bool xChanged, bool yChanged);
  void SmoothStep();
  void LineStepVertical(int count);
  void LineStepHorizontal(int count);
  void Page(bool down);
  void UpdateScrollBars();
  void UpdateAll();
  void PositionHeader();
  // Index of the first row of m_rows whose top is at or below y.
  size_t FirstRowFrom(int y) const;
  TreeElement* FindFirstVisible();
  TreeElement* FindPartlyAbove();
  void OnWheel(int delta);
  void OnArrowPress(int area);
  void OnArrowTimer();
  void ArrowStep(int area);
  int ArrowAreaAt(POINT client) const;
  void OnScrollMessage(bool vertical, int code, int position);
  void OnSize();

  // Drawing.
  void DrawBackground(HDC dc);
  void DrawBackgroundUncached(HDC dc);
  void DrawElements(HDC dc, const RECT& paintRect);
  void DrawRow(HDC dc, TreeElement* element, int depth, const RECT& paintRect);
  void DrawTile(HDC dc, TreeElement* element, const RECT& paintRect);
  void DrawButtonImage(HDC dc, int index, int x, int y);
  void LoadBackgroundBitmaps();
  void ForgetClipRegion();
  HRGN ClipRegion();
  bool ElementHasChildren(TreeElement* element);
  HFONT ElementFont();

  // Elements.
  std::shared_ptr<TreeElement> m_root;
  int m_count = 0;
  HWND m_notifyWindow = nullptr;
  int m_notifyMessage = -1;
  DWORD m_style;
  DWORD m_exStyle = 0;
  TLCColumnTextCallback m_columnText = nullptr;
  std::array<HRESULT, 10> m_errors{};
  tagsTLCNBaseMessageData m_messageData;
  tagsTLCNSelection m_selection;
  std::vector<TreeElement*> m_selectionElements;
  TreeElement* m_firstVisible = nullptr;
  TreeElement* m_partlyHidden = nullptr;
  TreeElement* m_lastVisible = nullptr;
  TreeElement* m_pressed = nullptr;
  TreeElement* m_dropTarget = nullptr;
  int m_checkToggle = 1;
  int m_dragMove = 1;
  bool m_clampPending = false;
  bool m_anyMovable = false;
  bool m_buttonDown = false;
  bool m_dragging = false;
  bool m_movable = false;
  // Open label editors and the element each one edits.
  std::vector<std::pair<const void*, TreeElement*>> m_editing;
  bool m_hoverEnabled = false;
  int m_hoverTicks = 1;
  int m_hoverCount = 0;
  TreeElement* m_hoverElement = nullptr;
  bool m_hoverReported = false;
  bool m_tickTimerOn = false;
  bool m_glideTimerOn = false;
  bool m_marqueeOpen = false;
  POINT m_marqueeAnchor{0, 0};
  POINT m_marqueeCorner{0, 0};
  bool m_markShown = false;
  HCURSOR m_dragCursor = nullptr;
  HCURSOR m_noDropCursor = nullptr;
  // The insertion mark in content coordinates: two dotted lines along its
  // long side, or a solid line for grid drops.
  RECT m_mark{0, 0, 0, 0};
  bool m_markSolid = false;

  // Geometry.
  std::array<RECT, 20> m_parts{};
  bool m_layoutValid = false;
  bool m_scrollBarsValid = false;
  // Rows of view mode 0 in display order with their depths, rebuilt by each
  // layout, so that scrolling and painting find the rows in view by
  // bisection instead of walking the tree from the start.
  std::vector<TreeElement*> m_rows;
  std::vector<int> m_rowDepths;
  POINT m_wanted{0, 0};
  POINT m_actual{0, 0};
  SIZE m_content{-1, -1};
  int m_indent = 10;
  int m_fixedRowHeight = -1;
  SIZE m_tileSize{64, 64};
  SIZE m_largeIcon{32, 32};
  SIZE m_smallIcon{16, 16};
  int m_tileFlow = 1;
  int m_viewMode = 0;
  std::array<DWORD, 4> m_sliderStyles{0x4028, 0, 0x4029, 0};
  SIZE m_regionCorners{20, 20};
  int m_hotArea = 1;
  bool m_arrowPressed = false;
  int m_arrowRepeat = 0;
  int m_wheelSum = 0;
  DWORD m_lastWheelTick = 0;
  bool m_haveWheelTick = false;
  std::unique_ptr<CRVHighPerformanceTimer> m_glideClock;
  double m_lastGlide = 0;
  CRV_ScrollBar* m_vbar = nullptr;
  CRV_ScrollBar* m_hbar = nullptr;
  CRV_Fader* m_vslider = nullptr;
  CRV_Fader* m_hslider = nullptr;
  bool m_vbarShown = true;
  // Space given up by automatic resizing: wanted now and last applied.
  SIZE m_autoTaken{0, 0};
  SIZE m_autoApplied{0, 0};
  // Set while the control moves its own window.
  bool m_ownResize = false;
  // The owner-drawn slider looks (normal and second), window-sized.
  std::unique_ptr<CRV_DIB> m_sliderLooks[2];

  // Drawing resources.
  COLORREF m_bkColour;
  COLORREF m_textColour;
  COLORREF m_highlightColour = 0x000000;
  COLORREF m_selBkColour = 0x000000;
  COLORREF m_lineColour = 0xFFFFFF;
  COLORREF m_insertMarkColour = 0x6464FF;
  UINT m_textFormat = 0x800;
  CFont* m_font = nullptr;
  LOGFONT m_logFont{};
  CImageList* m_images = nullptr;
  CImageList* m_selectedImages = nullptr;
  CImageList* m_buttons = nullptr;
  std::unique_ptr<CImageList> m_builtinButtons;
  HBITMAP m_background[2] = {nullptr, nullptr};
  std::string m_backgroundNames[2];
  HBITMAP m_solidLayer = nullptr;
  HRGN m_clipRegion = nullptr;
  SIZE m_solidLayerSize{0, 0};
  // The window's paints are drawn here first; kept from paint to paint, so
  // that a list updating row after row does not make and clear a bitmap of
  // its whole window each time.
  HBITMAP m_paintBuffer = nullptr;
  SIZE m_paintBufferSize{0, 0};
  // The background drawn once under TLCS_LAYERED.
  std::unique_ptr<CRVDCLayer> m_layer;
  int m_drawRow = -1;
  int m_labelRight = 0;
  int m_drawDepth = 255;
  HDC m_measureDc = nullptr;

  // Header.
  CHeadCtrlEx* m_header = nullptr;
  bool m_headerHidden = false;
};

// Makes a control with the factory style as a child of `parent`; null when
// the window cannot be created. Bitmap names and resources may be empty/0.
CRVTreeListCtrl* CreateTreeListCtrl(CWnd* parent, const RECT& rect, const char* background,
                                    const char* secondBackground, UINT id, UINT buttonBitmap, UINT dragCursor,
                                    UINT noDropCursor);
int DestroyTreeListCtrl(CRVTreeListCtrl* control);
