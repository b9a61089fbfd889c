/*
 * Works out how many photos of one fixed size fit the printable area and where each cell lies. The
 * constructor computes the layout at once and stores the count through SetInfo. GetCellRect
 * repeats the same comparison of upright and lying, so count and rectangles agree while the paper
 * stays the same.
 */
#include "export/print/CPhotoDynamicLayoutBase.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/print/Print.h"

using namespace photo_print;

CPhotoDynamicLayoutBase::CPhotoDynamicLayoutBase(int layoutType, int longSide, int shortSide, int nameId,
                                                 int descriptionId, PRINTDLG* setup)
    : CPhotoLayoutBase(layoutType),
      m_longSide(longSide),
      m_shortSide(shortSide),
      m_nameId(nameId),
      m_descriptionId(descriptionId) {
  ComputeLayout(setup);
}

void CPhotoDynamicLayoutBase::GetPaperSizeMM(const PRINTDLG* setup, int* width, int* height) {
  *width = *height = 0;
  PrinterChoice choice;
  if (setup) choice = setup->choice;
  PrinterPage page;
  if (!GetPrinterPage(choice, page)) return;
  *width = static_cast<int>(page.ImageableWidth());
  *height = static_cast<int>(page.ImageableHeight());
}

WORD CPhotoDynamicLayoutBase::CellsPerPage(int w, int h, int longSide, int shortSide) {
  // A 150 × 100 photo on 190 × 277 mm fits upright 1 × 1 = 1 time and lying 1 × 2 = 2 times, so
  // the page holds 2.
  const WORD upright = static_cast<WORD>((w / shortSide) * (h / longSide));
  const WORD lying = static_cast<WORD>((w / longSide) * (h / shortSide));
  return std::max(upright, lying);
}

int CPhotoDynamicLayoutBase::ComputeLayout(PRINTDLG* setup) {
  GetPaperSizeMM(setup, &m_paperWidth, &m_paperHeight);
  SetInfo(m_nameId, m_descriptionId, CellsPerPage(m_paperWidth, m_paperHeight, m_longSide, m_shortSide));
  return kOk;
}

int CPhotoDynamicLayoutBase::GetCellRect(RECT* cell, HDC dc, PRINTDLG* setup, int, int index) {
  if (!cell) return kMissingArgument;
  int w = m_paperWidth, h = m_paperHeight;
  // A printer DC knows its own area; the preview's DC does not.
  if (dc && GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER) {
    w = GetDeviceCaps(dc, HORZSIZE);
    h = GetDeviceCaps(dc, VERTSIZE);
  } else if (setup) {
    GetPaperSizeMM(setup, &w, &h);
  }
  const int L = m_longSide, S = m_shortSide;
  if ((w < L && h < L) || (w < S && h < S) || w <= 0 || h <= 0) return kLargerThanPaper;
  const int upright = (w / S) * (h / L), lying = (w / L) * (h / S);
  int cellWidth = L, cellHeight = S, columns = w / L;
  if (lying < upright) {
    cellWidth = S;
    cellHeight = L;
    columns = w / S;
  }
  if (columns <= 0) return kLargerThanPaper;
  const int column = index % columns, row = index / columns;
  // Pixels per millimetre, for each axis by itself. The page size comes from StartDocument, which
  // must have run before.
  const double sx = static_cast<double>(PageWidth()) / w, sy = static_cast<double>(PageHeight()) / h;
  // Every edge is measured from the page's corner, so neighbouring cells share it exactly and
  // rounding does not add up.
  cell->left = static_cast<LONG>(sx * column * cellWidth);
  cell->right = static_cast<LONG>(sx * (column + 1) * cellWidth);
  cell->top = static_cast<LONG>(sy * row * cellHeight);
  cell->bottom = static_cast<LONG>(sy * (row + 1) * cellHeight);
  return kOk;
}
