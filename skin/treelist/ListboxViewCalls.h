#pragma once
// The view operations a list box needs beyond those the view offers itself:
// walking, hit tests, page moves, columns and the sort arrow, each done
// through the view's control and its element-to-item table. Painting and
// measuring are the view's own; until it offers them these answer E_FAIL,
// which leaves the control's defaults in place.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CRV_RVTLCView;
class CRV_RVTLCViewItem;
struct tagsTLCNDraw;
struct tagsTLCNMeasure;
struct HDITEM;

class ListboxViewCalls {
 public:
  static CRV_RVTLCViewItem* GetFirstSelectedItem(CRV_RVTLCView* view);
  static CRV_RVTLCViewItem* GetNextSelectedItem(CRV_RVTLCView* view, CRV_RVTLCViewItem* item);
  static CRV_RVTLCViewItem* GetPrevItem(CRV_RVTLCView* view, CRV_RVTLCViewItem* item);
  // The last item reachable through expanded parents.
  static CRV_RVTLCViewItem* GetLastItem(CRV_RVTLCView* view);
  static CRV_RVTLCViewItem* GetFirstVisibleItem(CRV_RVTLCView* view);
  static CRV_RVTLCViewItem* GetNextVisibleItem(CRV_RVTLCView* view, CRV_RVTLCViewItem* item);
  static CRV_RVTLCViewItem* GetPrevVisibleItem(CRV_RVTLCView* view, CRV_RVTLCViewItem* item);
  static bool HasChildren(CRV_RVTLCView* view, CRV_RVTLCViewItem* item);
  static bool IsExpanded(CRV_RVTLCView* view, CRV_RVTLCViewItem* item);
  // Position in tree order, -1 when not found.
  static int GetTreeIndex(CRV_RVTLCView* view, CRV_RVTLCViewItem* item);
  static void SetItemPlain(CRV_RVTLCView* view, CRV_RVTLCViewItem* item, bool on);
  // Deletes the top-most selected items with their sub-trees and selects
  // the item that followed the last of them.
  static void DeleteSelectedItems(CRV_RVTLCView* view);

  // Control client coordinates.
  static CRV_RVTLCViewItem* HitTest(CRV_RVTLCView* view, int x, int y);
  // The view draws no check boxes of its own yet, so no point is on one.
  static bool HitTestCheckBox(CRV_RVTLCView* view, CRV_RVTLCViewItem* item, int x, int y);
  static RECT GetVisibleRect(CRV_RVTLCView* view);

  // A row of tiles in the tile styles, else one line.
  static CRV_RVTLCViewItem* MoveCaretPage(CRV_RVTLCView* view, bool up, bool extend, bool skipUnselectable);
  // Page up and page down by the height of the item area.
  static void MoveCaretByPage(CRV_RVTLCView* view, bool down);
  static void ScrollPageVertical(CRV_RVTLCView* view, bool down);
  static void ScrollPageHorizontal(CRV_RVTLCView* view, bool right);
  static int EditItemLabel(CRV_RVTLCView* view, CRV_RVTLCViewItem* item);

  static int DrawElement(CRV_RVTLCView* view, CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item);
  static int DrawBackground(CRV_RVTLCView* view, tagsTLCNDraw* record);
  static int MeasureItem(CRV_RVTLCView* view, tagsTLCNMeasure* record);

  // Header columns; 0 or -1 without a header.
  static int GetColumnCount(CRV_RVTLCView* view);
  // The data value of the header column at `index`, -1 without one.
  static int GetColumnData(CRV_RVTLCView* view, int index);
  static int InsertColumn(CRV_RVTLCView* view, int index, HDITEM* item);
  static int DeleteColumn(CRV_RVTLCView* view, int index);
  // The three layout strings: data values and widths separated by ",",
  // titles each in double quotes separated by ",". They reach the header
  // when one is shown (view styles 2 and 3).
  static void SetColumnLayout(CRV_RVTLCView* view, const char* data, const char* widths, const char* names);
  // The header item's sort arrow: 1 descending, 2 ascending, 0 none.
  static int SetSortArrow(CRV_RVTLCView* view, int column, int direction, int flag);

 private:
  static void ScrollPage(CRV_RVTLCView* view, bool forward, bool vertical);
};
