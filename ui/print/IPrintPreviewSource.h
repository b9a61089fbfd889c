#pragma once
// What the page preview needs of the print layout, which lives higher up:
// the page's size and the drawing of the page. The print dialog hands its
// layout to the preview.

#include <atomic>
#include <mutex>

#include "platform/base/WinTypes.h"

class CWnd;

// The printer set-up the print dialog keeps for its page.
struct PrintPageSetup {
  HGLOBAL devMode = nullptr;
  HGLOBAL devNames = nullptr;
  // The printer's DC when the print dialog made one; not owned.
  HDC printerDC = nullptr;
};

// The layout's own record, handed on unchanged.
constexpr size_t kPrintLayoutParameterSize = 56;

class IPrintPreviewSource {
 public:
  virtual ~IPrintPreviewSource() = default;
  // The printer page's size in millimetres (HORZSIZE, VERTSIZE) for a page
  // set-up without a printer DC; false when the printer is not known.
  virtual bool GetPageSize(const PrintPageSetup& page, SIZE& millimetres) = 0;
  // Draws the page into `dc` within `client`: a rough first pass, then the
  // final one. It holds `drawingLock` (waiting at most `lockTimeoutMs`)
  // while it touches the DC and gives up soon after `stopRequest` is set.
  virtual void DrawPreview(HDC dc, const PrintPageSetup& page, const std::atomic<BYTE>& stopRequest, const RECT& client,
                           std::timed_mutex& drawingLock, DWORD lockTimeoutMs, BOOL firstPass,
                           const BYTE* layoutParameters, int one, CWnd* control) = 0;
};
