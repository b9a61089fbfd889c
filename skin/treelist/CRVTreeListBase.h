/*
 * Declares the operations by which a caller builds, queries, styles, sorts and scrolls a tree of
 * TreeElement nodes shown in a window. Nodes travel as plain pointers: an insert call hands one
 * back, and the other calls take it until the element is deleted. The classes form one inheritance
 * chain, so a pointer to a later version converts to an earlier one without a cast. Later
 * operations are added in later classes, which leaves the order of the earlier virtual functions
 * as it was.
 */
#pragma once
// The versioned interface of the tree-list control. Each class only
// declares; a caller that knows version 1.n may use every operation up to
// that version, and casts a control to the newest version it knows.
// Operations of input, selection, drag and label editing join when that
// code exists.

#include "platform/mfc/CWnd.h"
#include "skin/treelist/TreeListDefs.h"
#include "skin/treelist/TreeListRecords.h"

// Only pointers to these classes occur below, so their full headers are not needed here.
class CFont;
class CImageList;
class CHeaderCtrl;
class CRV_ScrollBar;

// (element data, text buffer, buffer size, column key text, in-out format)
using TLCColumnTextCallback = void (*)(int32_t data, char* text, int size, const char* key, UINT* format);
// (data A, data B, column key) -> <0, 0, >0
using TLCCompareCallback = int (*)(int32_t a, int32_t b, int key);

// Declarations such as GetParent(TreeElement*) and SetFont(CFont*) would hide the CWnd functions
// of the same name, because name lookup stops at the first class that has the name. The using
// lines bring the window versions back into view.
class CRVTreeListBase : public CWnd {
 public:
  using CWnd::GetParent;
  using CWnd::GetScrollPos;
  using CWnd::GetStyle;
  using CWnd::SetFont;
  using CWnd::SetScrollPos;

  // The window's own adjustment stays reachable beside the list's.
  void CalcWindowRect(LPRECT rect, UINT adjustType) override { CWnd::CalcWindowRect(rect, adjustType); }

  // The control answers with the callback just passed in, so a caller that wants to restore the
  // earlier one has to keep it itself.
  virtual TLCColumnTextCallback SetColumnTextCallback(TLCColumnTextCallback callback) = 0;
  virtual int Reserved1() = 0;
  virtual int InsertColumn(int index, int key) = 0;
  virtual void SetPartRect(int part, const RECT* rect) = 0;
  virtual int SetBackgroundBitmap(const BITMAPINFO* info, const void* bits, int second) = 0;
  // The mask must contain TLCIF_ELEMENT and the record must name a real element, otherwise the
  // call returns 0. Only fields whose mask bit is set are filled in. SetItem has the same
  // precondition.
  virtual int GetItem(tagsTLCItem* item) = 0;
  virtual int SetItem(const tagsTLCItem* item) = 0;
  virtual int GetElementRect(TreeElement* element, RECT* rect) = 0;
  virtual int GetCount() = 0;
  virtual int GetIndent() = 0;
  virtual void SetIndent(int pixels) = 0;
  virtual int Reserved2() = 0;
  virtual void Reserved3(int) = 0;
  // The code picks the relation: 1 next sibling, 2 previous sibling, 3 parent, 4 first child, 5
  // first visible, 6 next visible, 9 first selected element of the whole tree, where the passed
  // element is ignored.
  virtual TreeElement* GetNextElement(TreeElement* element, int code) = 0;
  virtual TreeElement* GetChild(TreeElement* element) = 0;
  virtual TreeElement* GetNextSibling(TreeElement* element) = 0;
  virtual TreeElement* GetPrevSibling(TreeElement* element) = 0;
  // Null for a top-level element, since the control's internal root is not handed out.
  virtual TreeElement* GetParent(TreeElement* element) = 0;
  virtual TreeElement* GetFirstVisible() = 0;
  virtual TreeElement* GetNextVisible(TreeElement* element) = 0;
  virtual TreeElement* GetPrevVisible(TreeElement* element) = 0;
  virtual TreeElement* GetFirstSelected() = 0;
  virtual TreeElement* GetFirstRoot() = 0;
  virtual CString GetElementText(TreeElement* element) = 0;
  // Returns -1 when the argument is not an element, a value that stored data can also have; the
  // recorded error tells the two apart.
  virtual int32_t GetElementData(TreeElement* element) = 0;
  virtual int SetElementText(TreeElement* element, const char* text) = 0;
  virtual int SetElementData(TreeElement* element, int32_t value) = 0;
  virtual int HasChildren(TreeElement* element) = 0;
  virtual int GetVisibleCount() = 0;
  virtual COLORREF GetBkColor() = 0;
  virtual COLORREF SetBkColor(COLORREF colour) = 0;
  virtual COLORREF GetTextColor() = 0;
  virtual COLORREF SetTextColor(COLORREF colour) = 0;
  virtual COLORREF GetSelBkColor() = 0;
  virtual COLORREF SetSelBkColor(COLORREF colour) = 0;
  virtual int GetItemHeight() = 0;
  virtual int SetItemHeight(int height) = 0;
  virtual int GetSelectedCount() = 0;
  virtual TreeElement* GetNextSelected(TreeElement* element) = 0;
  // The control takes ownership of the font and deletes the one it held before.
  virtual int SetFont(CFont* font) = 0;
  virtual void SetStyle(DWORD style) = 0;
  virtual DWORD GetStyle() = 0;
  virtual int SetHeaderInfo(const tagsTLCHeaderInfo* info) = 0;
  virtual int GetHeaderInfo(tagsTLCHeaderInfo* info) = 0;
  virtual int GetImages(TreeElement* element, int* image, int* selectedImage) = 0;
  virtual int SetImages(TreeElement* element, int image, int selectedImage) = 0;
  // Returns the former state. The visible bit changes only if the new state also carries
  // TLCIS_SETVISIBLE.
  virtual UINT SetState(TreeElement* element, UINT state) = 0;
  virtual UINT GetState(TreeElement* element) = 0;
  virtual UINT ModifyState(TreeElement* element, UINT set, UINT clear) = 0;
  virtual void SetHeaderTextColor(COLORREF colour) = 0;
  // Frees the element with its whole subtree, so pointers to it or its descendants are invalid
  // afterwards. DetachElement instead leaves them allocated, and the element can be linked again
  // with InsertElement.
  virtual int DeleteElement(TreeElement* element) = 0;
  virtual int DeleteAllElements() = 0;
  virtual int DetachElement(TreeElement* element) = 0;
  virtual int Expand(TreeElement* element, int code) = 0;
  // Codes: 1 collapses, 2 expands, 3 toggles by the element's current state, 0x8000 collapses and
  // deletes the children. TLC_ROOT applies the code to each top-level element.
  virtual int ExpandEx(TreeElement* element, int code, int recursive) = 0;
  // The element must not be linked anywhere yet: one that still has a parent is refused.
  virtual TreeElement* InsertElement(TreeElement* element, TreeElement* parent, TreeElement* after) = 0;
  virtual TreeElement* InsertText(const char* text, int32_t data, TreeElement* parent, TreeElement* after) = 0;
  virtual TreeElement* InsertData(int32_t data, TreeElement* parent, TreeElement* after) = 0;
  virtual TreeElement* InsertTextOnly(const char* text, TreeElement* parent, TreeElement* after) = 0;
  virtual TreeElement* InsertTextState(const char* text, int32_t data, UINT state, TreeElement* parent,
                                       TreeElement* after) = 0;
  virtual TreeElement* InsertDataState(int32_t data, UINT state, TreeElement* parent, TreeElement* after) = 0;
  virtual TreeElement* InsertTextStateOnly(const char* text, UINT state, TreeElement* parent, TreeElement* after) = 0;
  virtual int Reserved4(int, int, int) = 0;
  virtual int ScrollToElement(TreeElement* element) = 0;
  virtual int EnsureVisible(TreeElement* element) = 0;
  virtual int GetColumnOffset(int n) = 0;
  virtual CImageList* GetImageList(int type) = 0;
  virtual CImageList* SetImageList(CImageList* list, int type) = 0;
  virtual int SetViewMode(int mode) = 0;
  virtual int GetViewMode() = 0;
  virtual void SetTileSize(SIZE* old, int width, int height) = 0;
  virtual SIZE* SetTileSizeRet(SIZE* size, int width, int height) = 0;
  virtual void GetTileSize(SIZE* size) = 0;
  virtual int SetTileFlow(int flow) = 0;
  virtual int GetTileFlow() = 0;
  virtual void SetIconSize(SIZE* old, int large, int width, int height) = 0;
  virtual void GetIconSize(SIZE* size, int large) = 0;
  virtual int SortChildren(TreeElement* element, int ascending, int recursive) = 0;
  virtual int SortChildrenByColumn(TreeElement* element, int key, int ascending, int recursive) = 0;
  // Index 0 is the newest error and higher indexes go back in time. An index outside the history
  // gives E_FAIL.
  virtual HRESULT GetLastError(int index) = 0;
  virtual int Reserved5(int, int) = 0;
  virtual int Reserved6() = 0;
  virtual int Reserved7(int, int, int) = 0;
  // A null window keeps the present target and changes just the message number.
  virtual int SetNotifyTarget(int message, CWnd* window) = 0;
  virtual int Reserved8(int, int) = 0;
  virtual CHeaderCtrl* GetHeader() = 0;
  virtual int Reserved9(int) = 0;
  // The caller must set the size field first, as a record of another size is refused.
  virtual int GetVersionInfo(tagsTLCVersionInfo* info) = 0;
  virtual int Reserved10(int, int) = 0;
  virtual int EnableCheckToggle(int flag) = 0;
  virtual int EnableDragMove(int flag) = 0;
  virtual int SetFontIndirect(const LOGFONT* font) = 0;
  virtual int SetViewModeEx(int mode, int force) = 0;
  virtual void RedrawElement(TreeElement* element) = 0;
  virtual int SortChildrenEx(TreeElement* element, int ascending, int recursive, int unused) = 0;
  // Without a compare callback the order comes from the column text callback; if that is not set
  // either, nothing is sorted and the result is 0.
  virtual int SortChildrenByColumnEx(TreeElement* element, int key, int ascending, int recursive,
                                     TLCCompareCallback compare) = 0;
  virtual int GetScrollButtonState(int* pressed, RECT* rect) = 0;
};

// Versions 1.1 to 1.4.
class CRVTreeListBaseV1_1 : public CRVTreeListBase {
 public:
  virtual UINT GetTextFormat() = 0;
  virtual UINT SetTextFormat(UINT format) = 0;
  virtual void SetExStyle(DWORD exStyle) = 0;
  virtual DWORD GetExStyle() = 0;
  virtual tagsTLCNBaseMessageData* GetMessageData() = 0;
  virtual CRV_ScrollBar* GetScrollBar(int which) = 0;
  virtual int HideHeader(int hide) = 0;
};

// These steps add no operations; they keep a class name for each version number so that callers
// can cast by version.
class CRVTreeListBaseV1_2 : public CRVTreeListBaseV1_1 {};
class CRVTreeListBaseV1_3 : public CRVTreeListBaseV1_2 {};
class CRVTreeListBaseV1_4 : public CRVTreeListBaseV1_3 {};

// Versions 1.5 to 1.13.
class CRVTreeListBaseV1_5 : public CRVTreeListBaseV1_4 {
 public:
  virtual DWORD ModifyScrollBarStyle(int horizontal, int extra, DWORD set, DWORD clear) = 0;
  virtual DWORD GetScrollBarStyle(int horizontal, int extra) = 0;
  virtual BOOL GetPartRect(int part, RECT* rect) = 0;
  virtual void SetRegionCorners(SIZE size) = 0;
  virtual void GetRegionCorners(SIZE* size) = 0;
  virtual void GetDrawPosition(int* row, int* depth) = 0;
  virtual COLORREF SetHighlightTextColor(COLORREF colour) = 0;
  virtual COLORREF GetHighlightTextColor() = 0;
  // Insets must not be negative, and opposite sides together must fit within the element's
  // laid-out size.
  virtual int SetElementMargins(TreeElement* element, const RECT* insets) = 0;
  virtual int GetElementMargins(TreeElement* element, RECT* insets) = 0;
  virtual int ClipElement(TreeElement* element, const RECT* clip) = 0;
  virtual TreeElement* GetLastVisible() = 0;
  virtual void InvalidateElementHeight(TreeElement* element) = 0;
  virtual BOOL SetScrollPos(POINT point, BOOL redraw) = 0;
  virtual const POINT* GetScrollPos() = 0;
};

class CRVTreeListBaseV1_6 : public CRVTreeListBaseV1_5 {};
class CRVTreeListBaseV1_7 : public CRVTreeListBaseV1_6 {};
class CRVTreeListBaseV1_8 : public CRVTreeListBaseV1_7 {};
class CRVTreeListBaseV1_9 : public CRVTreeListBaseV1_8 {};
class CRVTreeListBaseV1_10 : public CRVTreeListBaseV1_9 {};
class CRVTreeListBaseV1_11 : public CRVTreeListBaseV1_10 {};
class CRVTreeListBaseV1_12 : public CRVTreeListBaseV1_11 {};
class CRVTreeListBaseV1_13 : public CRVTreeListBaseV1_12 {};

// Versions 1.14 and 1.15.
class CRVTreeListBaseV1_14 : public CRVTreeListBaseV1_13 {
 public:
  using CRVTreeListBase::CalcWindowRect;
  virtual void GetContentSize(SIZE* size) = 0;
  // This overload would hide the two-argument form for users of this class; the using line above
  // keeps both callable.
  virtual void CalcWindowRect(RECT* rect) = 0;
  virtual BOOL EnsureVisibleEx(TreeElement* element, BOOL smooth) = 0;
  // Does the same as DetachElement but sends no TLCN_REMOVED.
  virtual int DetachElementQuiet(TreeElement* element) = 0;
};

class CRVTreeListBaseV1_15 : public CRVTreeListBaseV1_14 {};
