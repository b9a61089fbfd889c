#pragma once
// The base of every row object of the program's tree-list views. One item
// stands behind one control element: the view keeps the item pointer as the
// element's data and the element here. The item supplies the row's texts
// and decides, through its virtual operations, whether the row shows an
// icon, a check box or an expand button; it may paint parts of its row and
// talk back to the list box that holds it through the list message.

#include <string>

#include "platform/base/WinTypes.h"
#include "platform/base/CString.h"

class CDC;
struct TreeElement;

class CRV_RVTLCViewItem {
 public:
  // DrawColumn's text buffer and the margin left and right of a cell.
  static constexpr int kColumnBufferSize = 260;
  static constexpr int kColumnMargin = 3;

  CRV_RVTLCViewItem() = default;
  CRV_RVTLCViewItem(const CRV_RVTLCViewItem&) = delete;
  CRV_RVTLCViewItem& operator=(const CRV_RVTLCViewItem&) = delete;
  virtual ~CRV_RVTLCViewItem() = default;

  virtual CString GetText();
  virtual void SetText(const char* value);
  // 0 makes the view use its own format.
  virtual UINT GetTextFormat();
  virtual CString GetComment();
  // Paints the row icon inside the box and writes the rectangle it used
  // into `drawn`; false when the item has no icon of its own.
  virtual bool DrawIcon(CDC* dc, int left, int top, int right, int bottom, int reserved, RECT* drawn);
  // Called last for every painted row or tile.
  virtual int DrawOverlay(CDC* dc, int left, int top, int right, int bottom, int viewStyle);
  // Keyboard paging skips items that answer false.
  virtual bool IsSelectable();
  virtual SIZE GetIconSize();
  // Copies the column's string, cut to size - 1 and always terminated.
  virtual bool GetColumnText(int column, char* buffer, int size);
  virtual const char* GetColumnString(int column);
  virtual UINT GetColumnFormat(int column);
  virtual bool IsExpandable();
  // `check` holds the control's check state; an override may change it.
  virtual bool QueryCheckBox(int* check);
  virtual bool HasCheckBox();
  // Draws the column's text inside `cell`, narrowed by the margins; false,
  // drawing nothing, when the column has no text.
  virtual bool DrawColumn(CDC* dc, RECT* cell, int column);
  virtual bool QueryColor(COLORREF* colour);
  // An override writes its row background or selection colour.
  virtual bool GetRowColor(COLORREF* colour, bool selected);
  virtual void SendToList(WPARAM wParam, LPARAM lParam);
  virtual void PostToList(WPARAM wParam, LPARAM lParam);
  virtual bool QueryFlag();

  // The window message items send to their list box: 0 until the first
  // list box is made, which sets it.
  static UINT GetListMessage();
  static void SetListMessage(UINT message);

  TreeElement* element = nullptr;
  // The second text line of tall rows; empty stands for none.
  std::string comment;
  short iconLeft = 0;
  short textLeft = 0;
  std::string text;
  RECT textRect{0, 0, 0, 0};
  HWND listWindow = nullptr;
};
