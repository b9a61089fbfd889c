#pragma once
// What a printer's device context draws through. A printer has no pixels
// the program could read back: pictures, lines and text go to the page
// description of the print job as they are drawn, so photos reach the page
// at their own resolution. The print area implements it; the drawing
// functions hand a printer DC's calls to it in device coordinates.

#include <memory>

#include "platform/gdi/GdiTypes.h"

namespace lumira::gdi {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Answers GetDeviceCaps for the printer.
  virtual int Caps(int index) const = 0;
  // `source` counts rows from the top of the picture.
  virtual bool StretchDib(const RECT& target, const BITMAPINFO* info, const void* bits, const RECT& source) = 0;
  virtual bool Polyline(const POINT* points, int count, COLORREF colour, int width) = 0;
  // `y` is the top of the text line.
  virtual bool Text(int x, int y, const char* text, int length, const LOGFONT& font, COLORREF colour) = 0;
};

// A DC that draws through `sink`; the DC owns it.
HDC CreateSinkDC(std::unique_ptr<PrinterSink> sink);
// The sink of a printer DC, else null.
PrinterSink* FindPrinterSink(HDC hdc);

}  // namespace lumira::gdi
