#pragma once
// One printer DC's job: cairo draws the pages as PDF, into a temporary file
// beside the chosen one (renamed into place when the document ends) or
// straight into a CUPS job. Nothing of an aborted job remains.

#include <cairo.h>
#include <cups/cups.h>

#include <string>

#include "platform/gdi/PrinterSink.h"
#include "platform/print/Print.h"

namespace lumira::print {

class CairoPrintJob final : public gdi::PrinterSink {
 public:
  CairoPrintJob(const PrinterChoice& choice, const PrinterPage& page);
  ~CairoPrintJob() override;

  int Caps(int index) const override;
  bool StretchDib(const RECT& target, const BITMAPINFO* info, const void* bits, const RECT& source) override;
  bool Polyline(const POINT* points, int count, COLORREF colour, int width) override;
  bool Text(int x, int y, const char* text, int length, const LOGFONT& font, COLORREF colour) override;

  int StartDoc(const char* name);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();

 private:
  static cairo_status_t WriteToCups(void* self, const unsigned char* data, unsigned int length);
  bool StartCupsJob(const char* name);
  // Ends the drawing; the job itself is finished or cancelled apart.
  void Close();
  // The destination's details, which finishing and cancelling still need.
  void ReleaseDestInfo();

  PrinterChoice m_choice;
  PrinterPage m_page;
  std::string m_target;     // the Linux path of the PDF
  std::string m_temporary;  // written until the document ends
  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_cairo = nullptr;
  bool m_inPage = false;
  int m_pages = 0;
  cups_dest_t* m_dests = nullptr;
  int m_destCount = 0;
  cups_dest_t* m_dest = nullptr;
  cups_dinfo_t* m_info = nullptr;
  int m_jobId = 0;
  bool m_writeFailed = false;
};

}  // namespace lumira::print
