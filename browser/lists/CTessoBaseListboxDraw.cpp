// Drawing of the list's rows in the seven view types: rows the toolkit's
// way, thumbnail cells with caption, selection frame and overlay icons,
// the rating column, hidden rows dimmed; and the list's status text.

#include <algorithm>
#include <cstdio>

#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "browser/lists/IListboxAsyncWork.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegEnum.h"
#include "mediadb/categories/CDBCategorylist.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/TileLabel.h"
#include "ui/lists/CTessoRVTLCView.h"

namespace {

constexpr UINT kPlainCaption = 0x48811;
constexpr UINT kActiveCaption = 0x2811;
// Differs from kActiveCaption only in the bit 0x400, so a height measured with it holds for a
// caption then drawn with kActiveCaption. Change the two together.
constexpr UINT kMeasureCaption = 0x2C11;
constexpr UINT kRedrawPeriod = 50;
constexpr UINT kListSummaryText = 59695, kFolderCountText = 59703;
// The categories of a file, drawn as their symbols before the column's text.
constexpr int kCategoryColumn = 28;

RECT Moved(const RECT& r, POINT by) { return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
bool TessoBaseListboxDrawIsSet(COLORREF c) { return c != CTessoBaseListbox::kNoColour; }

// Averages each channel by itself with integer division: 255 and 0 give 127.
COLORREF Mean(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// Draws `text` into `rect` with the format; answers the rectangle measured
// for a DT_CALCRECT format.
void DrawCaption(HDC dc, const CString& text, RECT* rect, UINT format) {
  ::DrawText(dc, text.GetString(), -1, rect, format);
}

DWORD AdditionalIconMask() { return static_cast<DWORD>(static_cast<int>(CYVFileItem::AdditionalIcons())); }

}  // namespace

// Rows in styles the list does not draw itself go on to the toolkit. The row's own state
// (thumbnail picture, dimmed colours) is set before any drawing, and the background work is told
// only after it.
int CTessoBaseListbox::PaintElement(CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item) {
  if (!dc || !item) return E_FAIL;
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  if (row) {
    row->SetThumbnailSubIndex(item == GetHoverItem() ? 1 : 0);
    if (row->ThumbnailHasSubItem()) {
      // A folder thumbnail shows its pictures in turn while hovered.
      row->AddRef();
      // The queue entry owns the reference just taken, so the row outlives its removal from the
      // list while it waits. A row painted twice is queued twice, with one reference for each
      // entry.
      m_redrawQueue.push_back(row);
      // One timer serves the whole queue, so it is started only while no id is held. Without a
      // window the row is queued but no timer starts.
      if (!m_redrawTimerId && GetSafeHwnd()) m_redrawTimerId = SetTimer(kRedrawTimer, kRedrawPeriod, nullptr);
    }
  }
  CRV_RVTLCView* view = GetView();
  COLORREF savedText = kNoColour;
  if (view && row && row->IsHidden()) {
    // The text colour belongs to the view and not to the row, so it is changed for this one row
    // and put back after the drawing; a return in between would leave later rows dimmed. Black
    // text on white becomes 127, 127, 127. savedText staying kNoColour means that nothing was
    // changed.
    savedText = view->GetColor(CRV_RVTLCView::kText);
    const COLORREF dim = Mean(savedText, view->GetColor(CRV_RVTLCView::kBackground));
    view->SetColor(CRV_RVTLCView::kText, dim);
    view->SetColor(CRV_RVTLCView::kHighlightText, dim);
  }
  // These are the view's style numbers, not ViewType values: 8 does not exist there. Styles 0 to 3
  // and 5 are drawn 3 pixels further right, while the tile styles 4, 6 and 8 get the full cell.
  const int style = view ? view->GetViewStyle() : 0;
  RECT moved = rect;
  moved.left += 3;
  int result = 0;
  if (style == 0 || style == 1) {
    DrawItemText(dc, moved, flags, item);
  } else if (style == 2 || style == 3 || style == 5) {
    result = CRV_RVTLCBaseListbox::PaintElement(dc, moved, flags, item);
  } else if (style == 4 || style == 6 || style == 8) {
    result = DrawItemBackground(dc, rect, flags, item);
  } else {
    result = CRV_RVTLCBaseListbox::PaintElement(dc, rect, flags, item);
  }
  if (view && savedText != kNoColour) {
    view->SetColor(CRV_RVTLCView::kText, savedText);
    view->SetColor(CRV_RVTLCView::kHighlightText, savedText);
  }
  if (m_asyncWork && row) m_asyncWork->OnItemDrawn(row);
  return result;
}

void CTessoBaseListbox::DrawItemText(CDC* dc, const RECT& rect, UINT state, CRV_RVTLCViewItem* item) {
  CRV_RVTLCBaseListbox::PaintElement(dc, rect, state, item);
}

// Draws the complete tile, not just its background. The order matters: the frame goes under the
// picture, the picture decides where the icon band ends, and only then is the caption's place
// final.
int CTessoBaseListbox::DrawItemBackground(CDC* dc, const RECT& R, UINT state, CRV_RVTLCViewItem* item) {
  CTessoRVTLCView* view = TessoView();
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  if (!view || !row || !dc) return 0;
  HDC hdc = dc->GetSafeHdc();
  const bool selected = (state & TLCIS_SELECTED) != 0;
  const bool hovered = item == GetHoverItem();
  const bool captions = m_showText != 0;
  RECT W = R;
  const POINT C{(W.left + W.right) / 2, (W.top + W.bottom) / 2};
  // The view gives its tile rectangles relative to the tile's centre, so both are moved to the
  // centre of this cell.
  RECT T = Moved(view->TileTextRect(), C);
  RECT B = Moved(view->TileRect(), C);
  int Z = std::min(Width(B), Height(B));
  int X = B.left;
  bool hasThumbnail = row->GetThumbnail() != nullptr;
  // In tiles of 48 pixels or less a folder shows its icon instead of its thumbnail.
  if (row->IsFolder() && Z <= 48) hasThumbnail = false;
  // Folders and files without a thumbnail show their name even with captions off, so the picture
  // shrinks to make room. With a cell and a Z of 120, Z becomes 80 and the text starts 84 below
  // the top; with 100 it is 50 and 54.
  if (!captions && (!hasThumbnail || row->IsFolder())) {
    Z = Z > 110 ? Height(W) * 2 / 3 : Height(W) / 2;
    T = RECT{W.left + 2, W.top + Z + 4, W.right - 2, W.bottom};
    X = B.left + (Width(B) - Z) / 2;
  }
  RECT M = T;
  dc->SetBkMode(TRANSPARENT);
  RECT F = R;
  UINT format = kPlainCaption;
  COLORREF textColour = view->GetColor(CRV_RVTLCView::kText);
  const COLORREF Q =
      view->GetColor(view->IsFocused() ? CRV_RVTLCView::kSelBackground : CRV_RVTLCView::kPassiveSelBackground);
  // The selection frame: filled when selected, an outline when only hovered.
  auto Frame = [&](HDC target, const RECT& f, bool fill, int corner) {
    HBRUSH brush = fill ? ::CreateSolidBrush(Q) : nullptr;
    HPEN pen = ::CreatePen(PS_SOLID, 1, view->GetColor(fill ? CRV_RVTLCView::kTileDark : CRV_RVTLCView::kTileLight));
    // The hover outline uses a stock brush, which leaves the inside unpainted and is not deleted
    // below. Both old objects are selected back first, because GDI must not delete an object still
    // in use by a device context.
    HGDIOBJ oldBrush = ::SelectObject(target, brush ? static_cast<HGDIOBJ>(brush) : ::GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = ::SelectObject(target, pen);
    ::RoundRect(target, f.left, f.top, f.right, f.bottom, corner, corner);
    ::SelectObject(target, oldPen);
    ::SelectObject(target, oldBrush);
    ::DeleteObject(pen);
    if (brush) ::DeleteObject(brush);
  };
  const CString text = item->GetText();
  // The caption's height in its place's width; measured once, here for a
  // selected or hovered item, below for a plain one.
  int captionHeight = -1;
  if (!selected && !hovered) {
    T.bottom -= 3;
  } else {
    format = kActiveCaption;
    ::DrawText(hdc, text.GetString(), -1, &M, kMeasureCaption);
    captionHeight = Height(M);
    // Only a selected tile gives a long caption more room. With T.bottom at 100 and M.bottom at
    // 126, a selected tile gets a text bottom of 126 and a frame bottom of 128; a hovered one
    // keeps 100 and gets 102.
    if (T.bottom < M.bottom && captions) {
      if (selected) T.bottom = M.bottom;
      F.bottom = T.bottom + 2;
    }
    if (TessoBaseListboxDrawIsSet(Q)) Frame(hdc, F, selected, 13);
    // Measuring leaves M at the left edge of T, so it is centred here and given a margin of 2
    // pixels. For widths of 96 and 60 the shift is 18 and the band becomes 64 wide.
    const int shift = (Width(T) - Width(M)) / 2;
    M = RECT{M.left + shift - 2, M.top - 2, M.right + shift + 2, M.bottom + 2};
    const COLORREF band = view->GetColor(CRV_RVTLCView::kTileBand);
    if (TessoBaseListboxDrawIsSet(band) && captions) dc->FillSolidRect(&M, band);
    if (selected) textColour = view->GetColor(CRV_RVTLCView::kSelText);
  }
  bool drew = false;
  if (hasThumbnail) {
    RECT O{};
    drew = row->DrawThumbnail(dc, X, B.top, Z, &O) != 0;
    if (drew) {
      // With captions the icons get a band of 16 pixels below the picture; without them they end
      // at the picture's lower edge.
      const int band = captions ? O.bottom + 16 : O.bottom;
      if (row->DrawOverlayIcons(dc, X, B.top, B.right, band, AdditionalIconMask()) && captions) {
        if (selected) {
          // The caption moves below the icon band; the frame grows without
          // painting over the band.
          if (T.top < O.bottom + 16) {
            // With O.bottom at 90 and T.top at 94, the band ends at 106 and both rectangles move
            // down by 12. They move together so that the focus mark stays around the text.
            const int down = O.bottom + 16 - T.top;
            ::OffsetRect(&M, 0, down);
            ::OffsetRect(&T, 0, down);
          }
          if (M.bottom + 1 > F.bottom) {
            ::ExcludeClipRect(hdc, F.left, F.top, F.right, O.bottom + 16);
            F.bottom = M.bottom + 1;
            if (TessoBaseListboxDrawIsSet(Q)) Frame(hdc, F, true, 12);
          }
        } else {
          T.top = std::max(T.top, O.bottom + 16);
          // A caption squeezed below 18 pixels gets its last 16 back, even if it then overlaps the
          // icon band. For a band ending at 112 and T.bottom at 124, the top goes back to 108.
          if (T.bottom - T.top < 18) T.top = T.bottom - 16;
        }
      }
    }
  }
  // Also reached when a thumbnail exists but could not be drawn.
  if (!drew) {
    row->DrawIcon(dc, X, B.top, Z, GetView()->IsExpanded(item) ? 1 : 0, nullptr);
    // The icons are 16 high and end one pixel above the caption, or above the cell's bottom when
    // captions are off.
    const int y = captions ? T.top - 17 : R.bottom - 17;
    row->DrawOverlayIcons(dc, X, y, B.right, y + 16, AdditionalIconMask());
  }
  view->DrawCheckMark(hdc, W, item);
  if (captions || !drew || row->IsFolder()) {
    dc->SetTextColor(textColour);
    // A caption taller than its place (only a selected item's place grows
    // with it, and only while captions show) keeps the lines that fit, the
    // start and end of the name, as the tree list's tiles fold theirs:
    // drawn as it came, it showed cut through a line.
    CString caption = text;
    if (captionHeight < 0) {
      // Measuring overwrites the rectangle it is given, so it works on a copy and T keeps the
      // place to draw in.
      RECT whole = T;
      ::DrawText(hdc, text.GetString(), -1, &whole, kMeasureCaption);
      captionHeight = Height(whole);
    }
    if (captionHeight > Height(T)) {
      // Broken with room for the ".." a fold adds, which must not break
      // a line again.
      SIZE dots{};
      ::GetTextExtentPoint32(hdc, "..", 2, &dots);
      // The lower limit of 1 keeps the width positive in a tile narrower than the dots.
      const auto lines = tile_label::BreakLines(hdc, text.GetString(), std::max(1, Width(T) - dots.cx), true);
      caption = tile_label::Fold(hdc, lines, Height(T)).c_str();
    }
    DrawCaption(hdc, caption, &T, format);
    // Stored after all the moves above, so it is the place really drawn in. A tile drawn without a
    // caption leaves the item's earlier value alone.
    item->textRect = T;
    const COLORREF focus = view->GetColor(CRV_RVTLCView::kFocusMark);
    if (view->IsFocused() && item == GetCaretItem() && TessoBaseListboxDrawIsSet(focus)) {
      HPEN pen = ::CreatePen(PS_DOT, 1, focus);
      HGDIOBJ old = ::SelectObject(hdc, pen);
      ::MoveToEx(hdc, M.left, M.bottom - 1, nullptr);
      ::LineTo(hdc, M.left, M.top);
      ::LineTo(hdc, M.right - 1, M.top);
      ::LineTo(hdc, M.right - 1, M.bottom - 1);
      ::LineTo(hdc, M.left, M.bottom - 1);
      ::SelectObject(hdc, old);
      ::DeleteObject(pen);
    }
  }
  DrawItemOverlay(dc, R, item);
  item->DrawOverlay(dc, R.left, R.top, R.right, R.bottom, view->GetViewStyle());
  return 0;
}

void CTessoBaseListbox::DrawItemOverlay(CDC*, const RECT&, CRV_RVTLCViewItem*) {
  // The range and mark images come from the skin's image list 6, which the
  // program's skin does not carry yet; nothing is drawn without it.
}

void CTessoBaseListbox::DrawItem(CDC* dc, const RECT& cell, int column, CRV_RVTLCViewItem* item) {
  // The rating control draws this cell alone; the toolkit's drawing is skipped.
  if (column == kSortRating && dc && item) {
    m_ratingColumn.DrawCell(dc, cell, item, this);
    return;
  }
  if (column == kCategoryColumn && dc)
    if (auto* file = dynamic_cast<CYVFileItem*>(item))
      if (const CDBCategorylist* categories = file->GetCategoryList()) {
        const RECT copy = cell;
        categories->Draw(dc->GetSafeHdc(), copy);
      }
  CRV_RVTLCBaseListbox::DrawItem(dc, cell, column, item);
  // The record is asked for only after the cell is drawn, and the answer is not used here.
  if (column == kSortType)
    if (auto* row = dynamic_cast<CYVTessoItem*>(item)) row->GetFileInfo(TRUE);
}

int CTessoBaseListbox::OnMeasureItem(tagsTLCNMeasure* record) {
  const int result = CRV_RVTLCBaseListbox::OnMeasureItem(record);
  // Widens a measured width by a tenth, cut to whole pixels: 105 becomes 115. Zero and negative
  // widths pass unchanged.
  if (record && record->width > 0) record->width = static_cast<int32_t>(record->width * 1.1);
  return result;
}

void CTessoBaseListbox::OnHoverItem(CRV_RVTLCViewItem* item) {
  CRV_RVTLCBaseListbox::OnHoverItem(item);
  if (!item) return;
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  OnItemHover(item, cursor);
  // The hovered row looks different (outline, second thumbnail picture), so it has to be painted
  // again.
  RedrawItem(item);
}

// Takes the list's area out of the parent's clip region, so that the parent does not paint over
// the list. A hidden list excludes nothing, and the parent fills that area itself.
void CTessoBaseListbox::OnParentClip(CDC* dc, CWnd* parentWindow) {
  CWnd* control = ControlWindow();
  if (!dc || !parentWindow || !control || !control->IsWindowVisible()) return;
  RECT r{};
  control->GetWindowRect(&r);
  parentWindow->ScreenToClient(&r);
  ::ExcludeClipRect(dc->GetSafeHdc(), r.left, r.top, r.right, r.bottom);
}

// Builds a one-line summary, not the rows' text: selected and total size, selected and total file
// count, then folders and the caret row's name. Folders add nothing to the sizes, and the entry
// for the parent directory is not counted.
CString CTessoBaseListbox::GetListAsText() {
  ULONGLONG totalSize = 0, selectedSize = 0;
  int files = 0, selectedFiles = 0, folders = 0;
  CRV_RVTLCView* view = GetView();
  for (CRV_RVTLCViewItem* i = GetFirstVisibleItem(); i; i = GetNextVisibleItem(i)) {
    auto* row = dynamic_cast<CYVTessoItem*>(i);
    if (!row) continue;
    if (row->IsFolder()) {
      if (!row->IsParentDirEntry()) ++folders;
      continue;
    }
    const ULONGLONG size = row->GetFileSize();
    ++files;
    totalSize += size;
    if (view && view->IsItemSelected(i)) {
      ++selectedFiles;
      selectedSize += size;
    }
  }
  char selectedText[128], totalText[128];
  FormatFileSizeToBuffer(selectedSize, selectedText, sizeof selectedText);
  FormatFileSizeToBuffer(totalSize, totalText, sizeof totalText);
  CString format, text;
  if (!format.LoadString(kListSummaryText)) format = "%s / %s in %d / %d file(s)";
  // The loaded text is used as the format, so each translation must keep two strings followed by
  // two integers, in this order.
  text.Format(format.GetString(), selectedText, totalText, selectedFiles, files);
  if (folders) {
    CString folderFormat, folderText;
    if (!folderFormat.LoadString(kFolderCountText)) folderFormat = "  -  %d folder";
    folderText.Format(folderFormat.GetString(), folders);
    text += folderText;
  }
  if (CRV_RVTLCViewItem* caret = GetCaretItem()) {
    auto* row = dynamic_cast<CYVTessoItem*>(caret);
    // A folder under the caret is left out; a caret row that is no CYVTessoItem still adds its
    // text.
    if (!row || !row->IsFolder()) {
      text += "   -   ";
      text += caret->GetText();
    }
  }
  return text;
}
