/*
 * Lays out a tree-list control inside a parent window and turns a view style number into the
 * control's style bits, view mode and tile flow. The areas are kept as rectangles in the parent's
 * coordinates: Create sets them, Layout stretches them when the client size changes, and
 * ApplyLayout moves them along with the window and hands them to the control. SetViewStyle builds
 * the control's style word from m_controlStyle and finishes with ApplyLayout. The tile size and
 * the view style can be set before there is a control; Create makes the control and then applies
 * the stored view style.
 */
#include "skin/treelist/CRV_RVTLCView.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWnd.h"
#include "platform/registry/Profile.h"
#include "platform/user/User.h"
#include "skin/treelist/CHeadCtrlBase.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {

constexpr DWORD kCreateStyle = 0x00F28007;
constexpr DWORD kVScrollBit = 0x100, kHScrollBit = 0x200, kRVTLCViewHeaderBit = 0x400;
constexpr DWORD kTallRows = 0x10000;
constexpr DWORD kSmoothBit = 0x20000000;
constexpr DWORD kExWithSmooth = 0x200, kExIcons = 0x8000;
constexpr int kHeaderHeight = 18;

// The mask bits in the order in which GetColor lets the last match win.
constexpr DWORD kColourOrder[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x800, 0x1000, 0x40, 0x80, 0x100, 0x200, 0x400,
                                  0x2000};

// Turns a one-bit mask into its place in m_colours: 0x1 gives 0 and 0x2000 gives 13, the last of
// the kColourCount slots.
int IndexOf(DWORD bit) {
  int index = 0;
  while (bit > 1) {
    bit >>= 1;
    ++index;
  }
  return index;
}

// "r,g,b[,a]" with up to four decimal numbers; false for an empty value or
// a field without a number.
bool ReadColour(const char* section, const char* key, const char* file, bool withAlpha, COLORREF* out) {
  char value[256] = {};
  ::GetPrivateProfileString(section, key, "", value, sizeof value, file);
  if (value[0] == '\0') return false;
  int parts[4] = {0, 0, 0, 0};
  const char* p = value;
  // Fields left off at the end stay 0, but a comma with no number after it fails: 255,128 reads as
  // 255, 128, 0, while 255,128, gives false. strtol skips blanks before a number, so only those
  // before the comma need skipping.
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    const long number = std::strtol(p, &end, 10);
    if (end == p) return false;
    parts[i] = static_cast<int>(number);
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != ',') break;
    p = end + 1;
  }
  COLORREF colour = static_cast<COLORREF>((parts[0] & 0xFF) | ((parts[1] & 0xFF) << 8) | ((parts[2] & 0xFF) << 16));
  if (withAlpha) {
    // An alpha of 0 counts as not given and becomes 255, so 255,128,0 gives 0xFF0080FF, with red
    // in the lowest byte. A fully transparent colour cannot be asked for.
    const int alpha = (parts[3] & 0xFF) == 0 ? 255 : (parts[3] & 0xFF);
    colour |= static_cast<COLORREF>(alpha) << 24;
  }
  *out = colour;
  return true;
}

}  // namespace

CRV_RVTLCView::CRV_RVTLCView() {
  m_colours[IndexOf(kText)] = 0xFFFFFF;
  m_colours[IndexOf(kBackground)] = 0x9B3700;
  m_colours[IndexOf(kComment)] = 0x525252;
  m_colours[IndexOf(kSelBackground)] = 0xFFFFFFFF;
  m_colours[IndexOf(kSelText)] = 0x9B3700;
  m_colours[IndexOf(kPassiveSelBackground)] = 0xFFEFEFEF;
  m_colours[IndexOf(kHighlightText)] = 0xFFFFFF;
  m_colours[IndexOf(kHighlight)] = 0;
  m_colours[IndexOf(kLines)] = 0x787878;
  m_colours[IndexOf(kTileLight)] = 0xC8C8C8;
  m_colours[IndexOf(kTileDark)] = 0x787878;
  m_colours[IndexOf(kTileBand)] = static_cast<COLORREF>(-1);
  m_colours[IndexOf(kFocusMark)] = 0xFFFFFF;
  m_colours[IndexOf(kMarkedText)] = static_cast<COLORREF>(-1);
  RecomputeTileGeometry();
}

CRV_RVTLCView::~CRV_RVTLCView() {
  // Inside a destructor the virtual call reaches this class's own DestroyControl, so an override
  // in a derived view does not run here.
  DestroyControl();
  if (m_itemFont) ::DeleteObject(m_itemFont);
  for (HICON& icon : m_expandIcons) {
    if (icon) ::DestroyIcon(icon);
    icon = nullptr;
  }
  ResetCheckBoxSets();
}

// Also runs from the destructor: after a first call the null pointers make a second one skip the
// control. The items in m_items are written to here, so they must still be alive.
void CRV_RVTLCView::DestroyControl() {
  // The user's column order and widths outlive the header.
  CaptureColumnLayout();
  if (m_window) DestroyTreeListCtrl(m_window);
  m_window = nullptr;
  m_control = nullptr;
  m_parent = nullptr;
  m_viewRect = RECT{0, 0, 0, 0};
  m_pictureSources[0] = m_pictureSources[1] = nullptr;
  m_markAbove = m_markBelow = nullptr;
  m_dropHighlights.clear();
  // The elements went with the control; the items stay the list box's.
  for (auto& entry : m_items) entry.second->element = nullptr;
  m_items.clear();
  m_caret = nullptr;
}

DWORD CRV_RVTLCView::GetControlStyle() { return m_control ? m_control->GetStyle() : 0; }
DWORD CRV_RVTLCView::GetControlExStyle() { return m_control ? m_control->GetExStyle() : 0; }

int CRV_RVTLCView::Create(CWnd* parent, int left, int top, int right, int bottom, int, int, int,
                          const char* section, const char* iniFile) {
  m_parent = parent;
  m_iniPath.clear();
  m_pictureSources[0] = m_pictureSources[1] = nullptr;
  m_viewRect = RECT{left, top, right, bottom};
  m_controlStyle = kCreateStyle;

  // The areas lie 2 pixels inside the view, with 16-pixel scroll bars on the right and at the
  // bottom that leave the corner between them free. A view of 0,0,200,100 gives the header
  // 2,2,181,20, the list 3,20,180,80, the vertical bar 182,2,198,82 and the horizontal bar
  // 2,82,182,98.
  RECT inner = m_viewRect;
  ::InflateRect(&inner, -2, -2);
  m_headerRect = RECT{inner.left, inner.top, inner.right - 17, inner.top + kHeaderHeight};
  m_listRect = RECT{inner.left + 1, m_headerRect.bottom, inner.right - 18, inner.bottom - 18};
  m_vScrollRect = RECT{inner.right - 16, inner.top, inner.right, inner.bottom - 16};
  m_hScrollRect = RECT{inner.left, inner.bottom - 16, inner.right - 16, inner.bottom};
  m_controlStyle |= kVScrollBit | kHScrollBit | kRVTLCViewHeaderBit;
  m_rowHeight = 17;
  m_tileRect = RECT{0, 0, 92, 92};
  RecomputeTileGeometry();

  if (section && *section && iniFile && *iniFile) {
    struct Key {
      const char* name;
      DWORD bit;
      bool alpha;
    } keys[] = {{"TextCol", kText, false},
                {"BkgCol", kBackground, false},
                {"CmtCol", kComment, false},
                {"SelBkgCol", kSelBackground, true},
                {"SelTxtCol", kSelText, false},
                {"SelPassiveBkgCol", kPassiveSelBackground, true},
                {"LineCol", kLines, false}};
    // Defaults that follow other colours are taken after those were read.
    bool haveSelBackground = false, haveSelText = false;
    for (const Key& key : keys) {
      COLORREF colour = 0;
      if (!ReadColour(section, key.name, iniFile, key.alpha, &colour)) continue;
      m_colours[IndexOf(key.bit)] = colour;
      haveSelBackground |= key.bit == kSelBackground;
      haveSelText |= key.bit == kSelText;
    }
    // Without keys of its own the selection is the inverse of normal text: an opaque bar in the
    // text colour, with letters in the background colour.
    if (!haveSelBackground) m_colours[IndexOf(kSelBackground)] = 0xFF000000 | (m_colours[IndexOf(kText)] & 0xFFFFFF);
    if (!haveSelText) m_colours[IndexOf(kSelText)] = m_colours[IndexOf(kBackground)];
  } else {
    m_colours[IndexOf(kText)] = ::GetSysColor(COLOR_WINDOWTEXT);
    m_colours[IndexOf(kBackground)] = ::GetSysColor(COLOR_WINDOW);
    m_colours[IndexOf(kComment)] = ::GetSysColor(COLOR_GRAYTEXT);
    m_colours[IndexOf(kSelBackground)] = 0xFF000000 | ::GetSysColor(COLOR_HIGHLIGHT);
    m_colours[IndexOf(kSelText)] = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_colours[IndexOf(kPassiveSelBackground)] = 0xFF000000 | ::GetSysColor(COLOR_GRAYTEXT);
  }
  m_headerInfo.headerLineColor = m_headerInfo.headerTextColor = m_colours[IndexOf(kText)];
  m_headerInfo.flags = 0x3;

  m_window = CreateTreeListCtrl(parent, m_viewRect, "", "", 0, 0, 0, 0);
  m_control = m_window;
  if (!m_control) {
    ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, "Incompatible DLL Version! RVTLC not instantiated.", "",
                 MB_OK);
    return 1;
  }
  // SetViewStyle overwrites m_viewStyle, so the style chosen before Create is put aside. Style 3
  // has the header bit, so the header look below is applied while that bit is on; the stored style
  // comes last and decides what is shown.
  const int stored = m_viewStyle;
  SetViewStyle(3);
  SetIndent(15);
  m_control->SetItemHeight(17);
  m_control->SetBkColor(m_colours[IndexOf(kBackground)]);
  LOGFONT font{};
  font.lfHeight = -16;
  font.lfWeight = 400;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_STRING_PRECIS;
  font.lfClipPrecision = CLIP_STROKE_PRECIS;
  font.lfQuality = DRAFT_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::strcpy(font.lfFaceName, "Arial");
  SetFont(&font);
  ApplyHeaderLook();
  SetViewStyle(stored);
  return 0;
}

void CRV_RVTLCView::SetNotifyTarget(int message, CWnd* window) {
  if (m_control) m_control->SetNotifyTarget(message, window);
}

// ---------------------------------------------------------------- view styles

void CRV_RVTLCView::AddControlStyle(DWORD bits) {
  // SetViewStyle starts from m_controlStyle, so bits put only into the control would be lost at
  // the next change of style. Create resets it to kCreateStyle, so bits have to be added after
  // Create.
  m_controlStyle |= bits;
  if (m_control) m_control->SetStyle(m_control->GetStyle() | bits);
}

int CRV_RVTLCView::SetViewStyle(int style) {
  const int previous = m_viewStyle;
  m_viewStyle = style;
  if (!m_control) return 0;
  // The column layout has to be read before SetStyle, as switching a header style on replaces the
  // header window.
  CaptureColumnLayout();
  if (style < 0 || style > 8) style = 0;
  const DWORD ex = m_control->GetExStyle();
  // The header bit is taken out of this word only; m_controlStyle keeps it, and styles 2 and 3
  // take their word from there. Style 1 gets the word without a header plus kTallRows.
  DWORD s = m_controlStyle & ~kRVTLCViewHeaderBit;
  if (!(ex & kExWithSmooth)) s &= ~kSmoothBit;
  DWORD word = s;
  switch (style) {
    case 1:
      word = s | kTallRows;
      break;
    case 2:
    case 3:
      word = m_controlStyle;
      if (!(ex & kExWithSmooth)) word &= ~kSmoothBit;
      if (style == 3) word |= kTallRows;
      break;
    case 6:
      word = (ex & kExWithSmooth) ? s : (s | kSmoothBit);
      break;
    case 7:
      word = s | 0x100;
      break;
    case 8:
      word = s | 0x10100;
      break;
    default:
      break;
  }
  m_control->SetStyle(word);
  m_control->SetExStyle(style == 6 ? (ex | kExIcons) : (ex & ~kExIcons));
  switch (style) {
    case 0:
    case 1:
    case 2:
    case 3:
      m_control->SetTileFlow(1);
      m_control->SetViewMode(0);
      // The header styles need the look and the saved columns put back, since the header that had
      // them has been replaced.
      if (style >= 2) {
        ApplyHeaderLook();
        ApplyColumnLayout();
      }
      break;
    case 4: {
      m_control->SetTileFlow(1);
      m_control->SetViewModeEx(1, previous == 5);
      const SIZE cell = TileCell();
      SIZE old{};
      m_control->SetTileSize(&old, cell.cx, cell.cy);
      m_control->SetIconSize(&old, 1, cell.cx, cell.cy);
      break;
    }
    case 5:
      m_control->SetViewModeEx(1, previous == 4);
      m_control->SetTileFlow(2);
      UpdateTileSizes();
      break;
    case 6:
      m_control->SetViewModeEx(1, !(previous == 4 || previous == 6));
      m_control->SetTileFlow(2);
      break;
    case 7:
      m_control->SetViewModeEx(3, previous != 7);
      m_control->SetTileFlow(1);
      break;
    case 8:
      m_control->SetViewModeEx(3, previous != 8);
      m_control->SetTileFlow(1);
      break;
    default:
      break;
  }
  // ApplyLayout reads the header bit back from the control, so it must follow SetStyle.
  ApplyLayout();
  if (m_window) m_window->Invalidate(TRUE);
  return 1;
}

// ---------------------------------------------------------------- geometry

void CRV_RVTLCView::RecomputeTileGeometry() {
  // The cell is centred on 0,0 and adds the border on each side and two caption lines of
  // m_rowHeight. With a 92 by 92 tile, border 4 and row height 17 the cell is 100 by 134, or
  // -50,-67,50,67; the tile becomes -46,-63,46,29 and the text -46,31,46,65. Only the size of
  // m_tileRect is read, so running this again changes nothing.
  const int w = m_tileRect.right - m_tileRect.left, h = m_tileRect.bottom - m_tileRect.top;
  const int b = m_tileBorder, r = m_rowHeight;
  const int width = w + 2 * b, height = h + 2 * (b + r);
  m_tileCell = RECT{-width / 2, -height / 2, -width / 2 + width, -height / 2 + height};
  m_tileTextRect = RECT{m_tileCell.left + b, m_tileCell.bottom - 2 * r - b + 2, m_tileCell.right - b,
                        m_tileCell.bottom - b + 2};
  m_tileRect = RECT{m_tileCell.left + b, m_tileCell.top + b, m_tileCell.right - b, m_tileCell.top + b + h};
}

void CRV_RVTLCView::SetTileSize(int width, int height) {
  m_tileRect = RECT{0, 0, width, height};
  RecomputeTileGeometry();
  if (!m_control) return;
  const SIZE cell = TileCell();
  SIZE old{};
  m_control->SetTileSize(&old, cell.cx, cell.cy);
  m_control->SetIconSize(&old, 1, cell.cx, cell.cy);
  TreeElement* first = m_control->GetFirstRoot();
  if (first) {
    m_control->EnsureVisible(first);
    TreeElement* last = first;
    for (TreeElement* e = first; e; e = m_control->GetNextVisible(e)) last = e;
    m_control->EnsureVisible(last);
  }
  if (TreeElement* visible = m_control->GetFirstVisible()) m_control->EnsureVisible(visible);
  if (m_caret) m_control->EnsureVisible(m_caret);
}

void CRV_RVTLCView::SetCaptionHeight(int pixels) {
  // Only the geometry: the control learns the cell with the next tile size,
  // and a row view must not take a cell's size as its icon size.
  m_rowHeight = std::max(0, pixels);
  RecomputeTileGeometry();
}

void CRV_RVTLCView::SetSquareCell(int side) {
  // Undoes the sum in RecomputeTileGeometry: with border 4 and caption 17, a side of 100 gives a
  // 92 by 58 tile, whose cell is 100 by 100 again. A side of 42 leaves height 0, so the old size
  // stays.
  const int width = side - 2 * m_tileBorder;
  const int height = width - 2 * m_rowHeight;
  if (width > 0 && height > 0) SetTileSize(width, height);
}

void CRV_RVTLCView::Layout() {
  if (!m_window || !m_window->GetSafeHwnd()) return;
  RECT client{};
  m_window->GetClientRect(&client);
  if (m_minWidth && client.right < m_minWidth) return;
  if (m_minHeight && client.bottom < m_minHeight) return;
  // The change is measured against the last accepted size. For a view 200 wide and a client of
  // 240, dx is 40: the list gets 40 wider and the vertical bar moves 40 to the right.
  const int dx = client.right - (m_viewRect.right - m_viewRect.left);
  const int dy = client.bottom - (m_viewRect.bottom - m_viewRect.top);
  // The size tests come before the first rectangle changes: a refused size leaves them all as they
  // were, and the next call measures from there again.
  auto tooSmall = [](int size) { return size <= 5; };
  if ((m_controlStyle & kVScrollBit) && tooSmall(m_vScrollRect.bottom - m_vScrollRect.top + dy)) return;
  if ((m_controlStyle & kHScrollBit) && tooSmall(m_hScrollRect.right - m_hScrollRect.left + dx)) return;
  if (tooSmall(m_headerRect.right - m_headerRect.left + dx)) return;
  if (tooSmall(m_listRect.bottom - m_listRect.top + dy) || tooSmall(m_listRect.right - m_listRect.left + dx)) return;
  for (RECT* r : {&m_viewRect, &m_listRect, &m_extraRect}) {
    r->right += dx;
    r->bottom += dy;
  }
  m_headerRect.right += dx;
  m_hScrollRect.right += dx;
  ::OffsetRect(&m_hScrollRect, 0, dy);
  m_vScrollRect.bottom += dy;
  ::OffsetRect(&m_vScrollRect, dx, 0);
  ::OffsetRect(&m_vScrollUpperRect, dx, 0);
  ::OffsetRect(&m_hScrollLeftRect, 0, dy);
  ::OffsetRect(&m_vScrollLowerRect, dx, dy);
  ::OffsetRect(&m_hScrollRightRect, dx, dy);
  ApplyLayout();
  m_window->Invalidate(TRUE);
}

void CRV_RVTLCView::ApplyLayout() {
  if (!m_control || !m_window || !m_window->GetSafeHwnd()) return;
  const DWORD style = m_control->GetStyle();
  RECT window{};
  m_window->GetWindowRect(&window);
  if (CWnd* parent = m_window->CWnd::GetParent()) parent->ScreenToClient(&window);
  // A view moved in its parent shifts its areas by the same distance. m_visibleRect is not in the
  // list because it is worked out anew below.
  const int dx = window.left - m_viewRect.left, dy = window.top - m_viewRect.top;
  if (dx || dy) {
    for (RECT* r : {&m_viewRect, &m_listRect, &m_headerRect, &m_vScrollRect, &m_hScrollRect, &m_vScrollUpperRect,
                    &m_vScrollLowerRect, &m_hScrollLeftRect, &m_hScrollRightRect, &m_extraRect})
      ::OffsetRect(r, dx, dy);
  }
  m_control->SetPartRect(TLCP_WINDOW, &m_viewRect);
  m_visibleRect = m_listRect;
  // The control's own style decides here, because m_controlStyle keeps the header bit even in
  // styles without a header. The list then starts higher by the header's height, 18 pixels as
  // Create lays it out.
  if (style & kRVTLCViewHeaderBit) {
    m_control->SetPartRect(TLCP_HEADER, &m_headerRect);
  } else {
    m_visibleRect.top -= m_headerRect.bottom - m_headerRect.top;
  }
  if (m_control->GetExStyle() & TLCXS_REGION) m_control->SetPartRect(TLCP_REGION, &m_extraRect);
  if (m_controlStyle & kVScrollBit) {
    m_control->SetPartRect(TLCP_VSCROLL, &m_vScrollRect);
    m_control->SetPartRect(TLCP_ARROWUP, &m_vScrollUpperRect);
    m_control->SetPartRect(TLCP_ARROWDOWN, &m_vScrollLowerRect);
  }
  if (m_controlStyle & kHScrollBit) {
    m_control->SetPartRect(TLCP_HSCROLL, &m_hScrollRect);
    m_control->SetPartRect(TLCP_ARROWLEFT, &m_hScrollLeftRect);
    m_control->SetPartRect(TLCP_ARROWRIGHT, &m_hScrollRightRect);
  }
  // The view keeps the item area in control coordinates, but the control
  // takes it, like every part, in its parent's: otherwise a view away from
  // the parent's origin paints its rows off the places it hit-tests.
  RECT listPart = m_visibleRect;
  ::OffsetRect(&m_visibleRect, -m_viewRect.left, -m_viewRect.top);
  m_control->SetPartRect(TLCP_LIST | TLCP_APPLYLAYOUT, &listPart);
}

int CRV_RVTLCView::GetAreaAt(const POINT* screen) {
  if (!m_window || !screen) return -1;
  POINT p = *screen;
  m_window->ScreenToClient(&p);
  p.x += m_viewRect.left;
  p.y += m_viewRect.top;
  // Small parts are tested before the larger ones that may hold them, and the whole view last. In
  // styles without a header a point on m_headerRect goes on to the later tests.
  if (::PtInRect(&m_hScrollRightRect, p)) return 16;
  if (::PtInRect(&m_hScrollLeftRect, p)) return 9;
  if (::PtInRect(&m_vScrollLowerRect, p)) return 8;
  if (::PtInRect(&m_vScrollUpperRect, p)) return 7;
  if (::PtInRect(&m_headerRect, p) && (m_viewStyle == 2 || m_viewStyle == 3)) return 6;
  if (::PtInRect(&m_hScrollRect, p)) return 5;
  if (::PtInRect(&m_vScrollRect, p)) return 4;
  if (::PtInRect(&m_viewRect, p)) return 2;
  return 0;
}

// ---------------------------------------------------------------- look

void CRV_RVTLCView::SetColor(DWORD mask, COLORREF colour) {
  for (DWORD bit : kColourOrder)
    if (mask & bit) m_colours[IndexOf(bit)] = colour;
  if ((mask & kBackground) && m_control) m_control->SetBkColor(colour);
}

COLORREF CRV_RVTLCView::GetColor(DWORD mask) const {
  // A mask of 0x1040 gives the line colour, as 0x40 comes after 0x1000 in kColourOrder. A mask
  // without a known bit gives 0, which is also black.
  COLORREF found = 0;
  for (DWORD bit : kColourOrder)
    if (mask & bit) found = m_colours[IndexOf(bit)];
  return found;
}

void CRV_RVTLCView::SetIndent(int pixels) {
  m_indent = pixels;
  if (!m_control) return;
  m_control->SetIndent(pixels);
  RedrawControl();
}

void CRV_RVTLCView::SetRowHeight(int pixels) {
  // This is the control's item height; m_rowHeight, the caption line under tiles, is left alone.
  if (m_control) m_control->SetItemHeight(pixels);
}

SIZE CRV_RVTLCView::SetMinSize(int width, int height) {
  const SIZE old{m_minWidth, m_minHeight};
  m_minWidth = width;
  m_minHeight = height;
  return old;
}

void CRV_RVTLCView::SetInsertionMark(CRV_RVTLCViewItem* upper, CRV_RVTLCViewItem* lower) {
  // The marks are kept as elements, so an item without an element gives no mark, and null for both
  // clears them.
  m_markAbove = upper ? upper->element : nullptr;
  m_markBelow = lower ? lower->element : nullptr;
  if (!m_control) return;
  if (m_markAbove) m_control->RedrawElement(m_markAbove);
  if (m_markBelow) m_control->RedrawElement(m_markBelow);
}

void CRV_RVTLCView::HighlightDropTarget(CRV_RVTLCViewItem* item) {
  // Items gather here until a call with null drops them all at once; with none gathered that call
  // returns without a redraw.
  if (item) {
    m_dropHighlights.push_back(item);
    if (m_control && item->element) m_control->RedrawElement(item->element);
    return;
  }
  if (m_dropHighlights.empty()) return;
  m_dropHighlights.clear();
  RedrawControl();
}

void CRV_RVTLCView::RedrawControl() {
  if (m_window && m_window->GetSafeHwnd()) m_window->Invalidate(FALSE);
}
