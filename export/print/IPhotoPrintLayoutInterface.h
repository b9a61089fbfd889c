#pragma once
// What every photo print layout offers the print driver, the print dialog
// and the preview: its description, the photos and the drawing of whole
// documents or single pages. Results are the small codes below.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/kernel/Messages.h"

struct PRINTDLG;

namespace photo_print {
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kCancelled = 2;
constexpr int kNoPhotos = 3;
constexpr int kNoSubLayout = 4;
constexpr int kNoLayoutSelected = 7;
constexpr int kMissingArgument = 8;
constexpr int kLargerThanPaper = 9;
// The folder of the file to print to could not be made.
constexpr int kOutputFolderMissing = 10;
// Posted to the notify window after every cell of a page.
constexpr UINT kCellDrawnMessage = WM_USER + 1;
}  // namespace photo_print

struct TPhotoLayoutInfo {
  int nameId = 0;
  int descriptionId = 0;
  BYTE hasProperties = 0;
  WORD cellsPerPage = 0;  // 0 when no photo fits the paper
};

// Fourteen 32-bit values, handed on as one block (the preview keeps them as
// its 56-byte parameter record).
struct TPhotoPrintOptions {
  INT applyEdits = 1;
  INT masterGamma = 0;
  INT preview = 0;
  INT rotate = 1;
  INT borderless = 0;
  INT copies = 1;
  INT posterParts = 1;
  INT blackFrame = 0;
  INT whiteBorder = 0;
  INT comment = 0;
  INT captionFileName = 0;
  INT captionDirectory = 0;
  INT captionFileSize = 0;
  INT captionDate = 0;
};
static_assert(sizeof(TPhotoPrintOptions) == 56);

using PhotoList = std::vector<std::string>;

class IPhotoPrintLayoutInterface {
 public:
  virtual ~IPhotoPrintLayoutInterface() = default;
  virtual int SetPhotoList(const PhotoList& photos) = 0;
  virtual int GetLayoutInfo(const TPhotoLayoutInfo** info, int* count, PRINTDLG* setup) = 0;
  virtual int SelectLayout(int index, PRINTDLG* setup) = 0;
  // `page` serves only a DC that is not a printer's.
  virtual int PrintDocument(HDC dc, PRINTDLG* setup, const RECT* page, std::timed_mutex* lock,
                            const TPhotoPrintOptions* options) = 0;
  // Pages count from 1; `stop` may be set from another thread to end early.
  virtual int PrintPage(HDC dc, PRINTDLG* setup, const std::atomic<BYTE>* stop, const RECT* page,
                        std::timed_mutex* lock, int quick, const TPhotoPrintOptions* options, int pageNumber,
                        HWND notify) = 0;
  virtual int PreparePrintDlg(PRINTDLG* setup) = 0;
};
