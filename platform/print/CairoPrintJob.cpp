/*
 * Draws a print job as a PDF with cairo, either into a file or streamed straight into a CUPS job.
 * StartDoc opens the surface, StartPage and EndPage bracket the drawing calls, and EndDoc
 * completes the output or falls back to AbortDoc. Drawing uses printer dots measured from the
 * corner of the printable area, in agreement with what Caps reports. An open m_cairo marks a
 * running document, m_inPage a page that may be drawn on, and m_writeFailed a stream that must
 * carry nothing more.
 */
#include "platform/print/CairoPrintJob.h"

#include <cairo-pdf.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/files/PathConversion.h"

namespace lumira::print {

namespace {

// PDF surfaces are measured in points, 72 to the inch: a 210 mm wide sheet is about 595.3 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPointsPerDot = 72.0 / kPrinterDpi;

// cairo keeps the faces its text used in static caches; they are dropped at
// exit, when no job draws any more, so that the process ends clean.
struct CairoCaches {
  ~CairoCaches() { cairo_debug_reset_static_data(); }
} g_cairoCaches;

// Rounds to the nearest dot; 25.4 mm gives exactly kPrinterDpi.
int Dots(double millimetres) { return static_cast<int>(std::lround(millimetres * kPrinterDpi / 25.4)); }

void SetColour(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

}  // namespace

CairoPrintJob::CairoPrintJob(const PrinterChoice& choice, const PrinterPage& page) : m_choice(choice), m_page(page) {}

CairoPrintJob::~CairoPrintJob() {
  // A document still open, or a CUPS job not finished, is withdrawn rather than printed in part.
  // The calls after it find null pointers and do nothing if AbortDoc has already released
  // everything.
  if (m_cairo || m_jobId) AbortDoc();
  Close();
  ReleaseDestInfo();
  // Last, because m_dest points into this list and AbortDoc still needs it to cancel the job.
  if (m_dests) cupsFreeDests(m_destCount, m_dests);
}

int CairoPrintJob::Caps(int index) const {
  switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZRES: return Dots(m_page.ImageableWidth());
    case VERTRES: return Dots(m_page.ImageableHeight());
    // Whole millimetres, cut off rather than rounded: 190.9 gives 190. HORZRES and VERTRES are the
    // exact measures for layout.
    case HORZSIZE: return static_cast<int>(m_page.ImageableWidth());
    case VERTSIZE: return static_cast<int>(m_page.ImageableHeight());
    case LOGPIXELSX:
    case LOGPIXELSY: return kPrinterDpi;
    case PHYSICALWIDTH: return Dots(m_page.paperWidth);
    case PHYSICALHEIGHT: return Dots(m_page.paperHeight);
    case PHYSICALOFFSETX: return Dots(m_page.left);
    case PHYSICALOFFSETY: return Dots(m_page.top);
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_STRETCHDIB | RC_DI_BITMAP;
    default: return 0;
  }
}

cairo_status_t CairoPrintJob::WriteToCups(void* self, const unsigned char* data, unsigned int length) {
  auto* job = static_cast<CairoPrintJob*>(self);
  // An aborted job's surface still flushes its end when it goes: none of
  // that may reach the printer.
  if (job->m_writeFailed) return CAIRO_STATUS_WRITE_ERROR;
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(data), length) != HTTP_STATUS_CONTINUE) {
    // Remembered because cairo may write again after an error; from here on each further block is
    // refused, and EndPage and EndDoc report failure.
    job->m_writeFailed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

bool CairoPrintJob::StartCupsJob(const char* name) {
  if (!m_dests) m_destCount = cupsGetDests2(CUPS_HTTP_DEFAULT, &m_dests);
  // A null name selects the default destination.
  m_dest = cupsGetDest(m_choice.destination.empty() ? nullptr : m_choice.destination.c_str(), nullptr, m_destCount,
                       m_dests);
  if (!m_dest) return false;
  m_info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, m_dest);
  if (!m_info) return false;
  // The job asks for the paper the pages were laid out on.
  int optionCount = 0;
  cups_option_t* options = nullptr;
  cups_size_t size{};
  // Paper the destination does not know is left out of the options, and the job goes ahead with
  // the printer's own default.
  if (!m_choice.paper.empty() && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, m_dest, m_info, m_choice.paper.c_str(),
                                                        CUPS_MEDIA_FLAGS_DEFAULT, &size))
    optionCount = cupsAddOption(CUPS_MEDIA, size.media, optionCount, &options);
  int job = 0;
  const ipp_status_t created = cupsCreateDestJob(CUPS_HTTP_DEFAULT, m_dest, m_info, &job, name, optionCount, options);
  cupsFreeOptions(optionCount, options);
  if (created > IPP_STATUS_OK_EVENTS_COMPLETE || job <= 0) return false;
  // Stored before the document is started, so that AbortDoc can cancel the job if the next step
  // fails.
  m_jobId = job;
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, m_dest, m_info, job, name, CUPS_FORMAT_PDF, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE)
    return false;
  m_surface = cairo_pdf_surface_create_for_stream(&CairoPrintJob::WriteToCups, this, m_page.paperWidth * kPointsPerMm,
                                                  m_page.paperHeight * kPointsPerMm);
  return true;
}

int CairoPrintJob::StartDoc(const char* name) {
  if (m_cairo) return 0;
  const char* title = name && *name ? name : "Lumira";
  if (!m_choice.outputFile.empty()) {
    if (!platform::ResolveLinuxPath(m_choice.outputFile, m_target)) return 0;
    // Drawn beside the target and renamed at the end, so an existing file stays untouched until
    // the new one is complete.
    m_temporary = m_target + ".part";
    m_surface = cairo_pdf_surface_create(m_temporary.c_str(), m_page.paperWidth * kPointsPerMm,
                                         m_page.paperHeight * kPointsPerMm);
  } else if (!StartCupsJob(title)) {
    AbortDoc();
    return 0;
  }
  // cairo reports a failed creation through the status of the surface, not through a null pointer.
  if (!m_surface || cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
    AbortDoc();
    return 0;
  }
  cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, title);
  m_cairo = cairo_create(m_surface);
  // A file has no job number, so 1 stands for success, as 0 means failure.
  return m_jobId > 0 ? m_jobId : 1;
}

int CairoPrintJob::StartPage() {
  if (!m_cairo || m_inPage) return 0;
  // Undone by EndPage; cairo keeps its transformation across pages, so without the pair each page
  // would be shifted and scaled on top of the last.
  cairo_save(m_cairo);
  cairo_translate(m_cairo, m_page.left * kPointsPerMm, m_page.top * kPointsPerMm);
  // After the translation, which is in points; from here on one unit is one printer dot.
  cairo_scale(m_cairo, kPointsPerDot, kPointsPerDot);
  m_inPage = true;
  return 1;
}

int CairoPrintJob::EndPage() {
  if (!m_cairo || !m_inPage) return 0;
  cairo_restore(m_cairo);
  cairo_show_page(m_cairo);
  m_inPage = false;
  ++m_pages;
  return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS && !m_writeFailed ? 1 : 0;
}

int CairoPrintJob::EndDoc() {
  if (!m_cairo) return 0;
  if (m_inPage) EndPage();
  // Finishing writes the end of the PDF, so it must come before the status check and before the
  // CUPS document is closed. A write that fails here still counts.
  cairo_surface_finish(m_surface);
  // A document without a single page counts as failed and leaves no output.
  const bool drawn = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS && !m_writeFailed && m_pages > 0;
  Close();
  if (!drawn) {
    AbortDoc();
    return 0;
  }
  if (!m_temporary.empty()) {
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
      AbortDoc();
      return 0;
    }
    // Nothing is left under the temporary name, so a later AbortDoc must not try to remove it.
    m_temporary.clear();
    return 1;
  }
  const ipp_status_t status = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, m_dest, m_info);
  const int job = m_jobId;
  // Cleared so that the destructor does not cancel a job that was handed over.
  m_jobId = 0;
  ReleaseDestInfo();
  if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, m_dest, job);
    return 0;
  }
  return 1;
}

int CairoPrintJob::AbortDoc() {
  // The stream is cut first so that the half-written document never
  // completes a job.
  m_writeFailed = true;
  Close();
  if (!m_temporary.empty()) {
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
  }
  if (m_jobId > 0 && m_dest) cupsCancelDestJob(CUPS_HTTP_DEFAULT, m_dest, m_jobId);
  m_jobId = 0;
  ReleaseDestInfo();
  // Reset once the surface is gone, so that the next StartDoc can write again.
  m_writeFailed = false;
  m_pages = 0;
  return 1;
}

void CairoPrintJob::Close() {
  // The context holds a reference to the surface, so the surface really ends, and flushes, when
  // both are released.
  if (m_cairo) cairo_destroy(m_cairo);
  m_cairo = nullptr;
  if (m_surface) cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  m_inPage = false;
}

void CairoPrintJob::ReleaseDestInfo() {
  if (m_info) cupsFreeDestInfo(m_info);
  m_info = nullptr;
}

// Draws part of an uncompressed 24 or 32 bit bitmap, scaled to the target rectangle. The part is
// converted to a cairo image first; source rows count from the top of the picture, whichever way
// the bitmap is stored.
bool CairoPrintJob::StretchDib(const RECT& target, const BITMAPINFO* info, const void* bits, const RECT& source) {
  if (!m_inPage || !info || !bits) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 || h.biHeight == 0)
    return false;
  const int width = h.biWidth, height = std::abs(h.biHeight);
  const bool bottomUp = h.biHeight > 0;
  // Bitmap rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
  const int stride = ((width * h.biBitCount + 31) / 32) * 4;
  const int left = std::clamp<int>(source.left, 0, width), right = std::clamp<int>(source.right, 0, width);
  const int top = std::clamp<int>(source.top, 0, height), bottom = std::clamp<int>(source.bottom, 0, height);
  const int tw = target.right - target.left, th = target.bottom - target.top;
  if (right <= left || bottom <= top || tw <= 0 || th <= 0) return false;
  const int sw = right - left, sh = bottom - top;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sw, sh);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return false;
  }
  cairo_surface_flush(image);
  unsigned char* out = cairo_image_surface_get_data(image);
  const int outStride = cairo_image_surface_get_stride(image);
  const int bytes = h.biBitCount / 8;
  const auto* in = static_cast<const BYTE*>(bits);
  for (int y = 0; y < sh; ++y) {
    const int row = top + y;
    // A positive height means the bottom row is stored first: of 100 rows, picture row 0 is stored
    // row 99.
    const BYTE* from = in + static_cast<size_t>(bottomUp ? height - 1 - row : row) * stride + left * bytes;
    auto* to = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
    // The bitmap's bytes run blue, green, red; cairo wants one 32-bit value with red in bits 16 to
    // 23.
    for (int x = 0; x < sw; ++x, from += bytes) to[x] = (from[2] << 16) | (from[1] << 8) | from[0];
  }
  // Required after writing to the pixels directly, so that cairo does not use stale contents.
  cairo_surface_mark_dirty(image);
  cairo_save(m_cairo);
  cairo_rectangle(m_cairo, target.left, target.top, tw, th);
  // Keeps the smoothing at the edges of the scaled image inside the target.
  cairo_clip(m_cairo);
  cairo_translate(m_cairo, target.left, target.top);
  cairo_scale(m_cairo, static_cast<double>(tw) / sw, static_cast<double>(th) / sh);
  cairo_set_source_surface(m_cairo, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(m_cairo), CAIRO_FILTER_GOOD);
  cairo_paint(m_cairo);
  cairo_restore(m_cairo);
  cairo_surface_destroy(image);
  return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
}

bool CairoPrintJob::Polyline(const POINT* points, int count, COLORREF colour, int width) {
  if (!m_inPage || !points || count < 2) return false;
  cairo_save(m_cairo);
  SetColour(m_cairo, colour);
  // Widths are in dots; zero, GDI's thinnest pen, becomes one dot.
  cairo_set_line_width(m_cairo, std::max(1, width));
  // GDI's one-pixel lines cover the pixel right of and below each point.
  cairo_move_to(m_cairo, points[0].x + 0.5, points[0].y + 0.5);
  for (int i = 1; i < count; ++i) cairo_line_to(m_cairo, points[i].x + 0.5, points[i].y + 0.5);
  cairo_stroke(m_cairo);
  cairo_restore(m_cairo);
  return true;
}

// Places the text by its upper left corner, in dots. The text need not end in a null byte, hence
// the copy of length bytes.
bool CairoPrintJob::Text(int x, int y, const char* text, int length, const LOGFONT& font, COLORREF colour) {
  if (!m_inPage || length < 0 || (!text && length > 0)) return false;
  if (length == 0) return true;
  const std::string line(text, static_cast<size_t>(length));
  cairo_save(m_cairo);
  cairo_select_font_face(m_cairo, font.lfFaceName[0] ? font.lfFaceName : "Liberation Sans",
                         font.lfItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         font.lfWeight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // A positive height is the cell (ascent and descent), a negative one the
  // character height alone; cairo sizes by the latter.
  double size = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  // A height of zero gets 12 dots and skips the cell correction below.
  if (size <= 0) size = 12;
  cairo_set_font_size(m_cairo, size);
  if (font.lfHeight > 0) {
    cairo_font_extents_t extents;
    cairo_font_extents(m_cairo, &extents);
    // Scales the size until the font's height equals the cell: if size 100 gives a height of 115,
    // 100 * 100 / 115 sets about 87.
    if (extents.height > 0) cairo_set_font_size(m_cairo, size * size / extents.height);
  }
  cairo_font_extents_t extents;
  // Measured again because the correction may have changed the size.
  cairo_font_extents(m_cairo, &extents);
  SetColour(m_cairo, colour);
  // cairo starts text on the baseline, so the ascent is added to the top edge.
  cairo_move_to(m_cairo, x, y + extents.ascent);
  cairo_show_text(m_cairo, line.c_str());
  cairo_restore(m_cairo);
  return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
}

}  // namespace lumira::print
