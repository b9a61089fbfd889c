/*
 * Prints or previews a list of photos page by page. PrintDocument opens the document, sees that
 * the layout is computed and calls PrintPage for each page; PrintPage turns a cell number into a
 * photo and a poster part, asks the derived layout for the rectangle and hands both to DrawPhoto.
 * m_documentStarted tells PrintPage whether it runs inside a document or has to open and close its
 * own. The paging rests on the cells per page in m_info, so a layout has to call SetInfo before
 * anything can be drawn.
 */
#include "export/print/CPhotoLayoutBase.h"

#include <algorithm>

#include "export/print/PrintCounters.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/usage/CCRMInt.h"
#include "imaging/print/PictureDrawing.h"
#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWinThread.h"
#include "platform/print/Print.h"
#include "platform/user/User.h"

using namespace photo_print;

namespace {

constexpr UINT kPhotoPrintingText = 62293;
constexpr UINT kPhotoLayoutBaseProgressTemplate = 3101;

bool IsPrinter(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER; }

// Layout types count from 1: type 8 reads names[7], Size10x15. A type outside 1 to 10 gives null
// and is not counted.
const char* PageCounterName(int layoutType) {
  static const char* const names[] = {"Page01",    "Page02",    "Page04",    "Page08",    "Page36",
                                      "PageIndex", "Size09x13", "Size10x15", "Size13x18", "Size20x30"};
  return layoutType >= 1 && layoutType <= 10 ? names[layoutType - 1] : nullptr;
}

}  // namespace

// An empty list is refused and the photos set earlier stay in place.
int CPhotoLayoutBase::SetPhotoList(const PhotoList& photos) {
  if (photos.empty()) return kFailed;
  m_photos = photos;
  return kOk;
}

int CPhotoLayoutBase::GetLayoutInfo(const TPhotoLayoutInfo** info, int* count, PRINTDLG* setup) {
  // A given set-up may change the page, so the layout follows it.
  if (setup) m_computed = FALSE;
  EnsureComputed(setup);
  if (info) *info = &m_info;
  if (count) *count = 1;
  return kOk;
}

// SetInfo sets the same flag, so a layout that has already described itself is not computed again
// until GetLayoutInfo clears the flag.
void CPhotoLayoutBase::EnsureComputed(PRINTDLG* setup) {
  if (m_computed) return;
  ComputeLayout(setup);
  m_computed = TRUE;
}

int CPhotoLayoutBase::SelectLayout(int index, PRINTDLG*) { return index == 0 ? kOk : kNoSubLayout; }

void CPhotoLayoutBase::SetInfo(int nameId, int descriptionId, WORD cellsPerPage, BYTE hasProperties) {
  m_info.nameId = nameId;
  m_info.descriptionId = descriptionId;
  m_info.cellsPerPage = cellsPerPage;
  m_info.hasProperties = hasProperties;
  m_computed = TRUE;
}

void CPhotoLayoutBase::CountDocumentStart(HDC dc, PRINTDLG* setup) {
  if (const char* name = PageCounterName(m_layoutType)) ++PrintCounter(name);
  char size[32];
  snprintf(size, sizeof size, "%05dx%05d", GetDeviceCaps(dc, VERTSIZE), GetDeviceCaps(dc, HORZSIZE));
  ++PrintCounter(size);
  if (setup && setup->choice.orientation == DMORIENT_PORTRAIT) ++PrintCounter("Orientation_Portrait");
  if (setup && setup->choice.orientation == DMORIENT_LANDSCAPE) ++PrintCounter("Orientation_Landscape");
}

int CPhotoLayoutBase::StartDocument(PRINTDLG* setup, HDC dc, const RECT* page) {
  if (!dc) return kFailed;
  m_onPrinter = IsPrinter(dc);
  if (m_onPrinter) {
    m_pageHeight = GetDeviceCaps(dc, VERTRES);
    m_pageWidth = GetDeviceCaps(dc, HORZRES);
    DOCINFO doc{20, "Lumira", nullptr, nullptr, 0};
    const int job = StartDoc(dc, &doc);
    // StartDoc gives a positive job number only on success. Otherwise the flag stays off, and
    // PrintDocument and PrintPage draw nothing.
    if (job > 0) m_documentStarted = TRUE;
    CountDocumentStart(dc, setup);
    return job > 0 ? kOk : kFailed;
  }
  // A preview has no device page, so its size is that of the given rectangle, or 0 × 0 without
  // one.
  RECT area{0, 0, 0, 0};
  if (page) area = *page;
  m_pageWidth = area.right - area.left;
  m_pageHeight = area.bottom - area.top;
  m_documentStarted = TRUE;
  // When a picture is shrunk, this mode drops the surplus lines; the default mode would combine
  // them and spoil the colours of a photo.
  SetStretchBltMode(dc, COLORONCOLOR);
  return kOk;
}

int CPhotoLayoutBase::EndDocument(HDC dc) {
  m_documentStarted = FALSE;
  if (dc && m_onPrinter) return EndDoc(dc) > 0 ? kOk : kFailed;
  return kOk;
}

int CPhotoLayoutBase::LastPageIndex(const TPhotoPrintOptions* options) const {
  const int copies = options ? std::max(1, options->copies) : 1;
  const int parts = options ? std::max(1, options->posterParts) : 1;
  // Also keeps the division below from dividing by zero.
  if (m_info.cellsPerPage == 0 || PhotoCount() == 0) return 0;
  // 5 photos in 2 copies and 1 part make 10 cells; at 4 cells per page (10 − 1) / 4 = 2, so the
  // document has pages 0 to 2.
  return (PhotoCount() * parts * copies - 1) / m_info.cellsPerPage;
}

int CPhotoLayoutBase::PrintDocument(HDC dc, PRINTDLG* setup, const RECT* page, std::timed_mutex* lock,
                                    const TPhotoPrintOptions* options) {
  if (PhotoCount() == 0) return kNoPhotos;
  if (!dc) return kMissingArgument;
  m_failedPhoto.clear();
  if (!m_documentStarted) StartDocument(setup, dc, page);
  EnsureComputed(nullptr);
  const TPhotoPrintOptions defaults;
  if (!options) options = &defaults;
  int result = kFailed;
  if (m_documentStarted && m_computed && m_info.cellsPerPage > 0) {
    const int copies = std::max(1, options->copies);
    const int parts = std::max(1, options->posterParts);
    if (m_layoutType == 6) {
      if (options->captionFileName == 1) ++PrintCounter("Index_FileName");
      if (options->captionDirectory == 1) ++PrintCounter("Index_Directory");
      if (options->captionFileSize == 1) ++PrintCounter("Index_FileSize");
      if (options->captionDate == 1) ++PrintCounter("Index_Date");
    }
    const int total = PhotoCount() * parts * copies;
    PrintCounter("CountPhotos") += static_cast<UINT>(total);
    ++PrintCounter(total == 1 ? "CountPhotos1" : "CountPhotosX");
    const int lastPage = LastPageIndex(options);
    PrintCounter("CountPages") += static_cast<UINT>(lastPage);
    // The dialog is optional: when none is given or it cannot be created, m_progress stays null
    // and the pages go out without it.
    if (m_progressGiven && m_progressGiven->Create(kPhotoLayoutBaseProgressTemplate, AfxGetMainWnd())) {
      m_progress = m_progressGiven;
      m_progress->ShowCancel(SW_SHOW);
      m_progress->EnableCancel(TRUE);
      m_progress->SetTextById(kPhotoPrintingText);
      m_progress->SetSubPos(0);
    }
    result = kOk;
    // Stays 0 throughout: a whole document is stopped by the dialog's Cancel, not by this flag.
    const std::atomic<BYTE> stop{0};
    // PrintPage counts pages from 1 while lastPage counts from 0. The first page that fails or is
    // cancelled ends the loop.
    for (int pageNumber = 1; pageNumber <= lastPage + 1 && result == kOk; ++pageNumber) {
      if (m_onPrinter) StartPage(dc);
      result = PrintPage(dc, setup, &stop, page, lock, 0, options, pageNumber, nullptr);
      if (m_onPrinter && result == kOk && EndPage(dc) <= 0) result = kFailed;
    }
    if (m_progress) m_progress->Close();
    // PrintPage also serves calls from outside this run, which must not reach the closed dialog.
    m_progress = nullptr;
  }
  if (result != kOk && m_onPrinter && m_documentStarted) {
    // Whatever was drawn of a failed or cancelled print is dropped, never
    // completed into a job.
    AbortDoc(dc);
    m_documentStarted = FALSE;
    return result;
  }
  const int ended = EndDocument(dc);
  // A failure in drawing outranks the result of closing the document.
  return result != kOk ? result : ended;
}

int CPhotoLayoutBase::PrintPage(HDC dc, PRINTDLG* setup, const std::atomic<BYTE>* stop, const RECT* page,
                                std::timed_mutex* lock, int quick, const TPhotoPrintOptions* options, int pageNumber,
                                HWND notify) {
  if (PhotoCount() == 0) return kNoPhotos;
  if (!dc || !options) return kMissingArgument;
  const int copies = std::max(1, options->copies);
  const int parts = std::max(1, options->posterParts);
  // Inside PrintDocument the document is already open and must stay open for the next page; a call
  // from elsewhere gets one of its own, closed again at the end.
  const bool ownDocument = !m_documentStarted;
  if (ownDocument) StartDocument(setup, dc, page);
  EnsureComputed(nullptr);
  int result = kFailed;
  if (m_documentStarted && m_computed && m_info.cellsPerPage > 0) {
    result = kOk;
    const int total = PhotoCount() * parts * copies;
    // With 4 cells per page, page 3 covers the cells 8 to 11, or fewer when the total ends sooner.
    const int first = m_info.cellsPerPage * (pageNumber - 1);
    // The stop flag is read before each cell. A page stopped this way keeps the cells drawn so far
    // and still returns kOk.
    for (int i = first; i < first + m_info.cellsPerPage && i < total && !(stop && *stop); ++i) {
      RECT cell{};
      if (GetCellRect(&cell, dc, setup, pageNumber, i - first) != kOk) {
        result = kFailed;
        break;
      }
      if (m_progress) m_progress->SetSubPos(i * 100 / total);
      // Copies change fastest, then poster parts, then photos. With 2 copies and 3 parts, cell 7
      // gives 7 / 2 = 3, hence photo 3 / 3 = 1 and part 3 % 3 = 0, both counted from 0.
      const std::string& path = m_photos[static_cast<size_t>((i / copies) / parts)];
      const int part = (i / copies) % parts;
      if (m_progress) m_progress->SetSubText(path.c_str());
      if (DrawPhoto(path.c_str(), cell, dc, options, lock, quick, part) != kOk) {
        m_failedPhoto = path;
        result = kFailed;
        break;
      }
      if (m_progress) {
        // Without handling messages between the cells, a click on Cancel would not be noticed
        // while the page is drawn.
        m_progress->PumpMessages();
        if (m_progress->IsCancelled()) {
          result = kCancelled;
          break;
        }
      }
      // Posted rather than sent, so the drawing does not wait for the window to react.
      if (notify) PostMessage(notify, kCellDrawnMessage, 0, 0);
    }
  }
  if (ownDocument) EndDocument(dc);
  return result;
}

int CPhotoLayoutBase::PreparePrintDlg(PRINTDLG* setup) {
  EnsureComputed(setup);
  if (PhotoCount() == 0) return kNoPhotos;
  if (setup) {
    // At least 1, because the page count below divides by it. 9 photos at 4 cells per page give (9
    // − 1) / 4 + 1 = 3 pages.
    const int cells = std::max<int>(1, m_info.cellsPerPage);
    setup->nFromPage = setup->nMinPage = 1;
    setup->nToPage = setup->nMaxPage = static_cast<WORD>((PhotoCount() - 1) / cells + 1);
  }
  return kOk;
}

int CPhotoLayoutBase::GetWhiteBorderWidth(HDC dc, const TPhotoPrintOptions* options) {
  if (options && options->preview) return 3;
  // 254 tenths of a millimetre make an inch, so the border is 4 mm wide: at 300 dots per inch 300
  // * 40 / 254 = 47 pixels. The preview has a fixed width instead.
  return GetDeviceCaps(dc, LOGPIXELSX) * 40 / 254;
}

int CPhotoLayoutBase::InsetWhiteBorder(HDC dc, RECT* cell, const TPhotoPrintOptions* options) {
  const int b = GetWhiteBorderWidth(dc, options);
  // Negative amounts shrink the rectangle, by b on each side.
  InflateRect(cell, -b, -b);
  return 1;
}

int CPhotoLayoutBase::DrawBlackFrame(HDC dc, const RECT& cell) {
  if (!dc) return kFailed;
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  // A RECT's right and bottom lie just outside it, so 1 is taken off to keep the line within the
  // cell. The first point is repeated because Polyline does not close the figure.
  const POINT points[] = {{cell.left, cell.top},
                          {cell.right - 1, cell.top},
                          {cell.right - 1, cell.bottom - 1},
                          {cell.left, cell.bottom - 1},
                          {cell.left, cell.top}};
  Polyline(dc, points, 5);
  // The former pen goes back into the DC; the stock pen is not owned here and needs no deletion.
  SelectObject(dc, old);
  return kOk;
}

int CPhotoLayoutBase::DrawPhotoCore(const char* path, const RECT& cell, HDC dc, const TPhotoPrintOptions* options,
                                    int quick, int part) {
  PictureDrawOptions draw;
  if (options) {
    draw.applyEdits = options->applyEdits;
    draw.applyDisplayGamma = options->masterGamma;
    draw.turnToFit = options->rotate;
    draw.fill = options->borderless;
    draw.drawComment = options->comment;
    // Only a real poster is split; with one part the drawing keeps its default tile settings.
    if (options->posterParts > 1) {
      draw.tileCount = options->posterParts;
      draw.tileIndex = part;
    }
  }
  RECT inset = cell;
  // Only the picture moves inwards. The black frame below still takes the full cell, so the white
  // border lies between the two.
  if (options && options->whiteBorder) InsetWhiteBorder(dc, &inset, options);
  if (!DrawPicture(dc, inset, path, quick ? TRUE : FALSE, &draw)) return kFailed;
  if (options && options->blackFrame) return DrawBlackFrame(dc, cell);
  return kOk;
}

// The step a layout can override to draw more than the picture; DrawPhotoCore stays available to
// it for the picture itself. The lock is not used here.
int CPhotoLayoutBase::DrawPhoto(const char* path, const RECT& cell, HDC dc, const TPhotoPrintOptions* options,
                                std::timed_mutex*, int quick, int part) {
  if (!path || !*path || !dc) return kMissingArgument;
  return DrawPhotoCore(path, cell, dc, options, quick, part);
}
