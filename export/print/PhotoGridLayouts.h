/*
 * Declares the grid layouts, each supplying its cell rectangles and its page information to
 * CPhotoLayoutBase. The number each constructor passes up differs from class to class, 1 to 5
 * here, and a new layout needs one of its own.
 */
#pragma once
// The layouts with a fixed number of photos per page: their cells divide
// the page evenly, each edge computed on its own so neighbours share it.

#include "export/print/CPhotoLayoutBase.h"

// One cell covering the whole page, whatever index is asked for.
class CRPLSingle : public CPhotoLayoutBase {
 public:
  CRPLSingle() : CPhotoLayoutBase(1) {}
  int GetCellRect(RECT* cell, HDC dc, PRINTDLG* setup, int pageNumber, int index) override;
  int ComputeLayout(PRINTDLG* setup) override;
};

class CRPL2PerPage : public CPhotoLayoutBase {
 public:
  CRPL2PerPage() : CPhotoLayoutBase(2) {}
  int GetCellRect(RECT* cell, HDC dc, PRINTDLG* setup, int pageNumber, int index) override;
  int ComputeLayout(PRINTDLG* setup) override;
};

// Two by two in either orientation, unlike the two and eight cell layouts, which turn with the
// page.
class CRPL4PerPage : public CPhotoLayoutBase {
 public:
  CRPL4PerPage() : CPhotoLayoutBase(3) {}
  int GetCellRect(RECT* cell, HDC dc, PRINTDLG* setup, int pageNumber, int index) override;
  int ComputeLayout(PRINTDLG* setup) override;
};

class CRPL8PerPage : public CPhotoLayoutBase {
 public:
  CRPL8PerPage() : CPhotoLayoutBase(4) {}
  int GetCellRect(RECT* cell, HDC dc, PRINTDLG* setup, int pageNumber, int index) override;
  int ComputeLayout(PRINTDLG* setup) override;
};

class CRPL36PerPage : public CPhotoLayoutBase {
 public:
  CRPL36PerPage() : CPhotoLayoutBase(5) {}
  int GetCellRect(RECT* cell, HDC dc, PRINTDLG* setup, int pageNumber, int index) override;
  int ComputeLayout(PRINTDLG* setup) override;

 protected:
  // Lets a derived layout reuse the 6 by 6 grid under its own number, as CRPLIndexPrint does with
  // 6.
  explicit CRPL36PerPage(int layoutType) : CPhotoLayoutBase(layoutType) {}
};
