#pragma once
// The layouts that print photos at a true size (9x13 to 20x30 cm): as many
// as the printer's imageable area holds, upright or lying, from its top
// left corner without margins between them.

#include "export/print/CPhotoLayoutBase.h"

class CPhotoDynamicLayoutBase : public CPhotoLayoutBase {
 public:
  CPhotoDynamicLayoutBase(int layoutType, int longSide, int shortSide, int nameId, int descriptionId,
                          PRINTDLG* setup);
  int GetCellRect(RECT* cell, HDC dc, PRINTDLG* setup, int pageNumber, int index) override;
  int ComputeLayout(PRINTDLG* setup) override;

  // The printable width and height in millimetres of the setup's printer
  // (the default printer without one); both 0 when it is not known.
  static void GetPaperSizeMM(const PRINTDLG* setup, int* width, int* height);
  // Cells per page of a photo L × S millimetres on w × h millimetres.
  static WORD CellsPerPage(int w, int h, int longSide, int shortSide);

 protected:
  int m_longSide;
  int m_shortSide;
  int m_nameId;
  int m_descriptionId;
  // The paper the cells were computed for.
  int m_paperWidth = 0;
  int m_paperHeight = 0;
};

class CRPL09x13 : public CPhotoDynamicLayoutBase {
 public:
  explicit CRPL09x13(PRINTDLG* setup) : CPhotoDynamicLayoutBase(7, 130, 90, 10199, 10198, setup) {}
};

class CRPL10x15 : public CPhotoDynamicLayoutBase {
 public:
  explicit CRPL10x15(PRINTDLG* setup) : CPhotoDynamicLayoutBase(8, 150, 100, 10201, 10200, setup) {}
};

class CRPL13x18 : public CPhotoDynamicLayoutBase {
 public:
  explicit CRPL13x18(PRINTDLG* setup) : CPhotoDynamicLayoutBase(9, 180, 130, 10203, 10202, setup) {}
};

// The 20x30 size is 297 mm long, the length of A4.
class CRPL20x30 : public CPhotoDynamicLayoutBase {
 public:
  explicit CRPL20x30(PRINTDLG* setup) : CPhotoDynamicLayoutBase(10, 297, 200, 10205, 10204, setup) {}
};
