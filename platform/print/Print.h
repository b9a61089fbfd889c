#pragma once
// Printing: the printer's device context and its document calls. A printer
// is a CUPS destination, or "Print to file", which writes the PDF itself and
// needs no print server. Pages are drawn at 300 dots per inch over the
// destination's imageable area, whose top left is the DC's (0, 0).

#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;
  LPCSTR lpszDatatype;
  DWORD fwType;
};
using DOCINFO = DOCINFOA;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

// The printer, paper and orientation the program keeps for a printer DC;
// it stands in for the DEVNAMES and DEVMODE blocks.
struct PrinterChoice {
  // A CUPS destination; empty means the default destination.
  std::string destination;
  // With a path (drive form), "Print to file": the PDF is written there.
  std::string outputFile;
  // A paper name of PrinterPapers().
  std::string paper = "A4";
  short orientation = DMORIENT_PORTRAIT;
};

// The print set-up handed between the print dialog, the preview and the
// layouts; the printer choice stands in for its DEVMODE and DEVNAMES.
constexpr DWORD PD_RETURNDC = 0x100;
constexpr DWORD PD_RETURNDEFAULT = 0x400;
constexpr DWORD PD_PRINTSETUP = 0x40;
struct PRINTDLG {
  DWORD lStructSize = 66;
  HDC hDC = nullptr;  // left to its creator
  DWORD Flags = 0;
  WORD nFromPage = 0, nToPage = 0, nMinPage = 0, nMaxPage = 0;
  PrinterChoice choice;
};

// The page geometry of a choice, in millimetres.
struct PrinterPage {
  double paperWidth = 0, paperHeight = 0;
  double left = 0, top = 0, right = 0, bottom = 0;  // unprintable margins
  double ImageableWidth() const { return paperWidth - left - right; }
  double ImageableHeight() const { return paperHeight - top - bottom; }
};

constexpr int kPrinterDpi = 300;

// The paper names offered for a printer, the first the default.
std::vector<std::string> PrinterPapers();
// The page of `choice`: from the CUPS destination's default media when it
// prints there, else from the named paper with 5 mm margins. False when the
// paper or destination is not known.
bool GetPrinterPage(const PrinterChoice& choice, PrinterPage& page);
// The CUPS destinations, and the default one (empty when there is none or
// no print server answers).
std::vector<std::string> ListPrinters();
std::string DefaultPrinter();
// Whether `choice` prints to a CUPS queue that passes its jobs to the
// device unconverted (a raw queue: it describes no paper); the device then
// receives the program's PDF as it is.
bool IsRawQueue(const PrinterChoice& choice);

// A printer DC for `choice`; null when its page is not known. DeleteDC
// aborts a document that was not ended.
HDC CreatePrinterDC(const PrinterChoice& choice);

// The job id (> 0), or a value <= 0 when no job could be started.
int StartDoc(HDC hdc, const DOCINFO* info);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
// Completes the job: the PDF renamed into place, or the job handed to CUPS.
int EndDoc(HDC hdc);
// Drops the job: the partial PDF is removed, a CUPS job cancelled.
int AbortDoc(HDC hdc);
