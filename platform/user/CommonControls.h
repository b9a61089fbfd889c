/*
 * Defines the numbers and records through which a window and its common controls talk. A caller
 * drives a control with messages, often passing a record whose mask says which members count; the
 * control answers its parent with a WM_NOTIFY record that begins with NMHDR, so the receiver reads
 * the code first and then casts to the larger record. Message numbers have meaning only together
 * with the window class, since several controls reuse the same values. Image lists work
 * differently: they are used through functions, and their handles are then given to the header,
 * list, tree, tab and image combo controls by message.
 */
#pragma once
// The common controls the window system provides by class name beyond the
// standard ones: "msctls_updown32" (more follow). Their styles, messages,
// notifications (WM_NOTIFY) and records. They register with the standard
// controls.

#include "platform/user/Controls.h"

// ---- notifications ----------------------------------------------------------
constexpr UINT NM_FIRST = 0U;
// Notification codes count down from zero in unsigned arithmetic, which wraps by definition: 0U -
// 2 is 0xFFFFFFFE, the same bits as -2. Each control below starts its own block further down, so
// one WM_NOTIFY handler can tell the codes apart. Keep comparisons unsigned, as a signed copy
// widened to 64 bits would no longer match.
constexpr UINT NM_CLICK = NM_FIRST - 2;
constexpr UINT NM_DBLCLK = NM_FIRST - 3;
constexpr UINT NM_RCLICK = NM_FIRST - 5;
constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;
constexpr UINT NM_RELEASEDCAPTURE = NM_FIRST - 16;

// ---- up-down ("msctls_updown32") --------------------------------------------
#define UPDOWN_CLASS "msctls_updown32"
constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
// The two alignment bits attach the control to an edge of its buddy window, the neighbour whose
// text UDS_SETBUDDYINT keeps in step with the position.
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;
constexpr DWORD UDS_HOTTRACK = 0x0100;
// The 16-bit form packs both limits in lParam, the maximum in the low word and the minimum in the
// high word. TBM_SETRANGE packs them the other way round, so the two calls cannot share a packing
// helper.
constexpr UINT UDM_SETRANGE = WM_USER + 101;
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETACCEL = WM_USER + 107;
constexpr UINT UDM_GETACCEL = WM_USER + 108;
constexpr UINT UDM_SETBASE = WM_USER + 109;
constexpr UINT UDM_GETBASE = WM_USER + 110;
// The 32-bit forms pass the minimum in wParam and the maximum in lParam, so limits outside the
// signed 16-bit range survive. A range up to 100000 needs this message, not UDM_SETRANGE.
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;
// The block starts at -721 and the first code is one below it, so UDN_DELTAPOS is -722.
constexpr UINT UDN_FIRST = 0U - 721;
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

// One step of the acceleration table that UDM_SETACCEL takes as an array with its count. With {0,
// 1} and {2, 5}, a button held for three seconds moves by 5 at a time.
struct UDACCEL {
  UINT nSec;  // seconds the button has been held before this step applies
  UINT nInc;
};
using LPUDACCEL = UDACCEL*;

// UDN_DELTAPOS: a non-zero answer keeps the position.
struct NMUPDOWN {
  NMHDR hdr;
  // The position before the change; the proposed one is iPos + iDelta. With 10 and -1 the control
  // is about to move to 9.
  int iPos;
  // The handler may write a different step here before it returns zero, and the control then
  // applies that step.
  int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

// ---- header ("SysHeader32") -------------------------------------------------
#define WC_HEADER "SysHeader32"
constexpr DWORD HDS_HORZ = 0x0000;
constexpr DWORD HDS_BUTTONS = 0x0002;
constexpr DWORD HDS_HOTTRACK = 0x0004;
constexpr DWORD HDS_HIDDEN = 0x0008;
constexpr DWORD HDS_DRAGDROP = 0x0040;
constexpr DWORD HDS_FULLDRAG = 0x0080;
constexpr UINT HDI_WIDTH = 0x0001;
// Width and height share one bit because HDITEM has a single cxy member for both; a horizontal
// header reads it as the width.
constexpr UINT HDI_HEIGHT = HDI_WIDTH;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_BITMAP = 0x0010;
constexpr UINT HDI_IMAGE = 0x0020;
constexpr UINT HDI_ORDER = 0x0080;
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
// Alignment is a two-bit value, not separate flags. Mask fmt with this before comparing, since
// HDF_LEFT is zero and cannot be found with a bit test.
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_SORTDOWN = 0x0200;
constexpr int HDF_SORTUP = 0x0400;
constexpr int HDF_IMAGE = 0x0800;
constexpr int HDF_BITMAP = 0x2000;
constexpr int HDF_STRING = 0x4000;
constexpr int HDF_OWNERDRAW = 0x8000;
constexpr UINT ODT_HEADER = 100;
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_INSERTITEM = HDM_FIRST + 1;
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
constexpr UINT HDM_GETITEM = HDM_FIRST + 3;
constexpr UINT HDM_SETITEM = HDM_FIRST + 4;
constexpr UINT HDM_LAYOUT = HDM_FIRST + 5;
constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
constexpr UINT HDM_SETIMAGELIST = HDM_FIRST + 8;
constexpr UINT HDM_GETIMAGELIST = HDM_FIRST + 9;
// An item's index and its place on screen differ once columns have been dragged. This turns a
// left-to-right position into the index that the other item messages expect; the order array
// messages carry the whole mapping.
constexpr UINT HDM_ORDERTOINDEX = HDM_FIRST + 15;
constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17;
constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18;
constexpr UINT HDN_FIRST = 0U - 300;
// Sent before the change takes effect, so a non-zero answer refuses it; HDN_ITEMCHANGED comes
// afterwards and can no longer stop it.
constexpr UINT HDN_ITEMCHANGING = HDN_FIRST - 0;
constexpr UINT HDN_ITEMCHANGED = HDN_FIRST - 1;
constexpr UINT HDN_ITEMCLICK = HDN_FIRST - 2;
constexpr UINT HDN_ITEMDBLCLICK = HDN_FIRST - 3;
constexpr UINT HDN_DIVIDERDBLCLICK = HDN_FIRST - 5;
constexpr UINT HDN_BEGINTRACK = HDN_FIRST - 6;
constexpr UINT HDN_ENDTRACK = HDN_FIRST - 7;
constexpr UINT HDN_TRACK = HDN_FIRST - 8;
constexpr UINT HDN_BEGINDRAG = HDN_FIRST - 10;
constexpr UINT HDN_ENDDRAG = HDN_FIRST - 11;
// Hit-test results are bits, returned in HDHITTESTINFO::flags. The outside directions can combine,
// so a point above and to the left gives 0x0100 | 0x0800 = 0x0900.
constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
constexpr UINT HHT_ONDIVIDER = 0x0004;
constexpr UINT HHT_ONDIVOPEN = 0x0008;
constexpr UINT HHT_ABOVE = 0x0100;
constexpr UINT HHT_BELOW = 0x0200;
constexpr UINT HHT_TORIGHT = 0x0400;
constexpr UINT HHT_TOLEFT = 0x0800;

LUMIRA_DECLARE_HANDLE(HIMAGELIST);

// One header item, for both setting and getting. Only members whose HDI_ bit is in mask take part,
// so fill mask first; a member set without its bit is ignored.
struct HDITEM {
  UINT mask;
  int cxy;
  LPSTR pszText;
  HBITMAP hbm;
  // The size of the pszText buffer in characters when text is fetched. The caller supplies that
  // buffer and must set both members before asking for HDI_TEXT.
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
};
using LPHDITEM = HDITEM*;

// The caller fills pt in the header's client coordinates; HDM_HITTEST fills the other two members.
struct HDHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
};
using LPHDHITTESTINFO = HDHITTESTINFO*;

// Used with HDM_LAYOUT to place a header inside its parent. The caller supplies both records: prc
// goes in as the room available and comes back without the strip the header takes, while pwpos
// receives the position to hand to SetWindowPos.
struct HDLAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
};
using LPHDLAYOUT = HDLAYOUT*;

// HDN_ notifications: the item, the mouse button (0 left) and, where the
// notice carries one, the item's values (the new ones while changing).
struct NMHEADER {
  NMHDR hdr;
  int iItem;
  int iButton;
  // May be null for notices that carry no values, so test it before reading, and then check its
  // mask before using a member.
  HDITEM* pitem;
};
using LPNMHEADER = NMHEADER*;

// ---- image lists ------------------------------------------------------------
// A list of equally sized images, kept with their transparency, drawn
// through the GDI layer. Handles belong to the process until destroyed.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
// The depth flags equal their bits per pixel: 0x0018 is 24 and 0x0020 is 32. They form a value
// rather than independent bits; only ILC_MASK is meant to be combined with them.
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILS_NORMAL = 0x0000;
constexpr UINT ILS_SCALE = 0x0100;  // draw the image stretched to the given size
// Both special colours have a non-zero top byte, which an ordinary RGB colour leaves zero, so they
// cannot be mistaken for a real one. CLR_NONE as the background means that images are drawn with
// their transparency; CLR_DEFAULT leaves the choice to the list.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// The full argument set for ImageList_DrawIndirect. Zero the record and set cbSize to its size
// before filling the rest, so that members left alone carry their neutral value.
struct IMAGELISTDRAWPARAMS {
  DWORD cbSize;
  HIMAGELIST himl;
  int i;
  HDC hdcDst;
  int x, y;
  int cx, cy;  // the size drawn: the image's when 0
  // The offset inside the image at which drawing starts, for showing just a part of it.
  int xBitmap, yBitmap;
  COLORREF rgbBk, rgbFg;
  UINT fStyle;
  DWORD dwRop;
  DWORD fState;  // ILS_SCALE: cx, cy stretch the whole image
  DWORD Frame;
  COLORREF crEffect;
};

// Every image in the list has the size cx by cy. The initial and grow counts govern room reserved
// and added, not the number of images: a new list holds none until something is added. Include
// ILC_MASK when images need a separate transparency mask.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// A control that still uses the list must be given another or none first, because it holds just
// the handle.
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the images of a bitmap (its width in image widths, side by side);
// the mask's white pixels are transparent. The index of the first added, -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same with the pixels of `maskColour` transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
// Replaces image `index` by the icon, or adds it for -1; the index, -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
// Passing -1 selects the append case of ImageList_ReplaceIcon, so the result is the new image's
// index, or -1 on failure.
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
// Images after the removed one move down by one, so indices stored in items go stale: after
// removing 2, the former 3 is 2. Remove from the highest index down when deleting several.
BOOL ImageList_Remove(HIMAGELIST list, int index);  // -1: all
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);  // removes every image
// Returns the previous colour, which lets a caller restore it after a temporary change.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
// dx, dy: the part of the image drawn from its top-left corner (0: all).
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* params);
// A new icon of the image; the caller destroys it.
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);

// ---- custom drawing ---------------------------------------------------------
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_ITEM = 0x00010000;
// Stages are compared as whole values, not tested bit by bit. An item's prepaint is 0x00010001,
// and a list view's subitem adds CDDS_SUBITEM to give 0x00030001; a test for CDDS_PREPAINT alone
// would match all three.
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr DWORD CDDS_SUBITEM = 0x00020000;
constexpr LRESULT CDRF_DODEFAULT = 0x00;
constexpr LRESULT CDRF_NEWFONT = 0x02;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x04;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
// Item stages arrive only if the handler returns this from CDDS_PREPAINT. Answering CDRF_DODEFAULT
// there ends the exchange for that paint cycle.
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
// Shares the value of CDRF_NOTIFYITEMDRAW; the stage being answered tells them apart. Returned
// from an item's prepaint it asks for the subitems.
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_GRAYED = 0x0002;
constexpr UINT CDIS_DISABLED = 0x0004;
constexpr UINT CDIS_FOCUS = 0x0010;

// The common start of custom drawing notices. The handler draws in hdc or changes its font and
// colours, then answers with CDRF_ values that decide what the control still does itself.
struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  // What is being drawn, in the control's own terms: an item index in a list view, an item handle
  // in a tree view, one of the TBCD_ parts in a trackbar.
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// ---- list view ("SysListView32"), report view -------------------------------
#define WC_LISTVIEW "SysListView32"
constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
// The view is a two-bit value. LVS_LIST (3) contains the LVS_REPORT bit (1), so compare (style &
// LVS_TYPEMASK) with the wanted view; a plain test for LVS_REPORT would accept the list view too.
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SORTASCENDING = 0x0010;
constexpr DWORD LVS_SORTDESCENDING = 0x0020;
constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
constexpr DWORD LVS_EDITLABELS = 0x0200;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x0010;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
constexpr UINT ODT_LISTVIEW = 102;
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_GETITEM = LVM_FIRST + 5;
constexpr UINT LVM_SETITEM = LVM_FIRST + 6;
constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
// Walks items by LVNI_ criteria. Start from -1 to include item 0, then pass each result back in
// until -1 is returned; that loop visits the selected items when LVNI_SELECTED is given.
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
constexpr UINT LVM_EDITLABEL = LVM_FIRST + 23;
constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;
constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;
constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 26;
constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
// Changes the state bits named in LVITEM::stateMask and leaves the others. To clear a selection,
// set stateMask to LVIS_SELECTED and state to 0; with a zero stateMask nothing changes.
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;
constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;
// The PFNLVCOMPARE callback receives the two items' lParam values, not their indices, so items
// need a distinguishing lParam before sorting. A negative result puts the first ahead, a positive
// one puts it after.
constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
// Extended styles travel by this message rather than through the window's style bits. wParam is a
// mask of the bits to change, and zero there means that lParam replaces them all.
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;
constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
constexpr UINT LVM_SETCOLUMNORDERARRAY = LVM_FIRST + 58;
constexpr UINT LVM_GETCOLUMNORDERARRAY = LVM_FIRST + 59;
constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_INDENT = 0x0010;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_CUT = 0x0004;
constexpr UINT LVIS_DROPHILITED = 0x0008;
constexpr UINT LVIS_OVERLAYMASK = 0x0F00;
// Bits 12 to 15 hold a one-based state image number, with zero meaning none. INDEXTOSTATEIMAGEMASK
// below builds the value.
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr UINT LVCF_IMAGE = 0x0010;
constexpr UINT LVCF_ORDER = 0x0020;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr UINT LVNI_ABOVE = 0x0100;
constexpr UINT LVNI_BELOW = 0x0200;
// For LVM_GETITEMRECT the wanted part goes into the rectangle's left member before the call, and
// the same rectangle is overwritten with the answer. Set it again for each call in a loop.
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr int LVIR_SELECTBOUNDS = 3;
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
// The union is 0x000E. Bit 0x0008 also serves as LVHT_ABOVE, so flags alone cannot tell a state
// icon from a point above the client area; iItem decides, being -1 when no item was hit.
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
constexpr UINT LVHT_ABOVE = 0x0008;
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
constexpr UINT LVN_FIRST = 0U - 100;
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
constexpr UINT LVN_BEGINLABELEDIT = LVN_FIRST - 5;
constexpr UINT LVN_ENDLABELEDIT = LVN_FIRST - 6;
constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;

// An item or one of its subitems, selected by iItem and iSubItem, where subitem 0 is the item
// itself. The LVIF_ bits in mask choose the members used, in both directions.
struct LVITEM {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  // The owner's value for the item. It stays with the item when sorting changes the index, which
  // makes it the dependable link to the owner's data.
  LPARAM lParam;
  int iIndent;
};
using LPLVITEM = LVITEM*;

// Follows the same mask scheme as LVITEM but with LVCF_ bits, whose values differ: text is 0x0004
// here and 0x0001 there.
struct LVCOLUMN {
  UINT mask;
  int fmt;
  int cx;
  LPSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};
using LPLVCOLUMN = LVCOLUMN*;

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

// Describes a change to an item. For a state change, compare uOldState with uNewState: a newly
// selected item has LVIS_SELECTED in the new value and not in the old. An iItem of -1 means that
// the change applies to all items.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// NM_CLICK, NM_DBLCLK and NM_RCLICK of a list view.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  // Comes after members that match NMLISTVIEW in type and order, and holds the modifier keys held
  // down during the click.
  UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

// LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT (pszText null when the edit was cancelled).
struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

// Starts with NMCUSTOMDRAW, so the record can be read as the general one first. Colours written
// here during a prepaint stage are used by the control for its own text drawing.
struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  // Meaningful when the stage includes CDDS_SUBITEM; it names the column being drawn.
  int iSubItem;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortParam);

// ---- tooltips ("tooltips_class32") ------------------------------------------
#define TOOLTIPS_CLASS "tooltips_class32"
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
// With this flag the tooltip watches the tool's window for mouse messages itself. Without it the
// owner has to pass them on with TTM_RELAYEVENT, or the tip never appears.
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRANSPARENT = 0x0100;
constexpr UINT TTF_NOTBUTTON = 0x80000000;  // the class library's own mark: not a button's tip
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOL = WM_USER + 4;
constexpr UINT TTM_DELTOOL = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECT = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLINFO = WM_USER + 8;
constexpr UINT TTM_GETTEXT = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;
constexpr UINT TTN_FIRST = 0U - 520;
constexpr UINT TTN_GETDISPINFO = TTN_FIRST - 0;
constexpr UINT TTN_NEEDTEXT = TTN_GETDISPINFO;
constexpr UINT TTN_NEEDTEXTA = TTN_GETDISPINFO;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;
// A marker to compare against, never a string to read. It is a macro because a reinterpret_cast is
// not allowed in a constant expression, so a constexpr pointer could not hold it; the TVI_ values
// follow the same pattern.
#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPSTR>(static_cast<intptr_t>(-1)))

// Describes a tool when adding it and identifies it later: hwnd and uId together are the key, so
// TTM_DELTOOL and TTM_UPDATETIPTEXT need the same pair that TTM_ADDTOOL was given. Set cbSize
// first.
struct TOOLINFO {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;      // the window that holds the tool and hears its notices
  UINT_PTR uId;   // with TTF_IDISHWND: the tool's own window
  RECT rect;      // the tool's area in `hwnd`'s client coordinates (without TTF_IDISHWND)
  HINSTANCE hinst;
  LPSTR lpszText;  // LPSTR_TEXTCALLBACK: asked with TTN_NEEDTEXT when shown
  LPARAM lParam;
};
using LPTOOLINFO = TOOLINFO*;

// TTN_NEEDTEXT: the answer goes to lpszText (or szText, or a string
// resource of hinst named by lpszText).
struct NMTTDISPINFO {
  NMHDR hdr;
  LPSTR lpszText;
  // Holds 79 characters and the terminating null. For longer text point lpszText at a buffer that
  // remains valid after the handler returns, not at a local array.
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
using LPNMTTDISPINFO = NMTTDISPINFO*;
using TOOLTIPTEXT = NMTTDISPINFO;

// ---- tree view ("SysTreeView32") --------------------------------------------
#define WC_TREEVIEW "SysTreeView32"
LUMIRA_DECLARE_HANDLE(HTREEITEM);
// These markers stand in for item handles in TVINSERTSTRUCT and point to no item. TVI_ROOT belongs
// in hParent, the other three in hInsertAfter.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFD)))
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_CHECKBOXES = 0x0100;
constexpr DWORD TVS_TRACKSELECT = 0x0200;
constexpr DWORD TVS_SINGLEEXPAND = 0x0400;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_CUT = 0x0004;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDEDONCE = 0x0040;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
// Moves a one-based image number into the bits of TVIS_STATEIMAGEMASK: 2 becomes 0x2000. Four bits
// are available, so the range is 0 to 15; 16 would give 0x10000, outside the mask.
inline UINT INDEXTOSTATEIMAGEMASK(UINT index) { return index << 12; }
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
// Equals TVE_COLLAPSE | TVE_EXPAND, so compare the action as a value; a bit test for TVE_EXPAND
// would also match a toggle.
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr UINT TVGN_DROPHILITE = 0x0008;
// The caret is the selected item. Used with TVM_GETNEXTITEM it reads the selection, and with
// TVM_SELECTITEM it sets it.
constexpr UINT TVGN_CARET = 0x0009;
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
// Joins the icon, label and state icon bits: 0x0002 | 0x0004 | 0x0040 = 0x0046. Indent, button and
// the space to the right are left out, so a click on the expand button is not a click on the item.
constexpr UINT TVHT_ONITEM = 0x0046;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ABOVE = 0x0100;
constexpr UINT TVHT_BELOW = 0x0200;
constexpr UINT TVHT_TORIGHT = 0x0400;
constexpr UINT TVHT_TOLEFT = 0x0800;
constexpr int TVSIL_NORMAL = 0;
constexpr int TVSIL_STATE = 2;
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;
constexpr UINT TV_FIRST = 0x1100;
constexpr UINT TVM_INSERTITEM = TV_FIRST + 0;
constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
constexpr UINT TVM_EXPAND = TV_FIRST + 2;
constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
constexpr UINT TVM_SETINDENT = TV_FIRST + 7;
constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
constexpr UINT TVM_GETITEM = TV_FIRST + 12;
constexpr UINT TVM_SETITEM = TV_FIRST + 13;
constexpr UINT TVM_GETVISIBLECOUNT = TV_FIRST + 16;
constexpr UINT TVM_HITTEST = TV_FIRST + 17;
constexpr UINT TVM_SORTCHILDREN = TV_FIRST + 19;
constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
constexpr UINT TVM_GETITEMHEIGHT = TV_FIRST + 28;
constexpr UINT TVM_GETITEMSTATE = TV_FIRST + 39;
constexpr UINT TVN_FIRST = 0U - 400;
// A non-zero answer keeps the old selection. TVN_ITEMEXPANDING can be refused in the same way, and
// is a common place to add children just before they show.
constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1;
constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2;
constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 5;
constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 6;
constexpr UINT TVN_DELETEITEM = TVN_FIRST - 9;
constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;

// Selects its members with TVIF_ bits in mask. Unlike list view items, tree items are addressed by
// handle, so hItem must be set before TVM_GETITEM or TVM_SETITEM.
struct TVITEM {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  // Non-zero shows an expand button even before children exist, which allows them to be inserted
  // when the item is first expanded.
  int cChildren;
  LPARAM lParam;
};
using LPTVITEM = TVITEM*;

// hParent and hInsertAfter choose the place and item supplies the content. The handle returned by
// TVM_INSERTITEM is what later calls, including inserts beneath it, need.
struct TVINSERTSTRUCT {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  TVITEM item;
};
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;

struct TVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;

struct NMTREEVIEW {
  NMHDR hdr;
  // Its meaning follows the code in hdr: a TVC_ cause for selection changes, a TVE_ action for
  // expanding.
  UINT action;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;

// TVN_KEYDOWN: a non-zero answer means the owner handled the key.
struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

// ---- trackbar ("msctls_trackbar32") -----------------------------------------
#define TRACKBAR_CLASS "msctls_trackbar32"
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_TOP = 0x0004;
constexpr DWORD TBS_BOTTOM = 0x0000;
// The same bit as TBS_TOP; orientation decides which edge it means. TBS_RIGHT, TBS_BOTTOM and
// TBS_HORZ are zero, so they are recognised by the absence of the opposite bit.
constexpr DWORD TBS_LEFT = 0x0004;
constexpr DWORD TBS_RIGHT = 0x0000;
constexpr DWORD TBS_BOTH = 0x0008;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr DWORD TBS_ENABLESELRANGE = 0x0020;
constexpr DWORD TBS_NOTHUMB = 0x0080;
constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETTIC = WM_USER + 4;
constexpr UINT TBM_SETPOS = WM_USER + 5;
// lParam holds the minimum in the low word and the maximum in the high word, which limits both to
// 16 bits. TBM_SETRANGEMIN and TBM_SETRANGEMAX take a full value each.
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_CLEARTICS = WM_USER + 9;
constexpr UINT TBM_SETSEL = WM_USER + 10;
constexpr UINT TBM_GETNUMTICS = WM_USER + 16;
constexpr UINT TBM_GETSELSTART = WM_USER + 17;
constexpr UINT TBM_GETSELEND = WM_USER + 18;
constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;
constexpr UINT TBM_GETCHANNELRECT = WM_USER + 26;
// These arrive in the low word of wParam with WM_HSCROLL or WM_VSCROLL, not with WM_NOTIFY. The
// high word carries a position for TB_THUMBPOSITION and TB_THUMBTRACK; for the rest, ask with
// TBM_GETPOS.
constexpr int TB_LINEUP = 0;
constexpr int TB_LINEDOWN = 1;
constexpr int TB_PAGEUP = 2;
constexpr int TB_PAGEDOWN = 3;
constexpr int TB_THUMBPOSITION = 4;
constexpr int TB_THUMBTRACK = 5;
constexpr int TB_TOP = 6;
constexpr int TB_BOTTOM = 7;
constexpr int TB_ENDTRACK = 8;
// Part numbers for NMCUSTOMDRAW::dwItemSpec, not flags: the channel is 3, which is not ticks and
// thumb together.
constexpr DWORD_PTR TBCD_TICS = 0x0001;
constexpr DWORD_PTR TBCD_THUMB = 0x0002;
constexpr DWORD_PTR TBCD_CHANNEL = 0x0003;

// ---- tab control ("SysTabControl32") ----------------------------------------
#define WC_TABCONTROL "SysTabControl32"
constexpr DWORD TCS_BUTTONS = 0x0100;
constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
constexpr DWORD TCS_FOCUSNEVER = 0x8000;
constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
constexpr UINT ODT_TAB = 101;
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
// This is 0x0008, while LVIF_PARAM and TVIF_PARAM are 0x0004, so mask bits must not be carried
// over between controls.
constexpr UINT TCIF_PARAM = 0x0008;
constexpr UINT TCIF_STATE = 0x0010;
constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2;
constexpr UINT TCM_SETIMAGELIST = TCM_FIRST + 3;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEM = TCM_FIRST + 5;
constexpr UINT TCM_SETITEM = TCM_FIRST + 6;
constexpr UINT TCM_INSERTITEM = TCM_FIRST + 7;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
// Changing the tab by message does not send TCN_SELCHANGE, so code that swaps pages in that
// handler has to do it itself after this call.
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
constexpr UINT TCM_HITTEST = TCM_FIRST + 13;
// Converts between the control's outer rectangle and the area left for a page: a false wParam goes
// from outer to inner, a true one back.
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
constexpr UINT TCM_SETITEMSIZE = TCM_FIRST + 41;
constexpr UINT TCN_FIRST = 0U - 550;
constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;
constexpr UINT TCHT_NOWHERE = 0x0001;
constexpr UINT TCHT_ONITEMICON = 0x0002;
constexpr UINT TCHT_ONITEMLABEL = 0x0004;
constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

struct TCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
using LPTCITEM = TCITEM*;

// Has no item member: the index is the result of TCM_HITTEST itself, -1 when the point is on no
// tab.
struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};

// ---- status bar ("msctls_statusbar32") --------------------------------------
#define STATUSCLASSNAME "msctls_statusbar32"
constexpr DWORD SBARS_SIZEGRIP = 0x0100;
constexpr UINT SB_SETTEXT = WM_USER + 1;
constexpr UINT SB_GETTEXT = WM_USER + 2;
constexpr UINT SB_GETTEXTLENGTH = WM_USER + 3;
// Takes the number of parts and an array of right edges, not widths. Edges {100, 250, -1} give
// parts 100 and 150 wide, and a last one reaching to the end of the bar.
constexpr UINT SB_SETPARTS = WM_USER + 4;
constexpr UINT SB_GETPARTS = WM_USER + 6;
constexpr UINT SB_GETBORDERS = WM_USER + 7;
constexpr UINT SB_SETMINHEIGHT = WM_USER + 8;
constexpr UINT SB_SIMPLE = WM_USER + 9;
constexpr UINT SB_GETRECT = WM_USER + 10;
constexpr UINT SB_ISSIMPLE = WM_USER + 14;
// Drawing types are combined with the part index in SB_SETTEXT's wParam. The index uses the low
// byte, so part 2 drawn by the owner is 0x1002, and SB_SIMPLEID (0xFF) still fits.
constexpr WPARAM SBT_OWNERDRAW = 0x1000;
constexpr WPARAM SBT_NOBORDERS = 0x0100;
constexpr WPARAM SBT_POPOUT = 0x0200;
constexpr WPARAM SB_SIMPLEID = 0x00FF;

// ---- month calendar ("SysMonthCal32") and date-time picker ("SysDateTimePick32")
#define MONTHCAL_CLASS "SysMonthCal32"
#define DATETIMEPICK_CLASS "SysDateTimePick32"
constexpr UINT MCM_FIRST = 0x1000;
constexpr UINT MCM_GETCURSEL = MCM_FIRST + 1;
constexpr UINT MCM_SETCURSEL = MCM_FIRST + 2;
constexpr UINT MCN_FIRST = 0U - 746;
constexpr UINT MCN_SELCHANGE = MCN_FIRST - 3;  // -749
constexpr UINT MCN_SELECT = MCN_FIRST;         // -746
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
// Contains the DTS_UPDOWN bit (0x0008 | 0x0001), so a time picker has spin buttons. Test for it
// with (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT, as a non-zero result alone would also accept a
// date picker with DTS_UPDOWN.
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
constexpr UINT DTM_FIRST = 0x1000;
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8;
// Zero means that a date is present, so the result of DTM_GETSYSTEMTIME must not be read as a true
// or false success value.
constexpr WPARAM GDT_VALID = 0;
constexpr WPARAM GDT_NONE = 1;
constexpr LRESULT GDT_ERROR = -1;
constexpr UINT DTN_FIRST = 0U - 760;
// This block counts upwards from its base, unlike most above: -760 + 1 is -759, and the drop-down
// and close-up codes are -754 and -753.
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST + 1;  // -759
constexpr UINT DTN_DROPDOWN = DTN_FIRST + 6;
constexpr UINT DTN_CLOSEUP = DTN_FIRST + 7;

struct NMSELCHANGE {
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
};
using NMSELECT = NMSELCHANGE;

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID or GDT_NONE
  // Read this only when dwFlags is GDT_VALID; with GDT_NONE the user has cleared the date, which
  // DTS_SHOWNONE permits.
  SYSTEMTIME st;
};


// ---- combo box with images ("ComboBoxEx32") ---------------------------------
#define WC_COMBOBOXEX "ComboBoxEx32"
constexpr UINT CBEIF_TEXT = 0x0001;
constexpr UINT CBEIF_IMAGE = 0x0002;
constexpr UINT CBEIF_SELECTEDIMAGE = 0x0004;
constexpr UINT CBEIF_OVERLAY = 0x0008;
constexpr UINT CBEIF_INDENT = 0x0010;
constexpr UINT CBEIF_LPARAM = 0x0020;
constexpr UINT CBEM_INSERTITEM = WM_USER + 1;
constexpr UINT CBEM_SETIMAGELIST = WM_USER + 2;
constexpr UINT CBEM_GETIMAGELIST = WM_USER + 3;
constexpr UINT CBEM_GETITEM = WM_USER + 4;
constexpr UINT CBEM_SETITEM = WM_USER + 5;
// Reuses the plain combo box message, so its number lies outside the WM_USER run of its
// neighbours.
constexpr UINT CBEM_DELETEITEM = CB_DELETESTRING;
constexpr UINT CBEM_GETCOMBOCONTROL = WM_USER + 6;
constexpr UINT CBEM_GETEDITCONTROL = WM_USER + 7;

struct COMBOBOXEXITEM {
  UINT mask;
  // A zero-based index, or -1: when inserting, that appends the item, and for CBEM_GETITEM and
  // CBEM_SETITEM it means the item shown in the edit part.
  INT_PTR iItem;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int iOverlay;
  int iIndent;
  LPARAM lParam;
};
using PCOMBOBOXEXITEM = COMBOBOXEXITEM*;
