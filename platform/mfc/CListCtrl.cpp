/*
 * Drives a list view through LVM_ messages: simple arguments go straight into the message, while
 * text, item data and state travel in an LVITEM or LVCOLUMN built on the stack. Rows and columns
 * stay in the control; the object adds only m_header and m_edit, whose handles are refreshed when
 * GetHeaderCtrl, EditLabel or GetEditControl is called. WM_DRAWITEM notifications end in DrawItem,
 * others in CWnd.
 */
#include "platform/mfc/CListCtrl.h"

#include <vector>

#include "platform/mfc/CImageList.h"

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem) {
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_FMT;
  c.pszText = const_cast<LPSTR>(heading);
  c.fmt = format;
  // A negative width or subItem leaves its mask bit off, so the control ignores that field; width
  // 0 is sent as a real zero width.
  if (width >= 0) c.mask |= LVCF_WIDTH, c.cx = width;
  if (subItem >= 0) c.mask |= LVCF_SUBITEM, c.iSubItem = subItem;
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)));
}

BOOL CListCtrl::DeleteColumn(int column) {
  return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)));
}
int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}
BOOL CListCtrl::SetColumnWidth(int column, int width) {
  // Only the low 16 bits of width are sent, so LVSCW_AUTOSIZE (-1) goes as 0xFFFF.
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
}
BOOL CListCtrl::GetColumnOrderArray(LPINT order, int count) {
  // Each column has one header item, so a negative count is resolved by asking the header; order
  // must hold that many ints.
  if (count < 0) count = static_cast<int>(::SendMessage(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)),
                                                        HDM_GETITEMCOUNT, 0, 0));
  return static_cast<BOOL>(
      SendMessage(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}
BOOL CListCtrl::SetColumnOrderArray(int count, LPINT order) {
  return static_cast<BOOL>(
      SendMessage(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}

int CListCtrl::InsertItem(int item, LPCSTR text) {
  LVITEM i{};
  i.mask = LVIF_TEXT;
  i.iItem = item;
  i.pszText = const_cast<LPSTR>(text);
  // iSubItem must stay 0 for an insertion; the other columns of the row are filled afterwards with
  // SetItemText.
  return InsertItem(&i);
}

int CListCtrl::InsertItem(const LVITEM* item) {
  return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::SetItem(const LVITEM* item) {
  return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::GetItem(LVITEM* item) const {
  return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text) {
  LVITEM i{};
  // LVM_SETITEMTEXT takes the row from wParam, so iItem and mask can stay zero.
  i.iSubItem = subItem;
  i.pszText = const_cast<LPSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i)));
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  // Grows the buffer until the text fits.
  for (int size = 256; size <= (1 << 20); size *= 4) {
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    LVITEM i{};
    i.iSubItem = subItem;
    i.pszText = buffer.data();
    i.cchTextMax = size;
    const auto length =
        static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i)));
    // The reply counts copied chars and does not say whether text was cut, so a reply within four
    // of the size leads to another try. A 300-char text yields at most 255 at size 256, fails 255
    // < 252, then passes 300 < 1020 at size 1024.
    if (length < size - 4) return CString(buffer.data());
  }
  // Text too long even for the last size, 1048576, gives an empty string, not a cut one.
  return CString();
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  LVITEM i{};
  i.mask = LVIF_PARAM;
  i.iItem = item;
  i.lParam = static_cast<LPARAM>(data);
  return SetItem(&i);
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEM i{};
  i.mask = LVIF_PARAM;
  i.iItem = item;
  // 0 stands for both a failed read and stored data of 0.
  return GetItem(&i) ? static_cast<DWORD_PTR>(i.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEM i{};
  // Only bits set in mask change: state 0 with mask LVIS_SELECTED deselects. Item -1 applies the
  // change to every row.
  i.state = state;
  i.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i)));
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask));
}
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
int CListCtrl::GetSelectedCount() const { return static_cast<int>(SendMessage(LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetNextItem(int item, int flags) const {
  // The search excludes the item given, so a walk starts at -1 and feeds each result back until -1
  // returns.
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), MAKELPARAM(flags, 0)));
}
BOOL CListCtrl::DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
BOOL CListCtrl::Scroll(CSize size) {
  return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}
BOOL CListCtrl::EnsureVisible(int item, BOOL partialOk) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  if (!rect) return FALSE;
  // The control reads the wanted part (such as LVIR_BOUNDS) from left before overwriting the
  // rectangle.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, CRect& rect) const {
  // On the way in, left carries the area code and top the sub-item index; the result overwrites
  // both.
  rect.left = area;
  rect.top = subItem;
  return static_cast<BOOL>(
      SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect))));
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) {
  return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  // Asked afresh on each call, so m_header follows the control's current header window; callers
  // share the one object.
  m_header.m_hWnd = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  return m_header.m_hWnd ? &m_header : nullptr;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  // The zero wParam mask means the whole extended style is replaced; to add a bit, combine it with
  // GetExtendedStyle() first.
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

CEdit* CListCtrl::EditLabel(int item) {
  // Null means editing did not start. m_edit is shared with GetEditControl, so a later call to
  // either re-points the same object.
  m_edit.m_hWnd = reinterpret_cast<HWND>(SendMessage(LVM_EDITLABEL, static_cast<WPARAM>(item)));
  return m_edit.m_hWnd ? &m_edit : nullptr;
}

CEdit* CListCtrl::GetEditControl() const {
  m_edit.m_hWnd = reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL));
  return m_edit.m_hWnd ? &m_edit : nullptr;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
  // compare receives the two rows' item data, not their indexes, with data as its third argument.
  return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}

CImageList* CListCtrl::SetImageList(CImageList* images, int kind) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
      LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr))));
}

BOOL CListCtrl::SetBkColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, colour)); }

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (result) *result = TRUE;
  return TRUE;
}
