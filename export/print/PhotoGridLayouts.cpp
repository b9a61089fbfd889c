/*
 * Turns a cell index into a rectangle on the page for each fixed grid. ComputeLayout announces how
 * many cells a page has, and GetCellRect must accept exactly that many indexes, counted from 0,
 * row by row. The page number plays no part, so every page has the same grid.
 */
#include "export/print/PhotoGridLayouts.h"

using namespace photo_print;

namespace {

// Column and row of a grid with `columns` × `rows` cells over W × H.
void GridCell(RECT* cell, int W, int H, int columns, int rows, int column, int row) {
  // The width stays fractional and each edge is cut to an integer on its own. For W = 1000 and 6
  // columns it is 166.67, so column 1 runs from 166 to 333 and column 2 starts at 333, with no gap
  // or overlap.
  const double width = W * (1.0 / columns), height = H * (1.0 / rows);
  cell->left = static_cast<LONG>(column * width);
  cell->right = static_cast<LONG>((column + 1) * width);
  cell->top = static_cast<LONG>(row * height);
  cell->bottom = static_cast<LONG>((row + 1) * height);
}

}  // namespace

int CRPLSingle::GetCellRect(RECT* cell, HDC, PRINTDLG*, int, int) {
  if (!cell) return kMissingArgument;
  *cell = RECT{0, 0, PageWidth(), PageHeight()};
  return kOk;
}

int CRPLSingle::ComputeLayout(PRINTDLG*) {
  SetInfo(62286, 62294, 1);
  return kOk;
}

int CRPL2PerPage::GetCellRect(RECT* cell, HDC, PRINTDLG*, int, int index) {
  if (!cell) return kMissingArgument;
  const int W = PageWidth(), H = PageHeight();
  if (index < 0 || index > 1) return kFailed;
  // A landscape page is split side by side, a portrait or square one top and bottom. Both halves
  // use the same W / 2 or H / 2, so an odd unit goes to the second.
  if (H < W)
    *cell = index == 0 ? RECT{0, 0, W / 2, H} : RECT{W / 2, 0, W, H};
  else
    *cell = index == 0 ? RECT{0, 0, W, H / 2} : RECT{0, H / 2, W, H};
  return kOk;
}

int CRPL2PerPage::ComputeLayout(PRINTDLG*) {
  SetInfo(62287, 62288, 2);
  return kOk;
}

int CRPL4PerPage::GetCellRect(RECT* cell, HDC, PRINTDLG*, int, int index) {
  if (!cell) return kMissingArgument;
  if (index < 0 || index > 3) return kFailed;
  const int W = PageWidth(), H = PageHeight();
  // Index 0 is top left, 1 top right, 2 bottom left, 3 bottom right.
  const int x = index % 2 == 0 ? 0 : W / 2, y = index < 2 ? 0 : H / 2;
  *cell = RECT{x, y, x == 0 ? W / 2 : W, y == 0 ? H / 2 : H};
  return kOk;
}

int CRPL4PerPage::ComputeLayout(PRINTDLG*) {
  SetInfo(62289, 62290, 4);
  return kOk;
}

int CRPL8PerPage::GetCellRect(RECT* cell, HDC, PRINTDLG*, int, int index) {
  if (!cell) return kMissingArgument;
  if (index < 0 || index > 7) return kFailed;
  const int W = PageWidth(), H = PageHeight();
  // Four columns on landscape, two otherwise. Index 5 is column 1, row 1 on landscape but column
  // 1, row 2 on portrait.
  if (W > H)
    GridCell(cell, W, H, 4, 2, index % 4, index / 4);
  else
    GridCell(cell, W, H, 2, 4, index % 2, index / 2);
  return kOk;
}

int CRPL8PerPage::ComputeLayout(PRINTDLG*) {
  SetInfo(62292, 62291, 8);
  return kOk;
}

int CRPL36PerPage::GetCellRect(RECT* cell, HDC, PRINTDLG*, int, int index) {
  if (!cell) return kMissingArgument;
  if (index < 0 || index > 35) return kFailed;
  GridCell(cell, PageWidth(), PageHeight(), 6, 6, index % 6, index / 6);
  return kOk;
}

int CRPL36PerPage::ComputeLayout(PRINTDLG*) {
  SetInfo(62307, 62306, 36);
  return kOk;
}
